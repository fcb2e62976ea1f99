#pragma once
// The relayout of the main window: every control of the window and of its three pages placed
// again by rule, in multiples of a layout unit taken from the height of a text, so the layout
// follows the screen's text size. A size change arms a relayout 100 ms later; several size
// changes within that time give one relayout.

#include "platform/dialog.h"

#include <string_view>

namespace vantrel::shell {

// RESIZING_VANTREL: the main window's size changed (the record is not used).
void resizing_vantrel(platform::DialogRecord& main);
// RESIZE_VANTREL: the relayout itself; nothing while the main window is minimized.
void resize_vantrel();
// The smallest outer size the relayout leaves for a layout unit s.
int minimum_width(float s);
int minimum_height(float s);
// LENGTH_OF_TEXT: width in pixels of the text without its trailing blanks, in the dialog's font.
int length_of_text(const platform::DialogRecord& dialog, std::string_view text);

} // namespace vantrel::shell
