/*
 * Passes the last run's control file for the chosen fitting program to Korvane3 when both files
 * exist, and reports each case in which it stops.
 */
#include "shell/handoff.h"

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "platform/launcher.h"
#include "shell/program_settings.h"
#include "simulation/run_files.h"

#include <string>

namespace vantrel::shell {

void hand_off(int control)
{
    RunFiles& files = run_files();
    std::string_view control_file;
    if (control == CMD_ANALYSE_QUILLMERANE) {
        control_file = trimmed(files.ctrlfile_quillmerane);
        // The program is marked before any check, so it stays marked even when the file is missing
        // and nothing starts.
        files.control_file_for = FittingProgram::quillmerane;
    } else if (control == CMD_ANALYSE_SAMBREVOLINDE) {
        control_file = trimmed(files.ctrlfile_sambrevolinde);
        files.control_file_for = FittingProgram::sambrevolinde;
    } else {
        return;
    }
    // An empty name counts as missing without asking the file system.
    const bool control_file_exists = !control_file.empty() && file_exists(control_file);
    if (!control_file_exists) {
        warn("Missing Korvane control file " + std::string(control_file));
        return;
    }

    const ProgramSettings& settings = program_settings();
    // The folder and the name are joined as they stand, so the folder text needs its trailing
    // separator for the path to lie inside that folder.
    const std::string program = std::string(trimmed(settings.program_dir)) + std::string(fitting_program_name);
    if (!file_exists(program)) {
        tell("The control file " + std::string(control_file) + " is ready for Korvane3");
        return;
    }
    // The control file is one argument as it stands: a path with blanks needs no quotes.
    const platform::LaunchResult result = platform::launcher().start_detached(
        program, {std::string(control_file)}, std::string(trimmed(settings.ini_dir)));
    if (!result.started)
        warn("Unable to start " + program + "\r" + result.reason);
}

} // namespace vantrel::shell
