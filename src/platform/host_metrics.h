#pragma once
// The measures of text that the dialog templates and the relayout rules were made for: the
// host's system font on a window's device context, and its classic dialog face. Both follow
// the screen's logical dpi as the host's do, so templates and rules keep agreeing at any dpi.

#include <QFont>
#include <QMargins>

#include <string_view>

class QWidget;

namespace vantrel::platform {

// The height of a text in the system font that a window's device context starts with:
// 16 pixels at 96 dpi, 20 at 120, 24 at 144.
int system_text_height(int logical_dpi);

// A font as the host makes it from a face name and a size in points: its pixel height is
// the size at the dpi, rounded. The classic dialog faces are not on this system; Arial
// resolves to their metric twin.
QFont host_font(std::string_view face, int points, int logical_dpi);

// Dialog base units, in pixels: the average character width and the character height of a
// dialog's font. The classic 8-point face gives 6 x 13 at 96 dpi and scales with the dpi as the
// layout unit does, unrounded, so that a group the rules size holds what the template puts in
// it at any dpi; another face or size is measured.
struct DialogBaseUnits {
    double x = 6;
    double y = 13;
};
DialogBaseUnits dialog_base_units(std::string_view face, int points, int logical_dpi);

// The logical dpi of the screen a widget is on (or of the primary screen before it is shown).
int logical_dpi_of(const class QWidget* widget);

// The frame around a top-level window: the one the window manager gave it, or while it has none
// yet (a window just shown, or a platform that draws none) the room a title bar and borders
// take at the window's dpi, so that a window fitted to the screen keeps its title bar on it; a
// window without a frame has none.
QMargins window_frame(const QWidget* window);
// The room a title bar and borders take at a dpi, where no frame is known yet.
QMargins expected_window_frame(int logical_dpi);

} // namespace vantrel::platform
