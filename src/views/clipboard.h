#pragma once
// Copying text to the clipboard: what the text page's Ctrl+C puts there.
//
//   copy_text_page_selection();          // Ctrl+C while the text page is selected

#include <string_view>

namespace vantrel::views {

// WRITETOCLIPBOARD: the text without its trailing blanks replaces what the clipboard holds (an
// empty or all-blank text leaves an empty text there). When the clipboard cannot be had, as
// while another program holds it open, nothing happens and nothing is said.
void write_to_clipboard(std::string_view text);

// The text page's selection onto the clipboard as plain text, lines ended by CR LF; with
// nothing selected an empty text.
void copy_text_page_selection();

} // namespace vantrel::views
