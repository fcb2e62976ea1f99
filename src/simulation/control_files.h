#pragma once
// The control files of the two fitting programs: the Quillmerane file (.qmc, lifetimes) and the
// Sambrevolinde file (.sbc, resolution function). Each generated spectrum gets one entry in each:
// numbered data blocks naming the spectrum file, the layout of its counts, and the parameters it
// was made from as starting values (eight blocks for Quillmerane, six for Sambrevolinde).

#include <string_view>

#include "simulation/generate_output.h"
#include "simulation/run_files.h"

namespace vantrel {

// "QUILLMERANE" or "SAMBREVOLINDE": the name that begins every block header.
std::string_view fitting_program_name(FittingProgram program);

// Writes one entry for the program that run_files().control_file_for names, from the working
// dataset, for the spectrum file run_files().spectrum_file, the spectrum's title line and the
// layout its counts were written in. Returns true when every record was written.
//
// At the first record that fails, the rest of the entry is skipped, "Controlfile written with
// errors" is shown with the file's name in run_files() and the reason, and the unit is closed:
// a later entry finds the unit closed and is skipped without a further message. Given
// unreported, the status of the failing record is left there instead, and nothing is shown or
// closed.
bool save_vantrelparameter_file(int unit, std::string_view title_line,
                                std::string_view data_format = spectrum_data_format, int* unreported = nullptr);

} // namespace vantrel
