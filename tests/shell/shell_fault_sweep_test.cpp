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
#include "common/messages.h"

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
            << "\nnext spectra " << page().get_text(1017).value_or("?") << "\npage " << tab_state().idcurpage << " graph " << tab_state().lgraphpage << "\nspectrum file "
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

// A run and the files it finds: which of the four exist before it, and the answer to the
// question (none when there is no spectrum file to ask about).
struct RunScenario {
    const char* name;
    std::string stem;                 // the run's files: stem.dat, .out, .qmc, .sbc
    std::set<std::string> existing;   // of the work folder's files, before the run
    int answer = 0;                   // append_answer, 0 when nothing is asked
    // What the user has set up around the existing files: nothing, a second name of each in
    // links/ (so that they are written in place), or each a link into real/.
    enum class Around { nothing, hard_links, symlinks } around = Around::nothing;
};

const std::string run_question = "Spectrum file already exist - Append, Replace, New file or Cancel";
const std::vector<std::string> run_extensions{".dat", ".out", ".qmc", ".sbc"};
// What the name of a temporary file beside a target adds to the target's name.
const std::string temporary_mark = "~vantrel";

// A run writes its four files so that a failing step leaves every one of them as it was before
// (a missing one missing), no temporary file and no file open, says so once naming the file and
// the reason, and changes nothing the user sees; the next run succeeds. Only the reading back
// of a run that has succeeded comes after its files are in place.
TEST_F(ShellFaultSweepTest, Simulate)
{
    FixedClock clock{LocalTime{2026, 12, 15, 11, 0, 0, 0}};
    const auto start = [&] {
        fresh_start();
        type(1327, "16");
        type(1010, "4");
        type(1207, "50");
        type(1008, "1");
        files_.answer(work("run.sim"));
        command(CMD_SAVE_AS);
        messages_.clear();
    };
    // What a run writes into a folder without run files, and a second run appended to it: the
    // files the user has before each run below.
    start();
    command(CMD_SIMULATE);
    std::map<std::string, std::string> first_run;
    for (const std::string& extension : run_extensions)
        first_run[extension] = read_bytes(work("run" + extension));
    ASSERT_EQ(messages_.texts(), std::vector<std::string>{});

    const auto all_of = [](const std::string& stem) {
        std::set<std::string> names{"run.dat"};
        for (const std::string& extension : run_extensions)
            names.insert(stem + extension);
        return names;
    };
    const std::vector<RunScenario> scenarios{
        {"FirstRun", "run", {}, 0},
        {"ReplaceAll", "run", all_of("run"), append_answer::replace},
        {"ReplaceSpectraOnly", "run", {"run.dat"}, append_answer::replace},
        {"AppendAll", "run", all_of("run"), append_answer::append},
        {"AppendSpectraOnly", "run", {"run.dat"}, append_answer::append},
        {"NewFileOverFour", "new", all_of("new"), append_answer::new_file},
        {"NewFileMissing", "new", {"run.dat"}, append_answer::new_file},
        {"ReplaceHardLinked", "run", all_of("run"), append_answer::replace, RunScenario::Around::hard_links},
        {"AppendHardLinked", "run", all_of("run"), append_answer::append, RunScenario::Around::hard_links},
        {"ReplaceThroughLinks", "run", all_of("run"), append_answer::replace, RunScenario::Around::symlinks},
    };
    for (const RunScenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        const std::string stem = work(scenario.stem);
        // The program as the user left it; restarted only after a run that has succeeded.
        bool started = false;
        std::string state_before;
        const auto arrange = [&] {
            if (!started) {
                start();
                state_before = state_text();
                started = true;
            }
            for (const auto& [name, bytes] : work_files())
                if (name != "run.sim")
                    std::filesystem::remove_all(work(name));
            for (const std::string& name : scenario.existing) {
                const std::string& bytes = first_run.at(name.substr(name.rfind('.')));
                switch (scenario.around) {
                case RunScenario::Around::nothing:
                    write_bytes(work(name), bytes);
                    break;
                case RunScenario::Around::hard_links:
                    write_bytes(work(name), bytes);
                    std::filesystem::create_directories(work("links"));
                    std::filesystem::create_hard_link(work(name), work("links/" + name));
                    break;
                case RunScenario::Around::symlinks:
                    std::filesystem::create_directories(work("real"));
                    write_bytes(work("real/" + name), bytes);
                    std::filesystem::create_symlink("real/" + name, work(name));
                    break;
                }
            }
            messages_.clear();
        };
        const auto run = [&] {
            if (scenario.answer != 0)
                messages_.answer(scenario.answer);
            if (scenario.answer == append_answer::new_file)
                files_.answer(stem + ".dat");
            command(CMD_SIMULATE);
            started = started && state_text() == state_before;
        };
        // The messages after the question.
        const auto boxes = [&] {
            std::vector<std::string> texts = messages_.texts();
            if (scenario.answer != 0) {
                EXPECT_FALSE(texts.empty() || texts.front() != run_question) << scenario.name;
                if (!texts.empty())
                    texts.erase(texts.begin());
            }
            return texts;
        };

        arrange();
        run();
        ASSERT_EQ(boxes(), std::vector<std::string>{});
        const FolderFiles written = work_files();
        // The steps that read back the files of a run that has succeeded: after the last that puts
        // a file, or a folder's new names, on the disk.
        int last_placing = 0;
        {
            arrange();
            FaultPlan plan;
            plan.watch_files_containing(work_folder());
            run();
            for (const SeenStep& step : plan.steps())
                if (step.step == IoStep::rename || step.step == IoStep::close || step.step == IoStep::sync)
                    last_placing = step.number;
        }

        for (const int error : errors) {
            SCOPED_TRACE(error == ENOSPC ? "disk full" : "I/O error");
            FolderFiles before;
            sweep_io_faults({
                .arrange =
                    [&] {
                        arrange();
                        before = work_files();
                    },
                .command = [&](FaultPlan&) { run(); },
                .check =
                    [&](const SeenStep& failed) {
                        expect_no_work_unit_open();
                        const std::vector<std::string> shown = boxes();
                        if (failed.number > last_placing) {
                            // The run has succeeded; its spectra or report cannot be read back.
                            // A spectrum file that is there and cannot be opened loads nothing
                            // and says why, as when the graph page loads it.
                            EXPECT_EQ(written, work_files());
                            ASSERT_EQ(shown.size(), 1u);
                            EXPECT_NE(shown[0].find(failed.file), std::string::npos) << shown[0];
                            if (failed.file == stem + ".dat") {
                                EXPECT_NE(shown[0].find(ios_reason(error)), std::string::npos) << shown[0];
                                EXPECT_EQ(loaded_spectra().loaded_nspec, 0);
                            }
                            return;
                        }
                        EXPECT_EQ(before, work_files());
                        EXPECT_EQ(state_before, state_text());
                        // The message names the run's file, not the temporary file beside it.
                        // A link is named as the user named it. The marker beside the spectrum
                        // file grows as each appended file opens: that file is named.
                        std::string target = failed.file;
                        const bool marker = target.ends_with(temporary_mark + ".append");
                        target.resize(std::min(target.size(), target.find(temporary_mark)));
                        if (marker)
                            target = stem + ".";
                        if (const auto real = target.find("/real/"); real != std::string::npos)
                            target.erase(real, 5);
                        ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
                        EXPECT_NE(shown[0].find(target), std::string::npos) << shown[0];
                        EXPECT_EQ(shown[0].find(temporary_mark), std::string::npos) << shown[0];
                        EXPECT_NE(shown[0].find(ios_reason(error)), std::string::npos) << shown[0];
                    },
                .watched = work_folder(),
                .error = error,
            });
        }
        // The next run writes what the first one did.
        arrange();
        run();
        EXPECT_EQ(boxes(), std::vector<std::string>{});
        EXPECT_EQ(written, work_files());
    }
}

} // namespace
} // namespace vantrel::shell::testing
