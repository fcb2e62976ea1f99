// Every command of the program that writes, given by a user's move on the real program and run
// once per I/O step with that step failing (a full disk, an I/O error): the old file stays byte
// for byte, no temporary file is left, the program's state is as it was, exactly one message
// names the file and the reason, and the program goes on.

#include "shell/shell_fixture.h"

#include "common/fixed_text.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/program_settings.h"
#include "shell/tab_state.h"
#include "simulation/dataset_table.h"
#include "simulation/loaded_spectra.h"
#include "simulation/run_files.h"
#include "support/fault_sweep.h"
#include "support/fixed_clock.h"
#include "views/graph/graph_view.h"
#include "views/text_viewer.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <sstream>

namespace vantrel::shell::testing {
namespace {

using namespace ::vantrel::testing;

const int errors[] = {ENOSPC, EIO};
const std::string old_bytes = "what the user had before\r\n";

class ShellFaultSweepTest : public ShellTest {
protected:
    void TearDown() override
    {
        graph::reset_graph_view();
        ShellTest::TearDown();
    }

    // The files a command writes live in a folder of their own, apart from the program's log.
    std::string work(std::string_view name) { return folder_.file("work/" + std::string(name)); }
    std::string work_folder() { return folder_.file("work/"); }

    // A fresh program with an empty work folder.
    void fresh_start()
    {
        restart();
        std::filesystem::remove_all(work_folder());
        std::filesystem::create_directory(work_folder());
        messages_.clear();
    }

    FolderFiles work_files() { return folder_files(work_folder()); }

    // What the user sees of the program's state.
    std::string state_text()
    {
        std::ostringstream out;
        out << dataset_table_text() << "changed " << change_state().lchanged << "\nlabel "
            << main().get_text(1056).value_or("?") << "\nselector " << main().get_text(1131).value_or("?")
            << "\npage " << tab_state().idcurpage << " graph " << tab_state().lgraphpage << "\nspectrum file "
            << trimmed(run_files().spectrum_file) << "\nshown " << trimmed(views::text_viewer().viewer_file)
            << '\n';
        for (const std::string& recent : program_settings().recent_sim)
            out << "recent " << trimmed(recent) << '\n';
        return out.str();
    }

    // No unit is left open on a file of the work folder (the log stays open, as it should).
    void expect_no_work_unit_open()
    {
        for (int unit = unit::first; unit <= unit::last; ++unit)
            EXPECT_EQ(unit_file_name(unit).find(work_folder()), std::string::npos) << "unit " << unit;
    }

    // The sweep of one command: after every failing step the work folder and the state are as
    // before, and one message names the target and the reason. A read that follows a complete
    // write (the file read back) leaves the written file, and its message names the file.
    // After the sweep the command works.
    struct CommandSweep {
        std::function<void()> arrange;
        std::function<void()> run;
        std::string target;
        std::string watched;
        std::function<bool(const SeenStep&)> reads_back = [](const SeenStep&) { return false; };
    };
    void sweep_command(const CommandSweep& sweep)
    {
        sweep.arrange();
        sweep.run();
        const FolderFiles written = work_files();
        for (const int error : errors) {
            SCOPED_TRACE(error == ENOSPC ? "disk full" : "I/O error");
            FolderFiles before;
            std::string state_before;
            sweep_io_faults({
                .arrange =
                    [&] {
                        sweep.arrange();
                        messages_.clear();
                        before = work_files();
                        state_before = state_text();
                    },
                .command = [&](FaultPlan&) { sweep.run(); },
                .check =
                    [&](const SeenStep& failed) {
                        EXPECT_EQ(state_before, state_text());
                        expect_no_work_unit_open();
                        if (sweep.reads_back(failed)) {
                            EXPECT_EQ(written, work_files());
                            ASSERT_EQ(messages_.texts().size(), 1u);
                            EXPECT_NE(messages_.texts()[0].find(failed.file), std::string::npos);
                            return;
                        }
                        EXPECT_EQ(before, work_files());
                        expect_one_message_naming(messages_, sweep.target, error);
                    },
                .watched = sweep.watched,
                .error = error,
            });
        }
        sweep.arrange();
        messages_.clear();
        sweep.run();
        EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    }

    // A parameter file is read back once the rename has put it in place.
    std::function<bool(const SeenStep&)> opening_of(std::string target)
    {
        return [target](const SeenStep& step) { return step.step == IoStep::open && step.file == target; };
    }

    // Two datasets, not saved, the first on the page.
    void two_datasets()
    {
        type(1008, "3");
        command(CMD_ADD_DATASET);
        type(1008, "4");
        select_dataset(1);
    }
};

TEST_F(ShellFaultSweepTest, SaveAs)
{
    sweep_command({.arrange =
                       [&] {
                           fresh_start();
                           write_bytes(work("run.sim"), old_bytes);
                           two_datasets();
                       },
                   .run =
                       [&] {
                           files_.answer(work("run.sim"));
                           command(CMD_SAVE_AS);
                       },
                   .target = work("run.sim"),
                   .watched = work_folder(),
                   .reads_back = opening_of(work("run.sim"))});
    EXPECT_FALSE(change_state().lchanged);
    EXPECT_NE(read_bytes(work("run.sim")), old_bytes);
}

TEST_F(ShellFaultSweepTest, SaveDatasetAsNew)
{
    sweep_command({.arrange =
                       [&] {
                           fresh_start();
                           two_datasets();
                           files_.answer(work("run.sim"));
                           command(CMD_SAVE_AS);
                           select_dataset(2);
                           write_bytes(work("run_2.sim"), old_bytes);
                       },
                   .run =
                       [&] {
                           files_.answer(work("run_2.sim"));
                           command(CMD_SAVE_DATASET_AS);
                       },
                   .target = work("run_2.sim"),
                   .watched = work_folder(),
                   .reads_back = opening_of(work("run_2.sim"))});
    EXPECT_EQ(dataset_table().ndatasets, 1);
}

TEST_F(ShellFaultSweepTest, SettingsFileAtExit)
{
    const std::string settings = folder_.file("Vantrel.ini");
    sweep_command({.arrange =
                       [&] {
                           fresh_start();
                           files_.answer(work("run.sim"));
                           command(CMD_SAVE_AS);
                           write_bytes(settings, old_bytes);
                       },
                   .run =
                       [&] {
                           command(CMD_EXIT);
                           // The program ends also when its settings could not be kept.
                           EXPECT_FALSE(main().is_shown());
                       },
                   .target = settings,
                   .watched = "Vantrel.ini"});
    EXPECT_FALSE(std::filesystem::exists(settings + ".tmp"));
    EXPECT_NE(read_bytes(settings), old_bytes);
}

TEST_F(ShellFaultSweepTest, SaveResult)
{
    sweep_command({.arrange =
                       [&] {
                           fresh_start();
                           write_bytes(work("run.out"), "report\r\nline two\r\n");
                           run_files().report_file = padded(work("run.out"), 260);
                           command(CMD_SHOW_REPORT);
                           write_bytes(work("copy.txt"), old_bytes);
                       },
                   .run =
                       [&] {
                           files_.answer(work("copy.txt"));
                           command(CMD_SAVE_RESULT);
                       },
                   .target = work("copy.txt"),
                   .watched = work_folder()});
    EXPECT_EQ(read_bytes(work("copy.txt")), "report\r\nline two\r\n");
}

TEST_F(ShellFaultSweepTest, GraphExport)
{
    sweep_command({.arrange =
                       [&] {
                           fresh_start();
                           select_one_loaded_spectrum();
                           tab_state().lgraphpage = true;
                           write_bytes(work("graph.emf"), old_bytes);
                       },
                   .run =
                       [&] {
                           files_.answer(work("graph.emf"));
                           command(CMD_SAVE_RESULT);
                       },
                   .target = work("graph.emf"),
                   .watched = work_folder()});
    EXPECT_GT(read_bytes(work("graph.emf")).size(), 100u);
}

// A run writes its four files anew: a failing step leaves the parameter file as it was, no
// temporary file and no file open, and names the file that failed.
TEST_F(ShellFaultSweepTest, Simulate)
{
    FixedClock clock{LocalTime{2026, 12, 15, 11, 0, 0, 0}};
    const std::set<std::string> run_names{"run.sim", "run.dat", "run.out", "run.qmc", "run.sbc"};
    const auto arrange = [&] {
        fresh_start();
        type(1327, "64");
        type(1010, "10");
        type(1207, "500");
        type(1008, "2");
        files_.answer(work("run.sim"));
        command(CMD_SAVE_AS);
        messages_.clear();
    };
    arrange();
    const std::string saved = read_bytes(work("run.sim"));
    // The report shown and the spectra read back once the files are closed.
    int last_close = 0;
    {
        FaultPlan plan;
        plan.watch_files_containing(work_folder());
        command(CMD_SIMULATE);
        for (const SeenStep& step : plan.steps())
            if (step.step == IoStep::close)
                last_close = step.number;
    }
    for (const int error : errors) {
        SCOPED_TRACE(error == ENOSPC ? "disk full" : "I/O error");
        std::string table_before;
        sweep_io_faults({
            .arrange =
                [&] {
                    arrange();
                    table_before = dataset_table_text();
                },
            .command = [&](FaultPlan&) { command(CMD_SIMULATE); },
            .check =
                [&](const SeenStep& failed) {
                    EXPECT_EQ(saved, read_bytes(work("run.sim")));
                    EXPECT_EQ(table_before, dataset_table_text());
                    std::set<std::string> names;
                    for (const auto& [name, bytes] : work_files())
                        names.insert(name);
                    EXPECT_TRUE(std::includes(run_names.begin(), run_names.end(), names.begin(), names.end()))
                        << "a file beside the run's files";
                    if (failed.number > last_close && failed.file == work("run.dat")) {
                        // The spectra read back for the graph: a file that cannot be opened
                        // loads nothing and says nothing, as when the graph page loads it.
                        EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
                        EXPECT_EQ(loaded_spectra().loaded_nspec, 0);
                    } else if (failed.number > last_close) {
                        ASSERT_EQ(messages_.texts().size(), 1u);
                        EXPECT_NE(messages_.texts()[0].find(failed.file), std::string::npos);
                    } else {
                        expect_one_message_naming(messages_, failed.file, error);
                    }
                    expect_no_work_unit_open();
                },
            .watched = work_folder(),
            .error = error,
        });
    }
    arrange();
    command(CMD_SIMULATE);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_GT(read_bytes(work("run.dat")).size(), 100u);
}

} // namespace
} // namespace vantrel::shell::testing
