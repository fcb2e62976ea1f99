/*
 * Runs a list of datasets through generate the way a program run does, with every output file
 * placed in a test folder. It points the run file names at the folder and opens the four output
 * units. It then sums the spectrum counts of all datasets as the progress total, generates each
 * dataset in turn, closes the units and reads all four files back. A fault plan in the setup is
 * paused around the opening and closing, so planned failures strike only inside generation.
 */
#include "simulation/run_driver.h"

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/progress.h"
#include "simulation/generate.h"
#include "simulation/run_files.h"

namespace vantrel::testing {
namespace {

struct RunFile {
    int unit;
    const char* name;
};

// The four units a run writes, with the file name each one gets in the test folder.
constexpr RunFile run_file_list[] = {
    {unit::write_files, "run.dat"},
    {unit::control_quillmerane, "run.qmc"},
    {unit::control_sambrevolinde, "run.sbc"},
    {unit::report, "run.out"},
};

} // namespace

RunOutput run_datasets(const TempFolder& folder, const std::vector<CurrentDataset>& datasets, const RunSetup& setup)
{
    RunOutput output;
    output.spectrum_path = folder.file("run.dat");
    assign_fixed(run_files().spectrum_file, output.spectrum_path);
    assign_fixed(run_files().report_file, folder.file("run.out"));
    assign_fixed(run_files().ctrlfile_quillmerane, folder.file("run.qmc"));
    assign_fixed(run_files().ctrlfile_sambrevolinde, folder.file("run.sbc"));

    const auto callers_part = [&](bool paused) {
        if (setup.faults != nullptr)
            setup.faults->pause(paused);
    };
    callers_part(true);
    for (const RunFile& file : run_file_list) {
        // A unit listed as read-only gets an empty file first, so that it can be opened as an
        // existing file.
        if (setup.read_only_units.count(file.unit) != 0) {
            write_bytes(folder.file(file.name), "");
            open_unit(file.unit, folder.file(file.name), OpenMode{OpenStatus::old, true, false});
        } else {
            open_unit(file.unit, folder.file(file.name), OpenMode{OpenStatus::replace, false, false});
        }
    }

    std::int32_t total = 0;
    for (const CurrentDataset& dataset : datasets)
        total += dataset.nspec;

    std::int32_t counter = 0;
    callers_part(false);
    // Stops at the first dataset whose generation fails, leaving completed false.
    for (std::size_t k = 0; k < datasets.size() && output.completed; ++k) {
        const std::int32_t running_state = current_dataset().ix;
        current_dataset() = datasets[k];
        // Later datasets continue from the generator state the previous one left, instead of
        // restarting from their own ix.
        if (k > 0)
            current_dataset().ix = running_state;
        output.completed = generate(unit::report, unit::write_files, current_dataset().nextnr, counter, total,
                                    current_dataset().title);
    }
    callers_part(true);
    progress(-1, -1);
    output.counter = counter;

    // The units are closed before the files are read back, so the files hold everything written.
    for (const RunFile& file : run_file_list)
        close_unit(file.unit);
    callers_part(false);
    output.spectrum = read_bytes(folder.file("run.dat"));
    output.report = read_bytes(folder.file("run.out"));
    output.quillmerane = read_bytes(folder.file("run.qmc"));
    output.sambrevolinde = read_bytes(folder.file("run.sbc"));
    return output;
}

} // namespace vantrel::testing
