// A run onto files the user has set up: links, hard links, other owners, a folder that may not be
// written, a 260-character name. The run writes what it always writes and keeps the set-up. Names
// the program's temporary files would take are left alone when they are not the program's, and
// taken over when a killed run left them. A file another copy is writing, or a pipe, is refused
// with its name and nothing changes.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "shell/simulation_run_fixture.h"
#include "simulation/run_files.h"
#include "support/access_acls.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/other_users.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using shell::SimulationOutcome;

const std::string question = "Spectrum file already exist - Append, Replace, New file or Cancel";
const char* const run_names[] = {"run.dat", "run.out", "run.qmc", "run.sbc"};
constexpr uid_t other_user = 65534;

struct stat status_of(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

// A run has written the four files; they now hold what the user had before the next run.
class RunTargets : public SimulationRunTest {
public:
    RunTargets()
    {
        add_dataset(small_dataset(2));
        EXPECT_EQ(simulate(), SimulationOutcome::completed);
        expected = run_files_written();
        for (const char* name : run_names)
            write_bytes(folder.file(name), std::string("the user's ") + name + "\r\n");
        messages.clear();
        calls.clear();
    }

    // The run the user starts with Replace writes what the first run wrote.
    void replace_and_expect_the_first_run()
    {
        messages.answer(append_answer::replace);
        EXPECT_EQ(simulate(), SimulationOutcome::completed);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{question});
        expect_same_run(run_files_written(), expected);
    }

    RunBytes expected;
};

// What the user set up around the files, and what must hold of it after the run.
struct SetUp {
    const char* name;
    std::function<void(RunTargets&)> arrange;
    std::function<void(RunTargets&)> check;
};

void PrintTo(const SetUp& c, std::ostream* os) { *os << c.name; }

class AroundTheRunFiles : public RunTargets, public ::testing::WithParamInterface<SetUp> {};

TEST_P(AroundTheRunFiles, StayAsTheUserSetThemUp)
{
    GetParam().arrange(*this);
    replace_and_expect_the_first_run();
    GetParam().check(*this);
    for (const auto& [name, bytes] : folder_files(folder.path()))
        EXPECT_EQ(name.find("~vantrel"), std::string::npos) << name;
}

// Files with an ACL keep it whole through Replace: another user's entry, the mask and each
// entry's bits. Of a file with an ACL the mode's group bits are the mask, so that a new file given
// only the old one's mode would let its owning group write and would drop the other user's entry.
TEST_F(RunTargets, ReplaceKeepsEachFilesAccessAcl)
{
    if (!keeps_acls(folder.path().string()))
        GTEST_SKIP() << "the file system of " << folder.path() << " keeps no ACLs";
    const std::string acl = "u::rw-,u:65534:rw-,g::r--,m::rw-,o::---";
    for (const char* name : run_names)
        ASSERT_TRUE(set_access_acl(folder.file(name), acl)) << name;
    const std::vector<std::string> set_up = access_acl(spectrum_path);
    ASSERT_EQ(set_up, (std::vector<std::string>{"user::rw-", "user:65534:rw-", "group::r--", "mask::rw-", "other::---"}));

    replace_and_expect_the_first_run();

    for (const char* name : run_names) {
        EXPECT_EQ(access_acl(folder.file(name)), set_up) << name;
        EXPECT_EQ(status_of(folder.file(name)).st_mode & 07777, 0660u) << name;
    }
}

// The folder refuses new files: as root, who may write anywhere, the refusal of the spectrum
// file's is injected (the test below refuses each file's in turn).
std::optional<FaultPlan> refused_new_files;

INSTANTIATE_TEST_SUITE_P(
    Cases, AroundTheRunFiles,
    ::testing::Values(
        SetUp{"SymlinkedSpectrumFile",
              [](RunTargets& t) {
                  fs::create_directory(t.folder.file("real"));
                  fs::rename(t.spectrum_path, t.folder.file("real/run.dat"));
                  fs::create_symlink("real/run.dat", t.spectrum_path);
              },
              [](RunTargets& t) {
                  EXPECT_TRUE(fs::is_symlink(t.spectrum_path));
                  EXPECT_EQ(read_bytes(t.folder.file("real/run.dat")), t.expected.spectrum);
              }},
        SetUp{"HardLinkedReport",
              [](RunTargets& t) { fs::create_hard_link(t.report_path, t.folder.file("kept.out")); },
              [](RunTargets& t) {
                  EXPECT_EQ(status_of(t.report_path).st_nlink, 2u);
                  EXPECT_EQ(read_bytes(t.folder.file("kept.out")), t.expected.report);
              }},
        SetUp{"ForeignOwnedControlFile",
              [](RunTargets& t) {
                  const std::string file = t.folder.file("run.qmc");
                  ::chmod(file.c_str(), 0664);
                  if (::geteuid() == 0) {
                      ASSERT_EQ(::chown(file.c_str(), other_user, other_user), 0);
                  }
              },
              [](RunTargets& t) {
                  const struct stat info = status_of(t.folder.file("run.qmc"));
                  EXPECT_EQ(info.st_mode & 07777, 0664u);
                  if (::geteuid() == 0) {
                      EXPECT_EQ(info.st_uid, other_user);
                  }
              }},
        SetUp{"FolderThatCannotBeWritten",
              [](RunTargets& t) {
                  if (::geteuid() != 0) {
                      ::chmod(t.folder.path().c_str(), 0555);
                      return;
                  }
                  refused_new_files.emplace();
                  refused_new_files->watch_files_containing("~vantrel");
                  refused_new_files->fail_step(1, EACCES);
              },
              [](RunTargets& t) {
                  ::chmod(t.folder.path().c_str(), 0755);
                  refused_new_files.reset();
              }}),
    [](const ::testing::TestParamInfo<SetUp>& info) { return std::string(info.param.name); });

// The fault plan fails one step, so the run is made once per file with that file's temporary
// file refused.
TEST_F(RunTargets, EachFileOfAFolderThatCannotBeWrittenIsWrittenInPlace)
{
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        FaultPlan plan;
        plan.watch_files_containing("~vantrel");
        plan.fail_step(step, EACCES);
        messages.clear();
        replace_and_expect_the_first_run();
        EXPECT_TRUE(plan.struck());
    }
}

TEST_F(RunTargets, WithoutRoomForAKeptCopyTheRunIsRefusedBeforeAnythingIsWritten)
{
    fs::create_hard_link(spectrum_path, folder.file("kept.dat"));
    const FolderFiles before = folder_files(folder.path());
    const int windows_before = progress_window.opened();
    const std::string old_folder = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", folder.file("no such folder").c_str(), 1);
    messages.answer(append_answer::replace);

    EXPECT_EQ(simulate(), SimulationOutcome::failed);

    if (old_folder.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", old_folder.c_str(), 1);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{question, "Unable to open " + spectrum_path + "\r" +
                                                                       ios_reason(ios_error::no_kept_copy)}));
    EXPECT_EQ(folder_files(folder.path()), before);
    EXPECT_EQ(progress_window.opened(), windows_before);
}

// A link where the temporary file would go, and another user's file of that name, are passed
// over; the program's own temporary files that a killed run left are taken over.
TEST_F(RunTargets, TemporaryNamesTakenByTheUserAreLeftAndLeftoversAreTakenOver)
{
    write_bytes(folder.file("notes.txt"), "the user's notes");
    fs::create_symlink("notes.txt", folder.file("run.dat~vantrel.tmp"));
    const std::string foreign = folder.file("run.out~vantrel.tmp");
    write_bytes(foreign, "another user's file");
    const bool foreign_owned = ::geteuid() == 0 && ::chown(foreign.c_str(), other_user, other_user) == 0;
    write_bytes(folder.file("run.qmc~vantrel.tmp"), "left by a killed run");
    write_bytes(folder.file("run.sbc~vantrel.tmp"), "");

    replace_and_expect_the_first_run();

    EXPECT_EQ(read_bytes(folder.file("notes.txt")), "the user's notes");
    EXPECT_TRUE(fs::is_symlink(folder.file("run.dat~vantrel.tmp")));
    if (foreign_owned) {
        EXPECT_EQ(read_bytes(foreign), "another user's file");
    }
    EXPECT_FALSE(fs::exists(folder.file("run.qmc~vantrel.tmp")));
    EXPECT_FALSE(fs::exists(folder.file("run.sbc~vantrel.tmp")));
}

// A run file and the answer the run is started with.
struct FileAndAnswer {
    const char* name;
    const char* file;
    int answer;
};

void PrintTo(const FileAndAnswer& c, std::ostream* os) { *os << c.name; }

// Another copy of the program holds a run file (as its run does while it writes): the run names
// the file and changes nothing, whichever way it would write.
class AFileAnotherCopyIsWriting : public RunTargets, public ::testing::WithParamInterface<FileAndAnswer> {};

TEST_P(AFileAnotherCopyIsWriting, IsNamedAndNothingChanges)
{
    const std::string held = folder.file(GetParam().file);
    const int other_copy = ::open(held.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other_copy, 0);
    ASSERT_EQ(::flock(other_copy, LOCK_EX | LOCK_NB), 0);
    const FolderFiles before = folder_files(folder.path());
    const int windows_before = progress_window.opened();
    messages.answer(GetParam().answer);

    EXPECT_EQ(simulate(), SimulationOutcome::failed);
    ::close(other_copy);

    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{question, "Unable to open " + held + "\ranother copy of Vantrel is writing this file"}));
    EXPECT_EQ(folder_files(folder.path()), before);
    EXPECT_EQ(progress_window.opened(), windows_before);
}

INSTANTIATE_TEST_SUITE_P(Cases, AFileAnotherCopyIsWriting,
                         ::testing::Values(FileAndAnswer{"AppendToTheSpectrumFile", "run.dat", append_answer::append},
                                           FileAndAnswer{"ReplaceTheSpectrumFile", "run.dat", append_answer::replace},
                                           FileAndAnswer{"AppendToTheReport", "run.out", append_answer::append},
                                           FileAndAnswer{"ReplaceAControlFile", "run.sbc", append_answer::replace}),
                         [](const ::testing::TestParamInfo<FileAndAnswer>& info) { return std::string(info.param.name); });

// A run of another copy onto files that do not exist yet holds its temporary files.
TEST_F(RunTargets, ANewFileAnotherCopyIsWritingIsNamed)
{
    for (const char* name : run_names)
        fs::remove(folder.file(name));
    const int other_copy = ::open(folder.file("run.qmc~vantrel.tmp").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other_copy, 0);
    ASSERT_EQ(::flock(other_copy, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(simulate(), SimulationOutcome::failed);
    ::close(other_copy);

    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Unable to open " + folder.file("run.qmc") +
                                                         "\ranother copy of Vantrel is writing this file"});
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"run.qmc~vantrel.tmp", ""}}));
}

// A pipe in a run file's place would block the program for ever when opened for writing.
TEST_F(RunTargets, APipeIsRefusedByName)
{
    for (const bool append : {true, false}) {
        SCOPED_TRACE(append ? "append" : "replace");
        fs::remove(folder.file("run.qmc"));
        ASSERT_EQ(::mkfifo(folder.file("run.qmc").c_str(), 0644), 0);
        const FolderFiles before = folder_files(folder.path());
        messages.clear();
        messages.answer(append ? append_answer::append : append_answer::replace);

        EXPECT_EQ(simulate(), SimulationOutcome::failed);

        EXPECT_EQ(messages.texts(), (std::vector<std::string>{question, "Unable to open " + folder.file("run.qmc") +
                                                                           "\rthis is a pipe or device, not a file"}));
        EXPECT_EQ(folder_files(folder.path()), before);
    }
}

// Another user's link in place of a run file, in a folder every user may write (the daemon's,
// here): the run is refused by the file's name before anything is written, and the file the link
// leads to, one of the user's own, keeps its bytes.
class AnotherUsersLinkInASharedFolder : public RunTargets, public ::testing::WithParamInterface<FileAndAnswer> {};

TEST_P(AnotherUsersLinkInASharedFolder, IsRefusedByNameAndItsTargetKept)
{
    if (!can_change_users())
        GTEST_SKIP() << "only root can make links of other users";
    make_shared_folder(folder.path().string(), daemon_user);
    const std::string precious = scratch.file("precious.txt");
    write_bytes(precious, "the user's own precious notes\r\n");
    const std::string planted = folder.file(GetParam().file);
    fs::remove(planted);
    make_link_of(nobody, precious, planted);
    const FolderFiles before = folder_files(folder.path());
    const int windows_before = progress_window.opened();
    messages.answer(GetParam().answer);

    EXPECT_EQ(simulate(), SimulationOutcome::failed);

    EXPECT_EQ(messages.texts(), (std::vector<std::string>{question, "Unable to open " + planted + "\r" +
                                                                       "it is a link that another user made in a shared folder"}));
    EXPECT_EQ(read_bytes(precious), "the user's own precious notes\r\n");
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(folder_files(folder.path()), before);
    EXPECT_EQ(progress_window.opened(), windows_before);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnotherUsersLinkInASharedFolder,
                         ::testing::Values(FileAndAnswer{"ReplaceTheSpectrumFile", "run.dat", append_answer::replace},
                                           FileAndAnswer{"AppendToTheSpectrumFile", "run.dat", append_answer::append},
                                           FileAndAnswer{"ReplaceTheReport", "run.out", append_answer::replace},
                                           FileAndAnswer{"ReplaceTheQuillmeraneFile", "run.qmc", append_answer::replace},
                                           FileAndAnswer{"AppendToTheSambrevolindeFile", "run.sbc", append_answer::append}),
                         NamedCases{});

// The run files are a colleague's (the daemon's, mode 666) in a folder every user may write, and
// the user who runs is nobody: the sticky bit lets no new file of nobody's take their places, so
// they are written in place and stay the colleague's.
class AColleaguesRunFiles : public RunTargets, public ::testing::WithParamInterface<bool> {};

TEST_P(AColleaguesRunFiles, AreWrittenInPlaceAndKeepTheirOwnerAndMode)
{
    if (!can_change_users())
        GTEST_SKIP() << "only root can act as another user";
    const bool append = GetParam();
    make_shared_folder(folder.path().string(), ::geteuid());
    const FolderFiles before = folder_files(folder.path());
    for (const char* name : run_names)
        give_file_to(daemon_user, folder.file(name), 0666);
    messages.answer(append ? append_answer::append : append_answer::replace);

    SimulationOutcome outcome = SimulationOutcome::failed;
    {
        const ActingOnFilesAs user(nobody);
        outcome = simulate();
    }

    EXPECT_EQ(outcome, SimulationOutcome::completed);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{question});
    if (!append)
        expect_same_run(run_files_written(), expected);
    for (const char* name : run_names) {
        SCOPED_TRACE(name);
        const std::string file = folder.file(name);
        const std::string old_bytes = before.at(name);
        const std::string bytes = read_bytes(file);
        if (append) {
            EXPECT_GT(bytes.size(), old_bytes.size());
            EXPECT_EQ(bytes.substr(0, old_bytes.size()), old_bytes);
        }
        const struct stat info = status_of(file);
        EXPECT_EQ(info.st_uid, daemon_user);
        EXPECT_EQ(info.st_mode & 07777, 0666u);
    }
    for (const auto& [name, bytes] : folder_files(folder.path()))
        EXPECT_EQ(name.find("~vantrel"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Ways, AColleaguesRunFiles, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Append" : "Replace");
                         });

// The longest name a name field holds, its report made absolute as long.
TEST_F(RunTargets, ANameOf260CharactersIsReplaced)
{
    std::string stem = folder.file("");
    stem += std::string(max_name_length - stem.size() - 4, 'n');
    const std::string spectrum = stem + ".dat";
    ASSERT_EQ(spectrum.size(), max_name_length);
    assign_fixed(run_files().spectrum_file, spectrum);
    EXPECT_EQ(simulate(), SimulationOutcome::completed);
    const RunBytes first = files_of(spectrum);
    EXPECT_FALSE(first.spectrum.empty());

    messages.answer(append_answer::replace);
    EXPECT_EQ(simulate(), SimulationOutcome::completed);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{question});
    expect_same_run(files_of(spectrum), first);
}

} // namespace
} // namespace vantrel::testing
