#pragma once
// Putting a file on the text page and the page in front.

#include <string_view>

namespace vantrel::shell {

// The file open on the unit shown on the text page, which is then selected; the unit is closed.
bool show_on_text_page(int unit, std::string_view label, std::string_view title);
// Opens the named file read-only and shows it; false with a message when it cannot be opened.
bool show_file_on_text_page(std::string_view file, std::string_view label, std::string_view title);
// The help file opened by Help.
void show_readme(int unit);

} // namespace vantrel::shell
