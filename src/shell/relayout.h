#pragma once
// The relayout of the main window: every control of the window and of its three pages placed
// again by rule, in multiples of a layout unit taken from the height of a text, so the layout
// follows the screen's text size. A size change arms a relayout 100 ms later; several size
// changes within that time give one relayout.

#include "platform/dialog.h"

#include <string_view>

class QWidget;

namespace vantrel::shell {

// RESIZING_VANTREL: the main window's size changed (the record is not used).
void resizing_vantrel(platform::DialogRecord& main);
// RESIZE_VANTREL: the relayout itself; nothing while the main window is minimized.
void resize_vantrel();
// The layout unit s of a window: the height of a text on its device context over 16; 1 at 96 dpi.
float layout_unit(const QWidget* window);
// The header of the main window placed again, after its selector label changed its text.
void lay_out_main_header();
// The smallest outer size the relayout leaves for a layout unit s.
int minimum_width(float s);
int minimum_height(float s);
// LENGTH_OF_TEXT: width in pixels of the text without its trailing blanks, in the dialog's font.
int length_of_text(const platform::DialogRecord& dialog, std::string_view text);

} // namespace vantrel::shell
