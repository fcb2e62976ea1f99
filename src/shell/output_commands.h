#pragma once
// The commands that put results in front of the user: the four show commands, Save result,
// Print, Page setup and About. Each is a dispatcher action on the main window's records.

#include "platform/dialog.h"

namespace vantrel::shell {

// The last simulation report, the spectrum file, the parameter file and the log on the text page.
void show_report();
void show_spectrum_file();
void show_parameter_file();
void show_log();

// Save result and Print: the file on the text page, or the graph while the graph page is shown.
// dialog: the window that sent the command, the owner of the file dialog and the printer choice.
void save_result(platform::DialogRecord& dialog);
void print_result(platform::DialogRecord& dialog);

// The page-setup dialog: margins, report and graphic fonts; nothing is kept unless it ends with
// OK and both sizes are legal.
void page_setup_command();
// A font size as the page-setup dialog takes it: a whole number of at least 1.
bool legal_font_size(std::string_view text);

void about();

} // namespace vantrel::shell
