#pragma once
// The program's own pictures: its icon (169), the toolbar's own images (109 Simulate,
// 117 New simulation parameters, 120 Setup page and print font), our drawings of the standard
// toolbar images the other buttons name, and the drag cursor.

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace vantrel::resources {

namespace image_id {
inline constexpr int icon = 169;
inline constexpr int simulate = 109;
inline constexpr int new_parameters = 117;
inline constexpr int page_setup = 120;
} // namespace image_id

// The standard small toolbar images by their index in the host's common bitmap.
namespace standard_image {
inline constexpr int copy = 1;
inline constexpr int erase = 5;
inline constexpr int open = 7;
inline constexpr int save = 8;
inline constexpr int print = 14;
} // namespace standard_image

// Makes the pictures reachable by their names (":/vantrel/icon.xpm"); the routines below do it
// themselves, templates that name a picture need it before they are loaded.
void load_pictures();

QIcon program_icon();
// A toolbar image of 16 x 15 pixels; a null pixmap for an unknown id.
QPixmap toolbar_image(int id);
// Our picture of a standard toolbar image, 16 x 15 pixels; a null pixmap for an unknown index.
// Drawn here rather than taken from the desktop's theme, whose fallbacks look disabled or blank.
QPixmap standard_toolbar_image(int index);
// The cursor shown while the graph is dragged.
QCursor drag_cursor();

} // namespace vantrel::resources
