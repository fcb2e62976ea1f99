#pragma once
// VANTRELINI: the start-up state, run once after the main window is shown: every record's start
// value, the title, status bar and tabs, the settings restored, the ranges of the controls, then
// an empty dataset or the start file, and the parameter page in front.

#include "platform/dialog.h"

#include <string_view>

namespace vantrel::shell {

void vantrel_ini(platform::DialogRecord& main, std::string_view settings_file);

} // namespace vantrel::shell
