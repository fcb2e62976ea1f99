// Every engine command that writes, run once per I/O step with that step failing (a full disk,
// an I/O error): the old file stays byte for byte, no temporary file is left, the dataset table
// is as it was, exactly one message names the file and the reason, and the next run works.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/progress.h"
#include "parameter_file_fixture.h"
#include "run_driver.h"
#include "simulation/dataset_table.h"
#include "simulation/generator_state.h"
#include "simulation/load_spectrum_file.h"
#include "simulation/loaded_spectra.h"
#include "simulation/pasted_spectrum_check.h"
#include "simulation/run_files.h"
#include "simulation/save_parameter_file.h"
#include "support/fault_sweep.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

const int errors[] = {ENOSPC, EIO};

class IoFaultSweepTest : public ParameterFileTest {
protected:
    void SetUp() override
    {
        ParameterFileTest::SetUp();
        reset_loaded_spectra();
    }
    void TearDown() override
    {
        reset_loaded_spectra();
        ParameterFileTest::TearDown();
    }
};

// Three datasets whose stored initial numbers already carry the sign a save gives them.
void make_three_datasets()
{
    make_example_set();
    current_dataset().area = 5000.0;
    current_dataset().autonr = true;
    // Row 2 keeps the example set with area 5000 and autonr on; row 3 is stored from the same
    // current dataset, so it carries those two changes as well as nlife 1 and rint[0] 100.
    store_as_row(2);
    current_dataset().nlife = 1;
    current_dataset().rint[0] = 100.0;
    store_as_row(3);
    // Row 1 is loaded back last, so the save starts with the first dataset as the current one.
    load_dataset(1);
}

TEST_F(IoFaultSweepTest, SaveParameterFile)
{
    const std::string target = file("set.sim");
    const std::string old_file = "SIMULATION PARAMETERS: the user's work\r\n";
    for (const int error : errors) {
        FolderFiles before;
        std::string table_before;
        // It starts true, so if the command never assigns it, EXPECT_FALSE in the check fails.
        bool saved = true;
        sweep_io_faults({
            .arrange =
                [&] {
                    reset_all();
                    boxes.clear();
                    write_bytes(target, old_file);
                    make_three_datasets();
                    // The snapshot is taken after the old file is written. The check therefore
                    // holds the folder to the old file's exact bytes and to no other file.
                    before = folder_files(folder.path());
                    // The table text is taken after all three rows are stored and row 1 is
                    // reloaded, so any row the failed save changes shows up in the comparison.
                    table_before = dataset_table_text();
                },
            .command = [&](FaultPlan&) { saved = save_parameter_file(target); },
            .check =
                [&](const SeenStep&) {
                    EXPECT_FALSE(saved);
                    EXPECT_EQ(before, folder_files(folder.path()));
                    EXPECT_EQ(table_before, dataset_table_text());
                    expect_one_message_naming(boxes, target, error);
                    expect_no_unit_open();
                },
            .watched = folder.path().string(),
            .error = error,
        });
    }
    // And the program goes on: the next save writes the set.
    boxes.clear();
    // Each arrange leaves the three datasets in place, so this save, with no fault planned, writes
    // them over the old file. The old bytes must then be gone.
    EXPECT_TRUE(save_parameter_file(target));
    EXPECT_TRUE(messages().empty());
    EXPECT_NE(old_file, read_bytes(target));
}

// Two spectra with decimal counts, and the converted file of an earlier load beside them.
struct DecimalSpectra {
    std::string path;
    std::string converted;
    std::string old_converted = "an earlier conversion\r\n";
};

DecimalSpectra write_decimal_spectra(const TempFolder& folder)
{
    // old_converted keeps its default, and the converted file sits in the same folder as run.txt.
    DecimalSpectra files{folder.file("run.txt"), folder.file("run_converted.dat")};
    // Each spectrum is a title, two lines of three decimal counts and an empty line. The decimals
    // are what lead to the question checked below about writing whole counts.
    write_bytes(files.path, crlf_lines({"first", "  1.5  2.5  3.5", "  4.5  5.5  6.5", "", "second",
                                        "  7.5  8.5  9.5", " 10.5 11.5 12.5", ""}));
    write_bytes(files.converted, files.old_converted);
    return files;
}

TEST_F(IoFaultSweepTest, ConvertedSpectrumFile)
{
    // Four sweeps: quiet and not quiet, each with ENOSPC and with EIO. Only the quiet flag is
    // traced, so a failure names its error only through the message check.
    for (const bool quiet : {false, true}) {
        for (const int error : errors) {
            SCOPED_TRACE(quiet ? "quiet" : "not quiet");
            DecimalSpectra files;
            FolderFiles before;
            std::string name;
            std::string question;
            sweep_io_faults({
                .arrange =
                    [&] {
                        reset_all();
                        reset_loaded_spectra();
                        boxes.clear();
                        files = write_decimal_spectra(folder);
                        before = folder_files(folder.path());
                    },
                .command =
                    [&](FaultPlan&) {
                        name = padded(files.path, 260);
                        std::string layout(20, ' ');
                        // The question comes before any step on the converted file; only what
                        // follows it is checked.
                        question.clear();
                        // The hook keeps the text of the box being shown and empties boxes, so
                        // later checks count only what is shown after it.
                        boxes.on_show([&] {
                            question = boxes.texts().back();
                            boxes.clear();
                        });
                        // loaded_nchan is passed from the store itself, so the call reads and sets
                        // the store's channel count in place.
                        load_spectrum_file(unit::read_files, name, loaded_spectra().loaded_nchan, layout, quiet);
                    },
                .check =
                    [&](const SeenStep&) {
                        EXPECT_EQ(before, folder_files(folder.path()));
                        EXPECT_EQ(files.path, trimmed(name));
                        expect_no_unit_open();
                        EXPECT_NE(question.find("Shall I write them as whole counts into"), std::string::npos);
                        if (quiet) {
                            // The graph page loads quietly: after the question, nothing is loaded
                            // and nothing more is said.
                            EXPECT_TRUE(messages().empty());
                            EXPECT_EQ(0, loaded_spectra().loaded_nspec);
                        } else {
                            // When not quiet, a failed write of the converted file gets its own
                            // message, and the load then goes on from the decimal file.
                            expect_one_message_naming(boxes, files.converted, error);
                            EXPECT_EQ(2, loaded_spectra().loaded_nspec);
                            // Each spectrum has two lines of three counts, so 2 × 3 gives 6
                            // channels.
                            EXPECT_EQ(6, loaded_spectra().loaded_nchan);
                            // The store keeps the name in the same 260-wide padded form in which
                            // it was passed.
                            EXPECT_EQ(padded(files.path, 260), loaded_spectra().loaded_spectrum_file);
                        }
                    },
                .watched = "_converted",
                .error = error,
            });
        }
    }
}

TEST_F(IoFaultSweepTest, PastedSpectrumRewrite)
{
    const std::string path = file("paste.txt");
    const std::string pasted = "pasted\r\n1,5\r\n20\r\n";
    for (const int error : errors) {
        FolderFiles before;
        // It starts true for the same reason as saved above: only a false return from the command
        // passes.
        bool accepted = true;
        sweep_io_faults({
            .arrange =
                [&] {
                    reset_all();
                    boxes.clear();
                    write_bytes(path, pasted);
                    before = folder_files(folder.path());
                },
            .command = [&](FaultPlan&) { accepted = check_pasted_spectra(path, 0); },
            .check =
                [&](const SeenStep&) {
                    EXPECT_FALSE(accepted);
                    EXPECT_EQ(before, folder_files(folder.path()));
                    expect_one_message_naming(boxes, path, error);
                    expect_no_unit_open();
                },
            .watched = folder.path().string(),
            .error = error,
        });
    }
    boxes.clear();
    EXPECT_TRUE(check_pasted_spectra(path, 0));
    EXPECT_EQ("pasted\r\n2\r\n20\r\n", read_bytes(path));
}

// A dataset of 8192 channels, whose spectrum passes the record buffer (so the generator itself
// meets a flush), and a small one of two spectra after it.
std::vector<CurrentDataset> run_datasets_to_sweep()
{
    CurrentDataset big;
    big.nchan = 8192;
    big.t0 = 100.0;
    big.chatim = 0.025;
    big.area = 50.0;
    big.backgr = 0.01;
    big.nlife = 2;
    big.tau = {0.16, 0.4};
    big.rint = {80.0, 20.0};
    big.ngauss = 1;
    big.fwhm = {0.25};
    big.omega = {100.0};
    big.ix = 4711;
    big.nextnr = 1;
    big.nspec = 1;
    big.title = padded("Sweep", title_length);
    // small copies every field of big and then changes only channels, t0, spectrum count and
    // sigma, so both datasets share all other fields.
    CurrentDataset small = big;
    small.nchan = 16;
    small.t0 = 2.0;
    small.nspec = 2;
    small.sigma = {0.0, 0.05};
    return {big, small};
}

TEST_F(IoFaultSweepTest, GenerateRun)
{
    // Every run reads the same fixed time, so the final run's files can be compared byte for byte
    // with the reference.
    FixedClock clock{LocalTime{2021, 6, 21, 14, 3, 7, 250}};
    const std::vector<CurrentDataset> datasets = run_datasets_to_sweep();
    // The same arrange is used before the reference run, before every faulted run and before the
    // final run, so all of them start from one state.
    const auto arrange = [&] {
        reset_all();
        reset_generator_state();
        reset_progress_state();
        boxes.clear();
        make_example_set();
    };
    arrange();
    // This run has no fault plan. Its four outputs are the bytes the final run must reproduce.
    const RunOutput reference = run_datasets(folder, datasets);
    ASSERT_TRUE(reference.completed);
    ASSERT_TRUE(messages().empty());

    // After any failure exactly these four names remain; only the names are compared, not the
    // bytes. An extra name would be a temporary file left behind.
    const std::set<std::string> run_files_only{"run.dat", "run.out", "run.qmc", "run.sbc"};
    for (const int error : errors) {
        RunOutput output;
        std::string table_before;
        const std::vector<SeenStep> steps = sweep_io_faults({
            .arrange =
                [&] {
                    arrange();
                    table_before = dataset_table_text();
                },
            .command =
                [&](FaultPlan& plan) {
                    RunSetup setup;
                    // Unlike the other commands, this one hands the plan to the run driver through
                    // setup.faults.
                    setup.faults = &plan;
                    output = run_datasets(folder, datasets, setup);
                },
            .check =
                [&](const SeenStep& failed) {
                    // Whichever file fails stops the run.
                    EXPECT_FALSE(output.completed);
                    // The check takes its file name from the step that failed, since any of the
                    // run's files may be the one that stops it.
                    expect_one_message_naming(boxes, failed.file, error);
                    EXPECT_EQ(table_before, dataset_table_text());
                    std::set<std::string> names;
                    for (const auto& [name, bytes] : folder_files(folder.path()))
                        names.insert(name);
                    EXPECT_EQ(run_files_only, names);
                    expect_no_unit_open();
                },
            .watched = folder.path().string(),
            .error = error,
        });
        bool flushed = false;
        // The sweep returns the steps it saw. At least one of them must be a flush, or the big
        // spectrum never reached the record-buffer path under test.
        for (const SeenStep& step : steps)
            flushed = flushed || step.step == IoStep::flush;
        EXPECT_TRUE(flushed) << "the big spectrum was meant to pass the record buffer";
    }

    // The program goes on: the next run gives the same files as the first.
    arrange();
    // No fault is planned, so this run must complete.
    const RunOutput again = run_datasets(folder, datasets);
    EXPECT_TRUE(again.completed);
    // This compares the spectrum file's bytes; the next three lines compare the report and the two
    // control files in the same way.
    EXPECT_EQ(reference.spectrum, again.spectrum);
    EXPECT_EQ(reference.report, again.report);
    EXPECT_EQ(reference.quillmerane, again.quillmerane);
    EXPECT_EQ(reference.sambrevolinde, again.sambrevolinde);
}

} // namespace
} // namespace vantrel::testing
