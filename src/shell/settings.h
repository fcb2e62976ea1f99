#pragma once
// The settings at start-up and at Exit: the settings file read into the records and onto the
// main window, and written back from them.

#include "platform/dialog.h"
#include "shell/window_placement.h"

#include <string_view>

namespace vantrel::shell {

// The settings file's full name: the settings folder and the name.
std::string settings_file_path(std::string_view settings_file_name = settings_file_default_name);

// Reads the settings file from the settings folder (ProgramSettings::ini_dir) and applies what
// it holds: the records, the main window's placement, the start-up items' check marks (when the
// file has "Start_empty=") and the graph page's "L" box 1184 (when it has "Linear="). True when
// the file could be opened; the caller then runs sort_sim() unless lstart_empty is set.
bool restore_settings(platform::DialogRecord& main, platform::DialogRecord& graph_page,
                      std::string_view settings_file_name = settings_file_default_name,
                      const ScreenLayout& screens = screen_layout());

// VANTRELSAVE: tidies the recent list and writes the settings file from the records and the main
// window; the parameter file is left out when the parameters were changed and not saved.
// Failures are reported; the result says whether the file was written.
bool vantrel_save(const platform::DialogRecord& main, bool parameters_changed);

} // namespace vantrel::shell
