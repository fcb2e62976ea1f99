/*
 * Supports tests of a simulation run without the real window. The constructor resets the shared
 * records, loads the main, parameter and graph page templates, and points the parameter and
 * spectrum file names at run.sim and run.dat in the test folder. steps supplies the run's
 * callbacks as recorders that append to calls, so a test can check what happened and in what
 * order. engine_run builds a reference result by calling generate directly for each stored dataset
 * into scratch files, then puts back all the shared state it changed. files_of and expect_same_run
 * compare that result with what a run wrote.
 */
#include "shell/simulation_run_fixture.h"

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/progress.h"
#include "common/split_path.h"
#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"
#include "simulation/dataset_table.h"
#include "simulation/generate.h"
#include "simulation/generator_state.h"
#include "simulation/loaded_spectra.h"
#include "simulation/run_files.h"

namespace vantrel::testing {
namespace {

void reset_records()
{
    // Every record a run touches goes back to its start values. This runs on construction and on
    // destruction, so tests do not see each other's state.
    reset_file_units();
    reset_current_dataset();
    reset_dataset_table();
    reset_generator_state();
    reset_run_files();
    reset_progress_state();
    reset_loaded_spectra();
    reset_path_parts();
    platform::reset_dialog_records();
}

std::string with_extension(const std::string& path, const char* extension)
{
    // For example, run.dat with ".qmc" gives run.qmc.
    return std::filesystem::path(path).replace_extension(extension).string();
}

} // namespace

CurrentDataset small_dataset(std::int32_t nspec)
{
    // A short set: 20 channels, two entries in tau and rint, one in fwhm and omega, a fixed ix,
    // numbering from 1, and nspec spectra.
    CurrentDataset d;
    d.nchan = 20;
    d.t0 = 5.0;
    d.chatim = 0.1;
    d.area = 30.0;
    d.backgr = 0.25;
    d.nlife = 2;
    d.tau = {0.2, 0.5};
    d.rint = {60.0, 40.0};
    d.ngauss = 1;
    d.fwhm = {0.1};
    d.omega = {100.0};
    d.ix = 12345;
    d.nextnr = 1;
    d.nspec = nspec;
    d.title = padded("Run test", title_length);
    return d;
}

SimulationRunTest::SimulationRunTest()
{
    reset_records();
    platform::DialogRecords& records = platform::dialog_records();
    EXPECT_TRUE(records.main.load(resources::main_window_template));
    EXPECT_TRUE(records.param_page.load(resources::param_page_template));
    EXPECT_TRUE(records.graph_page.load(resources::graph_page_template));
    // As start-up leaves them: no run yet, so no hand-off.
    for (const int id : {1413, 1085, 1506, 1087})
        records.param_page.set_logical(id, false);

    spectrum_path = folder.file("run.dat");
    report_path = folder.file("run.out");
    records.main.set_text(1056, folder.file("run.sim"));
    assign_fixed(run_files().sim_file, folder.file("run.sim"));
    assign_fixed(run_files().spectrum_file, spectrum_path);
}

SimulationRunTest::~SimulationRunTest() { reset_records(); }

void SimulationRunTest::add_dataset(const CurrentDataset& dataset)
{
    // store_dataset reads current_dataset, so the new set is made current before it is stored in
    // the next slot. The first set added stays current; for later sets the previous working set is
    // put back. After two calls ndatasets is 2 and the first set is current.
    DatasetTable& table = dataset_table();
    const CurrentDataset working = current_dataset();
    current_dataset() = dataset;
    store_dataset(++table.ndatasets);
    if (table.ndatasets > 1)
        current_dataset() = working;
    // The selector always ends on dataset 1.
    table.idataset = 1;
}

shell::SimulationRunSteps SimulationRunTest::steps()
{
    shell::SimulationRunSteps s;
    s.check_page = [this] {
        calls.push_back("check page");
        // page_passes decides what the page check reports to the run.
        return page_passes;
    };
    s.show_page = [this] {
        // The label records whether the call came while a run was under way.
        calls.push_back(shell::simulation_running() ? "show page during run" : "show page");
        if (page_refresh)
            page_refresh();
    };
    s.save_as = [this] { calls.push_back(shell::simulation_running() ? "save as during run" : "save as"); };
    s.show_report = [this](const std::string& file) {
        // The report must be complete and closed when the text page reads it.
        calls.push_back("show report " + file + (unit_is_open(unit::report) ? " (open)" : ""));
    };
    s.set_last_output = [this](std::string_view text) { calls.push_back("last output " + std::string(text)); };
    s.show_parameter_tab = [this] {
        // The page's refresh takes the dataset back from the selector, which stays on dataset 1.
        calls.push_back("parameter tab");
        load_dataset(1);
        dataset_table().idataset = 1;
    };
    return s;
}

RunBytes SimulationRunTest::engine_run(std::int32_t seed, const std::string& path)
{
    // Everything saved here is put back before returning, so the run under test starts from the
    // same state.
    const CurrentDataset working = current_dataset();
    const DatasetTable table = dataset_table();
    const GeneratorState state = generator_state();
    const std::string spectrum_file = run_files().spectrum_file;
    ProgressHost* host = progress_host();
    // Without a progress host, the reference run reports no progress to any host.
    set_progress_host(nullptr);

    assign_fixed(run_files().spectrum_file, path);
    // The first dataset's seed is replaced by the given seed.
    dataset_table().ix_t[0] = seed;
    const std::string engine_spectrum = scratch.file("engine.dat");
    open_unit(unit::write_files, engine_spectrum, {OpenStatus::replace});
    open_unit(unit::control_quillmerane, with_extension(engine_spectrum, ".qmc"), {OpenStatus::replace});
    open_unit(unit::control_sambrevolinde, with_extension(engine_spectrum, ".sbc"), {OpenStatus::replace});
    open_unit(unit::report, with_extension(engine_spectrum, ".out"), {OpenStatus::replace});
    std::int32_t total = 0;
    // The total is summed over all datasets before generating; counter carries on from one dataset
    // to the next.
    for (int k = 1; k <= table.ndatasets; ++k)
        total += table.nspec_t[static_cast<std::size_t>(k - 1)];
    std::int32_t counter = 0;
    for (int k = 1; k <= table.ndatasets; ++k) {
        load_dataset(k);
        EXPECT_TRUE(generate(unit::report, unit::write_files, current_dataset().nextnr, counter, total,
                             current_dataset().title));
    }
    // All four units are closed before the files are read, so each file is complete.
    for (const int unit : {unit::write_files, unit::control_quillmerane, unit::control_sambrevolinde, unit::report})
        EXPECT_EQ(close_unit(unit), 0);
    const RunBytes bytes = files_of(engine_spectrum);

    set_progress_host(host);
    run_files().spectrum_file = spectrum_file;
    generator_state() = state;
    dataset_table() = table;
    current_dataset() = working;
    return bytes;
}

RunBytes SimulationRunTest::files_of(const std::string& path) const
{
    const auto bytes = [&](const char* extension) {
        const std::string file = with_extension(path, extension);
        // A missing file becomes the text "(missing)", so the comparison names it instead of
        // matching two empty strings.
        return std::filesystem::is_regular_file(file) ? read_bytes(file) : std::string("(missing)");
    };
    return RunBytes{bytes(".dat"), bytes(".out"), bytes(".qmc"), bytes(".sbc")};
}

bool SimulationRunTest::handoff_enabled(int id) const
{
    return platform::dialog_records().param_page.get_logical(id, platform::Select::enabled).value_or(false);
}

std::string SimulationRunTest::spectrum_file() const { return std::string(trimmed(run_files().spectrum_file)); }

void expect_same_run(const RunBytes& written, const RunBytes& expected)
{
    // Each file is compared separately, so a failure shows which file differs.
    EXPECT_EQ(written.spectrum, expected.spectrum);
    EXPECT_EQ(written.report, expected.report);
    EXPECT_EQ(written.quillmerane, expected.quillmerane);
    EXPECT_EQ(written.sambrevolinde, expected.sambrevolinde);
}

} // namespace vantrel::testing
