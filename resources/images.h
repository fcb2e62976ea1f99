#pragma once
// The program's own pictures: its icon (169), the toolbar's own images (109 Simulate,
// 117 New simulation parameters, 120 Setup page and print font) and the drag cursor.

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

// Makes the pictures reachable by their names (":/vantrel/icon.xpm"); the routines below do it
// themselves, templates that name a picture need it before they are loaded.
void load_pictures();

QIcon program_icon();
// A toolbar image of 16 x 15 pixels; a null pixmap for an unknown id.
QPixmap toolbar_image(int id);
// The cursor shown while the graph is dragged.
QCursor drag_cursor();

} // namespace vantrel::resources
