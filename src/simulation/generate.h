#pragma once
// The spectrum generator: turns the working dataset into nspec simulated positron lifetime
// spectra, one annihilation event at a time, and writes each spectrum to the spectrum file, its
// records to the simulation report and one entry to each fitting program's control file.

#include <cstdint>
#include <string>
#include <string_view>

#include "simulation/current_dataset.h"
#include "simulation/run_files.h"

namespace vantrel {

// Why a dataset cannot be simulated soundly, or an empty text when it can: counts of components
// outside 1 .. 8 and 1 .. 5, no channels or more than the channel bound, a time per channel of 0 or less, a lifetime of 0 with a
// non-zero sigma, an area or a background over all channels that the 32-bit event counts cannot
// hold (2^31 or more).
std::string generation_fault(const CurrentDataset& dataset);

// Checks every dataset of the dataset table before a run opens its files. At the first that
// cannot be simulated it shows why (naming the dataset) and returns false. The working dataset
// and the current index are left as they were.
bool datasets_can_be_generated();

// Generates the working dataset's nspec spectra.
//   report_unit, spectrum_unit: the open report and spectrum file; the control files are written
//     on their fixed units (control_quillmerane, control_sambrevolinde). All stay open.
//   next_number: the number of the next spectrum (the caller passes current_dataset().nextnr);
//     raised by one per spectrum.
//   counter: spectra generated so far in the run (0 before the first dataset); raised per spectrum.
//   total: spectra of the whole run, for the progress window.
//   title: the title of the parameter set.
// The generator state ix of the working dataset and the kept normal deviate run on.
// Returns false when the run must stop: the dataset cannot be simulated (nothing is written), or
// the spectrum file, the report or a control file could not be written. The reason has been
// shown, naming the file as run_files() names it; or, given unreported, a file that could not be
// written is left there instead, for the caller to name once it has put its files back.
bool generate(int report_unit, int spectrum_unit, std::int32_t& next_number, std::int32_t& counter,
              std::int32_t total, std::string_view title, RunFileFailure* unreported = nullptr);

} // namespace vantrel
