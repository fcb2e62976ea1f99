#pragma once
// The file names that the parameter-file code, the simulation run, the control-file writer, the
// progress window and the output commands share, and which fitting program a control-file entry
// is being written for. Texts are fixed-length and blank-padded; the names of the report and
// control files stay blank until the first run and keep their values after it, so the output
// and hand-off commands find the last run's files.

#include <cstddef>
#include <string>

#include "common/record_file.h"

namespace vantrel {

inline constexpr std::size_t run_file_name_length = max_name_length;  // 260
inline constexpr std::size_t progress_message_length = 100;

// The fitting program a control-file entry is written for; exactly one while an entry is written.
enum class FittingProgram {
    none,
    quillmerane,     // the lifetime fitting program (.qmc)
    sambrevolinde,   // the resolution-function fitting program (.sbc)
};

struct RunFiles {
    std::string sim_file = std::string(run_file_name_length, ' ');       // the current parameter file
    std::string spectrum_file = std::string(run_file_name_length, ' ');  // the next run's spectra (.dat)
    // The spectra the last run wrote. New file names them for that one run while spectrum_file
    // follows the parameter file again, so the graph and the output commands look here; blank
    // before a run and once the set has another parameter file.
    std::string last_run_spectrum_file = std::string(run_file_name_length, ' ');
    std::string report_file = std::string(run_file_name_length, ' ');    // the last run's report (.out)
    std::string ctrlfile_quillmerane = std::string(run_file_name_length, ' ');    // last run's .qmc
    std::string ctrlfile_sambrevolinde = std::string(run_file_name_length, ' ');  // last run's .sbc
    bool lqmc_existed = false;  // the run's .qmc file existed when the run began
    bool lsbc_existed = false;  // the run's .sbc file existed when the run began
    FittingProgram control_file_for = FittingProgram::none;
    std::string progress_message = std::string(progress_message_length, ' ');

    // The two switches the control-file writer reads, as one value so both can never be true.
    bool for_quillmerane() const { return control_file_for == FittingProgram::quillmerane; }
    bool for_sambrevolinde() const { return control_file_for == FittingProgram::sambrevolinde; }
};

RunFiles& run_files();

// The spectrum file whose spectra are shown: the last run's while it stands, else the next run's.
std::string& shown_spectrum_file();
// The set has another parameter file (loaded, new, saved under another name): its own spectrum
// file is the one shown again.
void forget_last_run_spectra();

// A run file that could not be written: its unit and the status of the write, close or rename.
struct RunFileFailure {
    int unit = 0;  // 0: none
    int ios = 0;
};

// What a run shows when the file on one of its units (the spectrum file, the report or a control
// file) cannot be written: the file as the run has named it, the system's reason, and that the
// run is stopped.
std::string run_file_failure_text(int unit, int ios);
// Blank names, switches off; for start-up and tests.
void reset_run_files();

} // namespace vantrel
