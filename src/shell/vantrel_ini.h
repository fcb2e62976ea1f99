#pragma once
// VANTRELINI: the start-up state, run once after the main window is shown: every record's start
// value, the title, status bar and tabs, the settings restored, the ranges of the controls, then
// an empty dataset or the start file, and the parameter page in front.

#include "platform/dialog.h"

#include <string_view>

namespace vantrel::shell {

void vantrel_ini(platform::DialogRecord& main, std::string_view settings_file);

// The start data from the start file of the settings (a step of vantrel_ini): the file loaded
// when it names a parameter file, else what is missing said. A start file that fails is told
// and leaves the recent list; one that is no parameter file is named in its one message only.
void start_with_file(platform::DialogRecord& main);

} // namespace vantrel::shell
