// Whole Simulate runs into a temporary folder: the four files compared whole with what the
// engine writes for the same datasets, the question and its answers, the status texts, the
// progress window, the hand-off buttons and the spectra read back.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/progress.h"
#include "common/qt/qt_progress_host.h"
#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"
#include "shell/simulation_run_fixture.h"
#include "simulation/dataset_table.h"
#include "simulation/loaded_spectra.h"
#include "simulation/random_numbers.h"
#include "simulation/run_files.h"
#include "support/case_names.h"

namespace vantrel::testing {
namespace {

using shell::SimulationOutcome;

// The exact text of the Append/Replace/New file/Cancel question; tests compare the message log
// against it whole, so one changed character fails every second run.
const std::string question = "Spectrum file already exist - Append, Replace, New file or Cancel";

// The calls a finished run makes, in order, with only the report path varying; tests that end on a
// New file name pass that name's report path.
std::vector<std::string> completed_calls(const std::string& report)
{
    return {"check page", "show page during run", "show report " + report, "last output Save Simulation Report as",
            "parameter tab"};
}

// A single dataset of three spectra into fresh files, so no question is asked and the run starts
// from the stored seed.
TEST_F(SimulationRunTest, OneDatasetWritesWhatTheEngineWritesAndEndsOnTheParameterPage)
{
    add_dataset(small_dataset(3));
    // The expected bytes are taken before the run, from the engine with seed 12345 and the same
    // spectrum path, so the run itself cannot change them.
    const RunBytes expected = engine_run(12345, spectrum_path);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    expect_same_run(run_files_written(), expected);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
    // The run ends on the parameter tab only after the report is shown and the save-report name is
    // recorded; the order is part of the check.
    EXPECT_EQ(calls, completed_calls(report_path));
    EXPECT_EQ(status_bar.part(3), "Spectra generated in " + spectrum_path);
    EXPECT_EQ(std::string(trimmed(run_files().report_file)), report_path);
    EXPECT_EQ(std::string(trimmed(run_files().ctrlfile_quillmerane)), folder.file("run.qmc"));
    EXPECT_EQ(std::string(trimmed(run_files().ctrlfile_sambrevolinde)), folder.file("run.sbc"));
    // All four hand-off ids are enabled here because the small dataset has no lifetime spread.
    for (const int id : {1413, 1085, 1506, 1087})
        EXPECT_TRUE(handoff_enabled(id)) << id;

    EXPECT_EQ(progress_window.opened(), 1);
    // One opening and one closing: the window lives exactly as long as the run.
    EXPECT_EQ(progress_window.closed(), 1);
    // The message line uses the plural form for three spectra; a one-spectrum dataset reads "a
    // single spectrum" instead, as the cases below show.
    EXPECT_EQ(progress_window.text(progress_control::message), "Simulating 3 spectra in dataset nr 1");
    // Every output unit is closed once the run returns, so the files can be read back and reopened
    // by a later run.
    for (const int unit : {unit::write_files, unit::report, unit::control_quillmerane, unit::control_sambrevolinde})
        EXPECT_FALSE(unit_is_open(unit)) << unit;

    const LoadedSpectra& loaded = loaded_spectra();
    // Twenty channels and three spectra: the spectra just written are loaded back, not kept from
    // before.
    EXPECT_EQ(loaded.loaded_nchan, 20);
    EXPECT_EQ(loaded.loaded_nspec, 3);
    EXPECT_EQ(loaded.title(3).substr(0, 15), "00003 Run test ");
    EXPECT_EQ(std::string(trimmed(loaded.loaded_spectrum_file)), spectrum_path);
    EXPECT_EQ(platform::dialog_records().graph_page.get_text(1017).value_or("?"), spectrum_path);
    // A repeated run without True random starts from the same seed.
    EXPECT_EQ(dataset_table().ix_t[0], 12345);
}

// The spectrum counter counts the whole run, whatever the size of each dataset, so the window
// opens once and its bar runs from the first spectrum of the run to the last; the random
// sequence runs on from dataset to dataset.
struct DatasetSizes {
    // Spectra per dataset, in run order; a dataset may hold a single spectrum.
    std::vector<std::int32_t> nspec;
    // Bar positions the progress window must show, starting at 0 and ending at 100; with N spectra
    // there are N+1 entries.
    std::vector<int> bars;
    std::vector<std::string> messages;  // the message line, dataset by dataset
};

// Lets gtest label each case by its dataset count instead of dumping its vectors.
void PrintTo(const DatasetSizes& c, std::ostream* os) { *os << c.nspec.size() << " datasets"; }

class SeveralDatasets : public SimulationRunTest, public ::testing::WithParamInterface<DatasetSizes> {};

TEST_P(SeveralDatasets, RunOnOneRandomSequenceAndOneCounter)
{
    // Numbers start at 1 and step by 10 per dataset, so the datasets' numbers stay apart: 1, 11,
    // 21.
    std::int32_t next_number = 1;
    for (const std::int32_t nspec : GetParam().nspec) {
        CurrentDataset d = small_dataset(nspec);
        d.nextnr = next_number;
        // Each dataset gets an area of ten per spectrum, 30 for a three-spectrum dataset.
        d.area = 10.0 * nspec;
        add_dataset(d);
        next_number += 10;
    }
    const RunBytes expected = engine_run(12345, spectrum_path);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    expect_same_run(run_files_written(), expected);
    EXPECT_EQ(progress_window.opened(), 1);
    // Bars advance by the whole run's count with integer division: five spectra give 20, 40, 60,
    // 80, 100; three give 100*1/3 = 33 and 100*2/3 = 66.
    EXPECT_EQ(progress_window.bars(), GetParam().bars);
    EXPECT_EQ(progress_window.history(progress_control::message), GetParam().messages);
    // The last bar entry is the final spectrum, so entries minus one is the run's total, for
    // example 6 - 1 = 5 for datasets of 3 and 2.
    const auto total = static_cast<std::int32_t>(GetParam().bars.size() - 1);
    // The status line keeps the count across datasets and does not restart, so it ends on the
    // total.
    EXPECT_EQ(progress_window.text(progress_control::status), "Spectrum #" + std::to_string(total));
    EXPECT_EQ(loaded_spectra().loaded_nspec, total);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SeveralDatasets,
    ::testing::Values(DatasetSizes{{3, 2},
                                   {0, 20, 40, 60, 80, 100},
                                   {"Simulating 3 spectra in dataset nr 1", "Simulating 2 spectra in dataset nr 2"}},
                      DatasetSizes{{1, 2},
                                   {0, 33, 66, 100},
                                   {"Simulating a single spectrum in dataset nr 1",
                                    "Simulating 2 spectra in dataset nr 2"}},
                      DatasetSizes{{2, 1, 2},
                                   {0, 20, 40, 60, 80, 100},
                                   {"Simulating 2 spectra in dataset nr 1",
                                    "Simulating a single spectrum in dataset nr 2",
                                    "Simulating 2 spectra in dataset nr 3"}}),
    testing::PrintedCases{});

// Expected bytes after an Append: each of the four files is the first run's bytes followed by the
// new run's.
RunBytes joined(const RunBytes& first, const RunBytes& second)
{
    return RunBytes{first.spectrum + second.spectrum, first.report + second.report,
                    first.quillmerane + second.quillmerane, first.sambrevolinde + second.sambrevolinde};
}

// A second run onto the files of a first one: the question, its answer and what it does.
class SecondRun : public SimulationRunTest {
protected:
    // Every test here starts after a completed first run of three spectra: two auto-numbered, then
    // one numbered 20.
    SecondRun()
    {
        CurrentDataset d = small_dataset(2);
        d.autonr = true;
        add_dataset(d);
        d = small_dataset(1);
        d.nextnr = 20;
        add_dataset(d);
        EXPECT_EQ(simulate(), SimulationOutcome::completed);
        first = run_files_written();
        // Only the calls of the test's own run are checked, so the first run's are dropped.
        calls.clear();
    }

    // The four files as the first run left them, for Append and for the runs that must leave them
    // untouched.
    RunBytes first;
};

TEST_F(SecondRun, AppendAddsToTheEndsOfAllFour)
{
    // Auto # on dataset 1 takes the next number the last dataset reached.
    EXPECT_EQ(dataset_table().nextnr_t[0], 21);
    const RunBytes added = engine_run(12345, spectrum_path);
    // Queues the answer the question will get; the scripted messages hand answers out in order.
    messages.answer(append_answer::append);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    expect_same_run(run_files_written(), joined(first, added));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{question});
    EXPECT_EQ(status_bar.part(3), "Spectra appended to " + spectrum_path);
    EXPECT_EQ(loaded_spectra().loaded_nspec, 6);
    EXPECT_EQ(loaded_spectra().title(4).substr(0, 6), "00021 ");
}

// Files of a run that are missing are made afresh, the report as well as the control files.
TEST_F(SecondRun, AppendCreatesTheFilesThatAreMissing)
{
    std::filesystem::remove(report_path);
    std::filesystem::remove(folder.file("run.sbc"));
    const RunBytes added = engine_run(12345, spectrum_path);
    messages.answer(append_answer::append);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    const RunBytes written = run_files_written();
    EXPECT_EQ(written.spectrum, first.spectrum + added.spectrum);
    EXPECT_EQ(written.quillmerane, first.quillmerane + added.quillmerane);
    // The report and the Sambrevolinde control file were removed, so they hold only the new run's
    // bytes, while the other two are extended.
    EXPECT_EQ(written.report, added.report);
    EXPECT_EQ(written.sambrevolinde, added.sambrevolinde);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{question});
}

TEST_F(SecondRun, ReplaceStartsAllFourAfresh)
{
    const RunBytes expected = engine_run(12345, spectrum_path);
    messages.answer(append_answer::replace);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    expect_same_run(run_files_written(), expected);
    EXPECT_EQ(status_bar.part(3), "Spectra generated in " + spectrum_path);
    // Three spectra, not six: Replace leaves nothing of the first run.
    EXPECT_EQ(loaded_spectra().loaded_nspec, 3);
}

TEST_F(SecondRun, CancelTouchesNothing)
{
    messages.answer(append_answer::cancel);
    status_bar.set_part_text(3, "before");

    EXPECT_EQ(simulate(), SimulationOutcome::not_started);

    expect_same_run(run_files_written(), first);
    // A cancelled run stops after the page check, with no run, report or tab change.
    EXPECT_EQ(calls, std::vector<std::string>{"check page"});
    EXPECT_EQ(status_bar.part(3), "before");
    // The single opening is the first run's; Cancel opens no progress window.
    EXPECT_EQ(progress_window.opened(), 1);
}

TEST_F(SecondRun, NewFileWritesTheFourFilesUnderTheChosenNameWithDat)
{
    // The dialog confirms data.txt, but the run writes under the same stem with .dat, and the
    // other files take that stem as well.
    const std::string chosen = folder.file("data.txt");
    const std::string data = folder.file("data.dat");
    const RunBytes expected = engine_run(12345, data);
    messages.answer(append_answer::new_file);
    file_dialogs.answer(chosen);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    ASSERT_EQ(file_dialogs.requests().size(), 1U);
    const FileDialogRequest& request = file_dialogs.requests()[0];
    EXPECT_EQ(request.title, "Save simulated spectrum file");
    EXPECT_EQ(request.filters, (std::vector<FileFilter>{{"Spectrum file (*.dat)", "*.dat"}}));
    // The dialog opens on the current spectrum file, split into folder and name.
    EXPECT_EQ(request.folder + request.name, spectrum_path);
    EXPECT_TRUE(request.confirm_overwrite);

    expect_same_run(files_of(data), expected);
    // The first run's files keep their bytes; only the new name's files are written.
    expect_same_run(run_files_written(), first);
    // The name typed in the dialog is never created.
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_EQ(spectrum_file(), data);
    EXPECT_EQ(std::string(trimmed(run_files().report_file)), folder.file("data.out"));
    EXPECT_EQ(status_bar.part(3), "Spectra generated in " + data);
    EXPECT_EQ(std::string(trimmed(loaded_spectra().loaded_spectrum_file)), data);
    EXPECT_EQ(calls, completed_calls(folder.file("data.out")));
}

TEST_F(SecondRun, NewFileThatCancelsTouchesNothing)
{
    messages.answer(append_answer::new_file);
    // An empty name stands for a cancelled dialog.
    file_dialogs.answer("");

    EXPECT_EQ(simulate(), SimulationOutcome::not_started);

    expect_same_run(run_files_written(), first);
    // The spectrum file setting stays on the old path when the new file is dropped.
    EXPECT_EQ(spectrum_file(), spectrum_path);
}

// The dialog confirmed data.txt; data.dat, which the run would write, is another file.
TEST_F(SecondRun, NewFileAsksAgainWhenTheNameWithDatExists)
{
    const std::string data = folder.file("data.dat");
    // A file already holding the .dat name, which the question must protect.
    write_bytes(data, "keep me\r\n");
    messages.answer(append_answer::new_file);
    file_dialogs.answer(folder.file("data.txt"));
    // A second answer, for the question asked again about data.dat.
    messages.answer(append_answer::cancel);

    EXPECT_EQ(simulate(), SimulationOutcome::not_started);

    EXPECT_EQ(messages.texts(), (std::vector<std::string>{question, question}));
    // Cancel at the second question leaves the existing data.dat as it was.
    EXPECT_EQ(read_bytes(data), "keep me\r\n");
    expect_same_run(run_files_written(), first);
}

TEST_F(SecondRun, NewFileConfirmedInTheDialogIsNotAskedAgain)
{
    const std::string data = folder.file("data.dat");
    write_bytes(data, "old\r\n");
    const RunBytes expected = engine_run(12345, data);
    messages.answer(append_answer::new_file);
    // This time the dialog was given data.dat itself, so its own overwrite confirmation covers the
    // file.
    file_dialogs.answer(data);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    // Only the first question is asked, unlike the data.txt case above.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{question});
    expect_same_run(files_of(data), expected);
}

// The seed the run starts from, and what dataset 1 keeps of it.
struct SeedCase {
    const char* name;
    bool true_random;
    // The seed stored in dataset 1 before the run.
    std::int32_t stored;
    // Second and millisecond of the fixed clock; they matter only for the True random cases.
    int second;
    int millisecond;
    std::int32_t start;   // before the ten warm-up draws that a clock seed gets
};

void PrintTo(const SeedCase& c, std::ostream* os) { *os << c.name; }

class StartSeed : public SimulationRunTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(StartSeed, IsMappedBeforeTheFirstDraw)
{
    const SeedCase& c = GetParam();
    CurrentDataset d = small_dataset(1);
    d.ix = c.stored;
    d.true_random = c.true_random;
    add_dataset(d);
    clock.set(LocalTime{2021, 6, 21, 14, 3, c.second, c.millisecond});
    // The expected seed is the case's start, advanced by ten draws when the clock is used.
    std::int32_t seed = c.start;
    if (c.true_random)
        for (int i = 0; i < 10; ++i)
            uniran(seed);
    const RunBytes expected = engine_run(seed, spectrum_path);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
    // Dataset 1 keeps the seed the run began with, after any warm-up, and the report names that
    // same number.
    EXPECT_EQ(dataset_table().ix_t[0], seed);
    EXPECT_NE(run_files_written().report.find("initial random number: " + std::to_string(seed) + "\r\n"),
              std::string::npos);
    expect_same_run(run_files_written(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, StartSeed,
    ::testing::Values(SeedCase{"StoredZero", false, 0, 7, 250, 10000},
                      SeedCase{"StoredNegative", false, -5, 7, 250, 10000},
                      SeedCase{"StoredLargest", false, 2147483647, 7, 250, 2147483646},
                      SeedCase{"StoredKept", false, 777, 7, 250, 777},
                      SeedCase{"ClockAtZero", true, 777, 0, 0, 10000},
                      SeedCase{"Clock", true, 777, 12, 345, 12345}),
    testing::NamedCases{});

// The Sambrevolinde program cannot fit lifetime spreads: its button needs sharp lifetimes in the
// components the last dataset uses; a sigma left over beyond them does not count.
struct SpreadCase {
    const char* name;
    // Sigma per lifetime component of the first dataset; an empty initializer leaves all zero,
    // that is, sharp.
    std::array<double, max_lifetimes> first_sigma;
    std::array<double, max_lifetimes> last_sigma;
    // Whether the fourth hand-off id is expected to be enabled.
    bool sambrevolinde;
};

void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

class HandOffButtons : public SimulationRunTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(HandOffButtons, SambrevolindeOnlyForSharpLifetimesOfTheLastDataset)
{
    CurrentDataset d = small_dataset(1);
    d.sigma = GetParam().first_sigma;
    add_dataset(d);
    d.sigma = GetParam().last_sigma;
    add_dataset(d);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    // These three hand-offs are enabled whatever the spreads.
    for (const int id : {1413, 1085, 1506})
        EXPECT_TRUE(handoff_enabled(id)) << id;
    EXPECT_EQ(handoff_enabled(1087), GetParam().sambrevolinde);
}

INSTANTIATE_TEST_SUITE_P(
    Sigmas, HandOffButtons,
    ::testing::Values(SpreadCase{"AllSharp", {}, {}, true},
                      SpreadCase{"SpreadInTheLastDataset", {}, {0.0, 0.05}, false},
                      SpreadCase{"SpreadOnlyInTheFirstDataset", {0.05}, {}, true},
                      SpreadCase{"SigmaBeyondTheComponentsInUse", {}, {0.0, 0.0, 0.05}, true}),
    testing::NamedCases{});

TEST_F(SimulationRunTest, AutoNumberedDatasetOneContinuesAfterTheRun)
{
    for (const bool autonr : {true, false}) {
        // Each pass rebuilds a three-spectrum dataset numbered from 7, with and without Auto #.
        CurrentDataset d = small_dataset(3);
        d.nextnr = 7;
        d.autonr = autonr;
        // Clears the table so each pass runs a single dataset, not one added to the last pass's.
        dataset_table().ndatasets = 0;
        current_dataset() = d;
        add_dataset(d);
        // The later pass finds the earlier pass's files; Replace lets it run afresh.
        messages.answer(append_answer::replace);

        EXPECT_EQ(simulate(), SimulationOutcome::completed);

        // With Auto #, three spectra from 7 leave the next number at 10, both in the table and in
        // the current dataset; without it, 7 stays.
        EXPECT_EQ(dataset_table().nextnr_t[0], autonr ? 10 : 7) << autonr;
        EXPECT_EQ(current_dataset().nextnr, autonr ? 10 : 7) << autonr;
    }
}

// The run holds the thread: a Simulate that reaches it from inside (a key the progress window let
// through, say) is turned away.
TEST_F(SimulationRunTest, ASecondSimulateDuringTheRunIsTurnedAway)
{
    add_dataset(small_dataset(1));
    // The page refresh fires during the run; a nested Simulate from there must return not_started
    // and write nothing.
    page_refresh = [this] { EXPECT_EQ(shell::simulate(steps()), SimulationOutcome::not_started); };

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    // The running flag is cleared once the outer run returns.
    EXPECT_FALSE(shell::simulation_running());
    EXPECT_EQ(progress_window.opened(), 1);
}

// With the desktop's progress window: it opens and closes with the run, and a timer that was due
// when the run began (a deferred redraw, say) runs only after it.
TEST_F(SimulationRunTest, DesktopProgressWindowKeepsTimersOutOfTheRun)
{
    // The real window needs its dialog template loaded before it can be shown.
    ASSERT_TRUE(platform::dialog_records().progress.load(resources::progress_template));
    QtProgressHost desktop_window;
    set_progress_host(&desktop_window);
    add_dataset(small_dataset(3));
    std::vector<bool> timer_ran_during_run;
    QTimer deferred;
    deferred.setSingleShot(true);
    QObject::connect(&deferred, &QTimer::timeout,
                     [&timer_ran_during_run] { timer_ran_during_run.push_back(shell::simulation_running()); });
    // Zero interval: the timer is already due when Simulate starts.
    deferred.start(0);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    EXPECT_FALSE(desktop_window.is_shown());
    // The run's own event handling did not let the pending timer fire.
    EXPECT_EQ(timer_ran_during_run, std::vector<bool>{});
    QCoreApplication::processEvents();
    // It fires at the next event pass, after the run, when simulation_running() is false.
    EXPECT_EQ(timer_ran_during_run, std::vector<bool>{false});
    set_progress_host(&progress_window);
}

} // namespace
} // namespace vantrel::testing
