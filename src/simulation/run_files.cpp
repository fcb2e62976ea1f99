/*
 * Holds the one process-wide RunFiles that every function here reads or writes, picks which
 * spectrum file is shown, and builds the stop message for a run file that failed.
 */
#include "simulation/run_files.h"

#include "common/file_units.h"
#include "common/fixed_text.h"

namespace vantrel {

RunFiles& run_files()
{
    static RunFiles files;
    return files;
}

std::string& shown_spectrum_file()
{
    RunFiles& files = run_files();
    // A blank last-run name means no last run stands, so the next run's file is shown; the
    // returned reference lets a caller change the chosen name.
    return is_blank(files.last_run_spectrum_file) ? files.spectrum_file : files.last_run_spectrum_file;
}

void forget_last_run_spectra()
{
    assign_fixed(run_files().last_run_spectrum_file, "");
}

std::string run_file_failure_text(int unit, int ios)
{
    const RunFiles& files = run_files();
    const std::string reason = ios_reason(ios);
    const std::string stopped = "\rThe simulation is stopped";
    switch (unit) {
    case unit::control_quillmerane:
        return "Controlfile written with errors\r" + std::string(trimmed(files.ctrlfile_quillmerane)) + "\r" + reason +
               stopped;
    case unit::control_sambrevolinde:
        return "Controlfile written with errors\r" + std::string(trimmed(files.ctrlfile_sambrevolinde)) + "\r" +
               reason + stopped;
    case unit::report:
        return "Error writing simulation report " + std::string(trimmed(files.report_file)) + ": " + reason + stopped;
    // Any unit besides the two control files and the report is named as the spectrum file.
    default:
        return "Error writing spectrum file " + std::string(trimmed(files.spectrum_file)) + ": " + reason + stopped;
    }
}

void reset_run_files()
{
    run_files() = RunFiles{};
}

} // namespace vantrel
