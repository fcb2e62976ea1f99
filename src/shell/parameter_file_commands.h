#pragma once
// The commands on the parameter file: New project, Load, Save as, Save dataset as new, Exit.

#include "platform/dialog.h"

#include <string_view>

namespace vantrel::shell {

void new_project(platform::DialogRecord& dialog);
// Load: asks for a file, then opens it.
void load_parameter_file(platform::DialogRecord& dialog);
// One of the eight recent files of the File menu, k from 1.
void load_recent_file(platform::DialogRecord& dialog, int k);
// Reads the named file as the set; a file that fails leaves one empty dataset.
void open_parameter_file(std::string_view file);
// Save as: true when the set was written and read back, and the file is now the set's file.
bool save_as(platform::DialogRecord& dialog);
void save_dataset_as_new(platform::DialogRecord& dialog);
// Exit: offers to save, then ends the main window (and with it the program).
void exit_program(platform::DialogRecord& dialog);

} // namespace vantrel::shell
