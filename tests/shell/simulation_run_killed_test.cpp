// A run that is killed half-way through an Append (a real run in a child process, killed once a
// part of its spectra is on the disk) leaves spectra torn in the middle; the next run on the same
// files undoes that before it writes, whatever the user answers then, and leaves nothing of it.

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/fault_injection.h"
#include "common/messages.h"
#include "shell/simulation_run_fixture.h"
#include "support/case_names.h"
#include "support/fault_sweep.h"
#include "support/processes.h"

namespace vantrel::testing {
namespace {

using shell::SimulationOutcome;

// Ends the process as a kill would, at the nth flush of the file's buffer to the disk.
class KillAtFlush final : public FaultHook {
public:
    KillAtFlush(std::string file, int nth) : file_(std::move(file)), nth_(nth) { set_fault_hook(this); }
    ~KillAtFlush() override { set_fault_hook(nullptr); }
    KillAtFlush(const KillAtFlush&) = delete;
    KillAtFlush& operator=(const KillAtFlush&) = delete;
    int io_fault(IoStep step, std::string_view file) override
    {
        if (step == IoStep::flush && file == file_ && ++seen_ == nth_)
            ::raise(SIGKILL);
        return 0;
    }
    bool refuses_allocation(std::size_t) override { return false; }

private:
    std::string file_;
    int nth_;
    int seen_ = 0;
};

struct NextAnswer {
    const char* name;
    int answer;
};

void PrintTo(const NextAnswer& c, std::ostream* os) { *os << c.name; }

class AfterAKilledAppendRun : public SimulationRunTest, public ::testing::WithParamInterface<NextAnswer> {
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

    void put_back(const FolderFiles& files)
    {
        for (const auto& [name, bytes] : folder_files(folder.path()))
            std::filesystem::remove(folder.file(name));
        for (const auto& [name, bytes] : files)
            write_bytes(folder.file(name), bytes);
    }

    FolderFiles before;     // the files of a first run
    FolderFiles appended;   // and after an Append onto them
};

TEST_P(AfterAKilledAppendRun, TheNextRunStartsFromTheFilesAsTheyWere)
{
    const std::vector<int> codes = in_processes({[&] {
        const KillAtFlush kill(spectrum_path, 2);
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

} // namespace
} // namespace vantrel::testing
