#pragma once
// Runs datasets through the spectrum generator into real files, as a simulation run does: the
// spectrum file, the report and both control files are opened in a folder, each dataset becomes
// the working dataset in turn (the generator state running on from the previous dataset), the
// generator runs once per dataset, and the files are closed. Tests then compare whole files.

#include <set>
#include <string>
#include <vector>

#include "simulation/current_dataset.h"
#include "support/fault_plan.h"
#include "support/test_files.h"

namespace vantrel::testing {

struct RunOutput {
    std::string spectrum_path;   // the spectrum file's name as the control files give it
    std::string spectrum;        // run.dat
    std::string report;          // run.out
    std::string quillmerane;     // run.qmc
    std::string sambrevolinde;   // run.sbc
    bool completed = true;       // every generate() call returned true
    std::int32_t counter = 0;    // spectra generated in the run
};

struct RunSetup {
    // Units opened on an existing file for reading only, so that every write to them fails.
    std::set<int> read_only_units;
    // A fault plan that is to see only the steps of generate(): it is paused while the driver
    // opens and closes the files, as the simulation run does around the generator.
    FaultPlan* faults = nullptr;
};

// The datasets are given whole; for every dataset after the first the generator state ix is
// the one the previous dataset left, as loading a later dataset of the table keeps it.
RunOutput run_datasets(const TempFolder& folder, const std::vector<CurrentDataset>& datasets,
                       const RunSetup& setup = {});

} // namespace vantrel::testing
