#pragma once
// Handing the last run's control file to the fitting program Korvane3, from the parameter
// page's buttons "&Quillmerane" (1085, the .qmc file) and "&Sambrevolinde" (1087, the .sbc file).

#include "shell/command_ids.h"

#include <string_view>

namespace vantrel::shell {

// The fitting program's file beside ours.
inline constexpr std::string_view fitting_program_name = "Korvane3";

// Marks which fitting program the control file is for, then: without the control file, warns
// "Missing Korvane control file <name>"; without Korvane3 beside the program, tells that the
// control file is ready for it; else starts Korvane3 with the control file as its one argument
// in the settings folder, and reports a start that fails with the program's name and the
// reason. Other ids do nothing.
void hand_off(int control);

} // namespace vantrel::shell
