#pragma once
// VANTRELINI: the start-up state of the main window, run once after it is shown.

#include "platform/dialog.h"

#include <string_view>

namespace vantrel::shell {

inline constexpr std::string_view version = "1.44";
inline constexpr std::string_view version_date = "21-jun-2021";

// The window title, the status bar, the tabs and their pages, and the ranges of the controls.
// The settings file and the start parameter file come with the settings reader and the
// parameter-file commands.
void vantrel_ini(platform::DialogRecord& main, std::string_view settings_file);

} // namespace vantrel::shell
