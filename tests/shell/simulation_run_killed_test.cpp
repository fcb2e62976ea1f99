// A run that is killed half-way through an Append (a real run in a child process, killed once a
// part of its spectra is on the disk) leaves spectra torn in the middle; the next run on the same
// files undoes that before it writes, whatever the user answers then, and leaves nothing of it.
// So does a run killed between the renames of its commit: the files are of one run afterwards.

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/fault_injection.h"
#include "common/messages.h"
#include "shell/simulation_run_fixture.h"
#include "support/case_names.h"
#include "support/fault_sweep.h"
#include "support/kill_at_step.h"
#include "support/processes.h"

namespace vantrel::testing {
namespace {

using shell::SimulationOutcome;

// A run's folder, and a way to give it back the files it held at some moment.
class KilledRunTest : public SimulationRunTest {
public:
    void put_back(const FolderFiles& files)
    {
        for (const auto& [name, bytes] : folder_files(folder.path()))
            std::filesystem::remove(folder.file(name));
        for (const auto& [name, bytes] : files)
            write_bytes(folder.file(name), bytes);
    }
};

struct NextAnswer {
    const char* name;
    int answer;
};

void PrintTo(const NextAnswer& c, std::ostream* os) { *os << c.name; }

class AfterAKilledAppendRun : public KilledRunTest, public ::testing::WithParamInterface<NextAnswer> {
public:
    AfterAKilledAppendRun()
    {
        // Long enough spectra that the spectrum file is written in pieces before its end.
        CurrentDataset long_spectra = small_dataset(3);
        long_spectra.nchan = 20000;
        add_dataset(long_spectra);
        EXPECT_EQ(simulate(), SimulationOutcome::completed);
        before = folder_files(folder.path());
        messages.answer(append_answer::append);
        EXPECT_EQ(simulate(), SimulationOutcome::completed);
        appended = folder_files(folder.path());
        put_back(before);
        messages.clear();
    }

    FolderFiles before;     // the files of a first run
    FolderFiles appended;   // and after an Append onto them
};

TEST_P(AfterAKilledAppendRun, TheNextRunStartsFromTheFilesAsTheyWere)
{
    const std::vector<int> codes = in_processes({[&] {
        // At the second flush of the spectrum file's buffer.
        const KillAtStep kill(IoStep::flush, spectrum_path, 2);
        messages.answer(append_answer::append);
        simulate();
        return 0;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
    const std::string torn = read_bytes(spectrum_path);
    const std::string& old_spectra = before.at("run.dat");
    ASSERT_GT(torn.size(), old_spectra.size());
    EXPECT_EQ(torn.substr(0, old_spectra.size()), old_spectra);
    EXPECT_TRUE(std::filesystem::exists(folder.file("run.dat~vantrel.append")));

    messages.answer(GetParam().answer);
    EXPECT_EQ(simulate(), SimulationOutcome::completed);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Spectrum file already exist - Append, Replace, New file or Cancel"});
    EXPECT_EQ(folder_files(folder.path()), GetParam().answer == append_answer::append ? appended : before);
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterAKilledAppendRun,
                         ::testing::Values(NextAnswer{"Append", append_answer::append},
                                           NextAnswer{"Replace", append_answer::replace}),
                         NamedCases{});

// A run killed as its files take their places, and the answer the next run gets.
struct KilledCommitRun {
    const char* name;
    std::set<std::string> missing;   // of the four files of a first run, before the killed run
    int answer;                      // the killed run's; 0 where nothing is asked
    std::string killed_at;           // the kill comes just before this file's rename
    int next_answer;
};

// Answers the question about the spectrum file, where there is one to answer.
void answer_if_asked(ScriptedMessages& messages, int answer)
{
    if (answer != 0)
        messages.answer(answer);
}

void PrintTo(const KilledCommitRun& c, std::ostream* os) { *os << c.name; }

class AfterARunKilledInItsCommit : public KilledRunTest, public ::testing::WithParamInterface<KilledCommitRun> {
public:
    AfterARunKilledInItsCommit()
    {
        add_dataset(small_dataset(2));
        EXPECT_EQ(simulate(), SimulationOutcome::completed);
        before = folder_files(folder.path());
        for (const std::string& name : GetParam().missing)
            before.erase(name);
        // What the next run writes onto the files as they were before the killed run.
        put_back(before);
        answer_if_asked(messages, GetParam().next_answer);
        EXPECT_EQ(simulate(), SimulationOutcome::completed);
        after_next = folder_files(folder.path());
        put_back(before);
        messages.clear();
    }

    FolderFiles before;
    FolderFiles after_next;
};

TEST_P(AfterARunKilledInItsCommit, TheNextRunFindsTheFilesOfOneRun)
{
    const std::vector<int> codes = in_processes({[&] {
        // Other spectra than the runs before and after it write.
        current_dataset().ix = 54321;
        answer_if_asked(messages, GetParam().answer);
        const KillAtStep kill(IoStep::rename, "/" + GetParam().killed_at, 1);
        simulate();
        return 0;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
    ASSERT_NE(folder_files(folder.path()), before) << "the killed run was to have put a file in place";

    // The question is asked of the files as the killed run found them: a first run leaves none.
    answer_if_asked(messages, GetParam().next_answer);
    EXPECT_EQ(simulate(), SimulationOutcome::completed);
    std::vector<std::string> asked;
    if (GetParam().next_answer != 0)
        asked.emplace_back("Spectrum file already exist - Append, Replace, New file or Cancel");
    EXPECT_EQ(messages.texts(), asked);
    EXPECT_EQ(folder_files(folder.path()), after_next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterARunKilledInItsCommit,
    ::testing::Values(
        KilledCommitRun{"ReplaceThenAppend", {}, append_answer::replace, "run.qmc", append_answer::append},
        KilledCommitRun{"ReplaceThenReplace", {}, append_answer::replace, "run.qmc", append_answer::replace},
        KilledCommitRun{"AppendWithNewControlFilesThenAppend", {"run.qmc", "run.sbc"}, append_answer::append,
                        "run.sbc", append_answer::append},
        KilledCommitRun{"AppendWithNewControlFilesThenReplace", {"run.qmc", "run.sbc"}, append_answer::append,
                        "run.sbc", append_answer::replace},
        KilledCommitRun{"FirstRunThenTheNext", {"run.dat", "run.out", "run.qmc", "run.sbc"}, 0, "run.qmc", 0}),
    NamedCases{});

// A run killed between its renames whose files have changed since (the control file still to
// take its place edited by hand, its new file removed) cannot be set right. F5 says so once,
// naming the spectrum file and the marker, and asks nothing about the mixed files and writes
// nothing, however often it is pressed; once the user removes the marker, F5 runs again.
TEST_F(KilledRunTest, ARunThatCannotBeSetRightIsNamedAndNothingIsWritten)
{
    add_dataset(small_dataset(2));
    EXPECT_EQ(simulate(), SimulationOutcome::completed);
    const std::vector<int> codes = in_processes({[&] {
        current_dataset().ix = 54321;
        messages.answer(append_answer::replace);
        const KillAtStep kill(IoStep::rename, "/run.qmc", 1);
        simulate();
        return 0;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
    write_bytes(folder.file("run.qmc"), "edited by hand\r\n");
    std::filesystem::remove(folder.file("run.qmc~vantrel.tmp"));
    const FolderFiles stuck = folder_files(folder.path());
    const std::string marker = spectrum_path + "~vantrel.append";
    ASSERT_TRUE(stuck.contains("run.dat~vantrel.append"));

    const std::string said = "A run on " + spectrum_path +
                             " was killed and its files could not be set right: its files are not as the killed run "
                             "left them\rNothing was written. Make the folder writable and run again; or check the "
                             "files, remove " +
                             marker + " and run again.";
    for (int press = 0; press < 2; ++press) {
        messages.clear();
        EXPECT_EQ(simulate(), SimulationOutcome::not_started);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{said});
        EXPECT_EQ(folder_files(folder.path()), stuck);
    }

    std::filesystem::remove(marker);
    messages.clear();
    messages.answer(append_answer::replace);
    EXPECT_EQ(simulate(), SimulationOutcome::completed);
}

} // namespace
} // namespace vantrel::testing
