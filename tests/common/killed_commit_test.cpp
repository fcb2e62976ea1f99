// A set killed while its files take their places (a real set in a child process, killed at one
// step of its commit) is settled by the next set on its first file before that set opens
// anything: undone (each target its old file again, the new files gone, the appended ones cut
// back), or finished where nothing is left to undo or a file was written in place. Either way
// every file of the set is of one run, whatever the next set does, and nothing of the killed set
// is left; no file its plan names is taken over or removed as a leftover meanwhile.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/append_marker.h"
#include "common/file_modes.h"
#include "common/marker_text.h"
#include "common/recorded_file.h"
#include "common/file_units.h"
#include "common/staged_files.h"
#include "common/temporary_file.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/kill_at_step.h"
#include "support/processes.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t set_size = 3;
constexpr std::array<int, set_size> units{20, 21, 22};
const std::array<std::string, set_size> names{"a.dat", "a.qmc", "a.out"};
// What tells the files' records apart.
const std::array<std::string, set_size> letters{"a", "b", "c"};
using Contents = std::array<std::optional<std::string>, set_size>;   // none: no such file

// The killed set: what its files held before, how it writes them, where it is killed, and what
// the next set finds.
struct KilledSet {
    const char* name;
    Contents old;
    std::array<bool, set_size> append{};
    IoStep step = IoStep::rename;   // the kill comes just before the nth step of the kind that
    std::string file;               // its commit takes on a file whose name ends so
    int nth = 1;
    bool b_hard_linked = false;     // so that b is written in place
    bool cannot_swap = false;       // the file system cannot swap two files
    bool undone = true;             // the next set finds the old files, else the killed set's
};

void PrintTo(const KilledSet& c, std::ostream* os) { *os << c.name; }

// Writes each file of the set with the words given, at its end or anew.
int write_set(StagedFiles& set, const std::string& words, const std::array<bool, set_size>& append, const fs::path& in)
{
    for (std::size_t n = 0; n < set_size; ++n)
        if (const int status = set.open(units[n], (in / names[n]).string(), append[n]); status != 0)
            return status;
    for (std::size_t n = 0; n < set_size; ++n)
        if (const int status = write_record(units[n], words + " " + letters[n]); status != 0)
            return status;
    return 0;
}

// The set written with "killed" and killed at its step in a child process.
void kill_set(const KilledSet& killed, const fs::path& folder)
{
    const std::vector<int> codes = in_processes({[&] {
        StagedFiles set;
        if (write_set(set, "killed", killed.append, folder) != 0)
            return 1;
        const KillAtStep kill(killed.step, killed.file, killed.nth, killed.cannot_swap ? EINVAL : 0);
        set.commit();
        return 2;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
}

const Contents all_old{"old a\r\n", "old b\r\n", "old c\r\n"};
// The old files' mode, which a file of the set keeps whichever run it is of.
constexpr fs::perms old_mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

class AfterAKilledCommit : public ::testing::TestWithParam<KilledSet> {
public:
    void TearDown() override { reset_file_units(); }

    std::string file(std::size_t n) const { return folder.file(names[n]); }

    void arrange()
    {
        fs::remove_all(folder.path());
        fs::create_directories(folder.path() / "links");
        for (std::size_t n = 0; n < set_size; ++n) {
            if (GetParam().old[n]) {
                write_bytes(file(n), *GetParam().old[n]);
                fs::permissions(file(n), old_mode);
            }
        }
        if (GetParam().b_hard_linked)
            fs::create_hard_link(file(1), folder.file("links/a.qmc"));
    }

    // The set killed at its step in a child process.
    void kill_the_set() { kill_set(GetParam(), folder.path()); }

    // Each file's mode (in octal): the old file's, or what a plain create gives a new file there;
    // never the mode the new files had while they were written.
    std::map<std::string, std::string> modes() const
    {
        std::map<std::string, std::string> found;
        for (std::size_t n = 0; n < set_size; ++n)
            if (fs::exists(file(n)))
                found[names[n]] = octal(fs::status(file(n)).permissions());
        return found;
    }
    std::map<std::string, std::string> expected_modes() const
    {
        std::map<std::string, std::string> expected;
        const auto created = static_cast<fs::perms>(mode_of_a_new_file(folder.path().string()));
        for (std::size_t n = 0; n < set_size; ++n)
            if (fs::exists(file(n)))
                expected[names[n]] = octal(GetParam().old[n] ? old_mode : created);
        return expected;
    }
    static std::string octal(fs::perms mode)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mode));
        return text;
    }

    // What the folder holds once the set is of one run, and the next set has written on it
    // (appended or anew) or been put back.
    FolderFiles expected(bool append, bool committed) const
    {
        const KilledSet& killed = GetParam();
        FolderFiles files{{"links", "<folder>"}};
        for (std::size_t n = 0; n < set_size; ++n) {
            std::optional<std::string> bytes = killed.old[n];
            if (!killed.undone)
                bytes = (killed.append[n] ? bytes.value_or("") : "") + "killed " + letters[n] + "\r\n";
            if (committed)
                bytes = (append ? bytes.value_or("") : "") + "next " + letters[n] + "\r\n";
            if (bytes)
                files[names[n]] = *bytes;
        }
        if (killed.b_hard_linked)
            files["links/a.qmc"] = files.at("a.qmc");
        return files;
    }

    TempFolder folder;
};

TEST_P(AfterAKilledCommit, TheSetIsOfOneRunWhateverTheNextSetDoes)
{
    for (const bool append : {true, false}) {
        for (const bool committed : {true, false}) {
            SCOPED_TRACE(std::string(append ? "appended" : "written anew") + (committed ? ", committed" : ", put back"));
            arrange();
            kill_the_set();
            StagedFiles next;
            ASSERT_EQ(write_set(next, "next", {append, append, append}, folder.path()), 0);
            if (committed)
                ASSERT_EQ(next.commit(), 0);
            else
                ASSERT_EQ(next.discard(), "");
            EXPECT_EQ(folder_files(folder.path()), expected(append, committed));
            EXPECT_EQ(modes(), expected_modes());
        }
    }
}

const std::array<bool, set_size> appended{true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterAKilledCommit,
    ::testing::Values(
        KilledSet{.name = "ReplaceKilledAtTheRenameOfItsSecondFile", .old = all_old, .file = "/a.qmc"},
        KilledSet{.name = "FirstSetKilledAtTheRenameOfItsSecondFile", .old = {}, .file = "/a.qmc"},
        KilledSet{.name = "AppendWithANewFirstFileKilledAtTheRenameOfItsSecondFile",
                  .old = {std::nullopt, std::nullopt, "old c\r\n"},
                  .append = appended,
                  .file = "/a.qmc"},
        KilledSet{.name = "ReplaceKilledWhereTheFileSystemCannotSwap",
                  .old = all_old,
                  .file = "/a.qmc",
                  .cannot_swap = true},
        KilledSet{.name = "AppendKilledAsItsPlanWasWritten",
                  .old = {std::nullopt, std::nullopt, "old c\r\n"},
                  .append = appended,
                  .step = IoStep::write,
                  .file = "~vantrel.append"},
        KilledSet{.name = "KilledAfterItsLastRename",
                  .old = all_old,
                  .step = IoStep::sync,
                  .file = "/a.dat",
                  .undone = false},
        KilledSet{.name = "KilledAsItsSecondFileTakesItsPlaceWithAFileWrittenInPlace",
                  .old = all_old,
                  .step = IoStep::mode,
                  .file = "/a.out~vantrel.tmp",
                  .b_hard_linked = true,
                  .undone = false}),
    NamedCases{});

// Until the next set on the killed one has settled it, the old file a target had and the new
// file that was to take a target's place are neither removed nor taken over by any writer.
TEST(KilledCommit, TheFilesItsPlanNamesAreNotLeftovers)
{
    TempFolder folder;
    const std::string a = folder.file("a.dat");
    const std::string b = folder.file("a.qmc");
    write_bytes(a, "old a\r\n");
    write_bytes(b, "old b\r\n");
    const std::vector<int> codes = in_processes({[&] {
        StagedFiles set;
        if (set.open(units[0], a, false) != 0 || set.open(units[1], b, false) != 0 ||
            write_record(units[0], "killed a") != 0 || write_record(units[1], "killed b") != 0)
            return 1;
        const KillAtStep kill(IoStep::rename, "/a.qmc", 1);
        set.commit();
        return 2;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
    const FolderFiles killed = folder_files(folder.path());
    ASSERT_EQ(killed.at("a.dat~vantrel.tmp"), "old a\r\n");
    ASSERT_EQ(killed.at("a.qmc~vantrel.tmp"), "killed b\r\n");

    for (const std::string& target : {a, b}) {
        remove_leftovers(temporary_names_beside(target));
        TemporaryFile made;
        ASSERT_EQ(create_temporary_file(temporary_names_beside(target), made), 0);
        EXPECT_EQ(made.name, target + "~vantrel.1.tmp");
        ::close(made.descriptor);
        fs::remove(made.name);
    }
    EXPECT_EQ(folder_files(folder.path()), killed);

    // The next set on a puts both back before it writes.
    StagedFiles next;
    ASSERT_EQ(next.open(units[0], a, true), 0);
    EXPECT_EQ(next.discard(), "");
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.dat", "old a\r\n"}, {"a.qmc", "old b\r\n"}}));
}

// Another writer may put its own file in a target's place while the next set opens that target to
// lock it. The next set looks at the target only once it holds it: that file is neither the
// killed set's old one nor its new one, and it stays.
TEST(KilledCommit, AFilePutInATargetsPlaceAsTheNextSetLocksItStays)
{
    TempFolder folder;
    for (std::size_t n = 0; n < set_size; ++n)
        write_bytes(folder.file(names[n]), *all_old[n]);
    kill_set({.name = "", .old = all_old, .file = "/a.out"}, folder.path());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    FaultPlan plan;
    plan.before_lock_of("/a.qmc", [&] {
        write_bytes(folder.file("other"), "other b\r\n");
        fs::rename(folder.file("other"), folder.file("a.qmc"));
    });
    EXPECT_EQ(settle_killed_set(folder.file("a.dat")), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.dat", "old a\r\n"},
                                                        {"a.qmc", "other b\r\n"},
                                                        {"a.qmc~vantrel.tmp", "old b\r\n"},
                                                        {"a.out", "old c\r\n"}}));
}

// Another writer's new file, made at a name just before the first rename onto it.
class FileMadeBeforeRename final : public FaultHook {
public:
    FileMadeBeforeRename(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes))
    {
        set_fault_hook(this);
    }
    ~FileMadeBeforeRename() override { set_fault_hook(nullptr); }
    FileMadeBeforeRename(const FileMadeBeforeRename&) = delete;
    FileMadeBeforeRename& operator=(const FileMadeBeforeRename&) = delete;

    int io_fault(IoStep step, std::string_view file) override
    {
        if (step == IoStep::rename && file == name_ && !made_) {
            made_ = true;
            write_bytes(name_, bytes_);
        }
        return 0;
    }
    bool refuses_allocation(std::size_t) override { return false; }

private:
    std::string name_;
    std::string bytes_;
    bool made_ = false;
};

// A target that had no file when the next set looked is to have none when a file of the killed
// set takes its name: a file that another writer made there in between is never replaced.
TEST(KilledCommit, AFileMadeAtAFreeTargetJustBeforeItsRenameStays)
{
    TempFolder folder;
    fs::create_directories(folder.path() / "links");
    write_bytes(folder.file("a.out"), "old c\r\n");
    fs::create_hard_link(folder.file("a.out"), folder.file("links/a.out"));
    // c is written in place, so the commit killed at b's rename is finished.
    kill_set({.name = "", .old = {}, .file = "/a.qmc"}, folder.path());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_FALSE(fs::exists(folder.file("a.qmc")));

    const FileMadeBeforeRename other(folder.file("a.qmc"), "other b\r\n");
    EXPECT_EQ(settle_killed_set(folder.file("a.dat")), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.dat", "killed a\r\n"},
                                                        {"a.qmc", "other b\r\n"},
                                                        {"a.qmc~vantrel.tmp", "killed b\r\n"},
                                                        {"a.out", "killed c\r\n"},
                                                        {"links", "<folder>"},
                                                        {"links/a.out", "killed c\r\n"}}));
}

// Where the file system cannot swap two files, the old file moves aside before the new one takes
// its name: a commit killed between the two leaves the target without a file. When the new file
// has gone as well (removed by hand) and the commit is finished (here because a file of the set
// was written in place), the old file takes its name back rather than be removed.
TEST(KilledCommit, AnOldFileMovedAsideComesBackWhereItsNewFileHasGone)
{
    TempFolder folder;
    fs::create_directories(folder.path() / "links");
    for (std::size_t n = 0; n < set_size; ++n)
        write_bytes(folder.file(names[n]), *all_old[n]);
    fs::create_hard_link(folder.file("a.out"), folder.file("links/a.out"));
    kill_set({.name = "", .old = all_old, .file = "/a.qmc", .cannot_swap = true}, folder.path());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    fs::rename(folder.file("a.qmc"), folder.file("a.qmc~vantrel.1.tmp"));
    fs::remove(folder.file("a.qmc~vantrel.tmp"));

    EXPECT_EQ(settle_killed_set(folder.file("a.dat")), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.dat", "killed a\r\n"},
                                                        {"a.qmc", "old b\r\n"},
                                                        {"a.out", "killed c\r\n"},
                                                        {"links", "<folder>"},
                                                        {"links/a.out", "killed c\r\n"}}));
}

// The old set's files, written into the folder.
void write_old_set(const fs::path& folder)
{
    for (std::size_t n = 0; n < set_size; ++n)
        write_bytes(folder / names[n], *all_old[n]);
}

const FolderFiles old_set{{"a.dat", "old a\r\n"}, {"a.qmc", "old b\r\n"}, {"a.out", "old c\r\n"}};

// A Replace killed between its renames (a.dat new, a.qmc and a.out old), then its folder moved
// as a user may move it: the next set settles it where it is now, as it would have in its old
// place, and touches nothing anywhere else.
struct FolderMove {
    const char* name;
    bool copied;   // cp -a, else renamed
};

void PrintTo(const FolderMove& c, std::ostream* os) { *os << c.name; }

class AKilledSetWhoseFolderMoved : public ::testing::TestWithParam<FolderMove> {};

TEST_P(AKilledSetWhoseFolderMoved, SettlesWhereItIsNow)
{
    TempFolder root;
    const fs::path proj = root.path() / "proj";
    const fs::path moved = root.path() / "moved";
    fs::create_directories(proj);
    write_old_set(proj);
    kill_set({.name = "", .old = all_old, .file = "/a.qmc"}, proj);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const FolderFiles killed = folder_files(proj);
    ASSERT_EQ(killed.at("a.dat"), "killed a\r\n");
    ASSERT_EQ(killed.at("a.dat~vantrel.tmp"), "old a\r\n");
    if (GetParam().copied) {
        ASSERT_EQ(std::system(("cp -a '" + proj.string() + "' '" + moved.string() + "'").c_str()), 0);
    } else {
        fs::rename(proj, moved);
    }

    EXPECT_EQ(settle_killed_set((moved / "a.dat").string()), 0);
    EXPECT_EQ(folder_files(moved), old_set);
    if (GetParam().copied) {
        EXPECT_EQ(folder_files(proj), killed);
    }

    // And the next Append goes on from the old files, leaving nothing behind.
    StagedFiles next;
    ASSERT_EQ(write_set(next, "next", appended, moved), 0);
    ASSERT_EQ(next.commit(), 0);
    EXPECT_EQ(folder_files(moved), (FolderFiles{{"a.dat", "old a\r\nnext a\r\n"},
                                                {"a.qmc", "old b\r\nnext b\r\n"},
                                                {"a.out", "old c\r\nnext c\r\n"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AKilledSetWhoseFolderMoved,
                         ::testing::Values(FolderMove{"Renamed", false}, FolderMove{"CopiedWithCpA", true}),
                         NamedCases{});

// Two runs of one seed write the same spectra, and their files differ only near the top (the
// time of the run): a copied folder, whose files no inode tells apart, still tells the old
// files from the new by all their bytes, and puts the old ones back.
TEST(KilledCommit, ACopiedSetWhoseRunsDifferOnlyNearTheTopIsUndone)
{
    TempFolder root;
    const fs::path proj = root.path() / "proj";
    const fs::path copy = root.path() / "copy";
    fs::create_directories(proj);
    const std::string spectra(6000, '7');
    FolderFiles old_files;
    for (std::size_t n = 0; n < set_size; ++n) {
        old_files[names[n]] = "run at 10:00 " + letters[n] + "\r\n" + spectra + "\r\n";
        write_bytes(proj / names[n], old_files[names[n]]);
    }
    const std::vector<int> codes = in_processes({[&] {
        StagedFiles set;
        for (std::size_t n = 0; n < set_size; ++n)
            if (set.open(units[n], (proj / names[n]).string(), false) != 0 ||
                write_record(units[n], "run at 10:01 " + letters[n]) != 0 || write_record(units[n], spectra) != 0)
                return 1;
        const KillAtStep kill(IoStep::rename, "/a.qmc", 1);
        set.commit();
        return 2;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
    ASSERT_EQ(read_bytes(proj / "a.dat"), "run at 10:01 a\r\n" + spectra + "\r\n");
    ASSERT_EQ(std::system(("cp -a '" + proj.string() + "' '" + copy.string() + "'").c_str()), 0);

    EXPECT_EQ(settle_killed_set((copy / "a.dat").string()), 0);
    EXPECT_EQ(folder_files(copy), old_files);
}

// A killed set's marker moved into another folder whose files have the set's names: neither
// folder's files are touched, and the marker, which finds no file of its set there, stays to say so.
TEST(KilledCommit, AMarkerMovedIntoAnotherFolderTouchesNeither)
{
    TempFolder root;
    const fs::path proj = root.path() / "proj";
    const fs::path other = root.path() / "other";
    fs::create_directories(proj);
    fs::create_directories(other);
    write_old_set(proj);
    kill_set({.name = "", .old = all_old, .file = "/a.qmc"}, proj);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (std::size_t n = 0; n < set_size; ++n)
        write_bytes(other / names[n], "another project's " + letters[n] + "\r\n");
    fs::rename(proj / "a.dat~vantrel.append", other / "a.dat~vantrel.append");
    const FolderFiles proj_files = folder_files(proj);
    const FolderFiles other_files = folder_files(other);

    EXPECT_EQ(settle_killed_set((other / "a.dat").string()), ios_error::unsettled_set);
    EXPECT_EQ(folder_files(proj), proj_files);
    EXPECT_EQ(folder_files(other), other_files);
}

// A marker of the user's own, made by hand, whose plan names files that are not its set's: a file
// beside it under another name, a temporary name no writer forms, a file in another folder. Each
// is passed over, and the files stay as they are.
struct HandMadePlan {
    const char* name;
    std::string target;
    std::string temporary;
};

void PrintTo(const HandMadePlan& c, std::ostream* os) { *os << c.name; }

class AHandMadePlan : public ::testing::TestWithParam<HandMadePlan> {};

TEST_P(AHandMadePlan, TouchesOnlyTheSetsOwnFiles)
{
    TempFolder root;
    const fs::path proj = root.path() / "proj";
    fs::create_directories(proj);
    fs::create_directories(root.path() / "elsewhere");
    write_bytes(proj / "a.dat", "old a\r\n");
    for (const fs::path& folder : {proj, root.path() / "elsewhere"}) {
        write_bytes(folder / "thesis.txt", "the thesis\r\n");
        write_bytes(folder / "notes.txt", "the notes\r\n");
    }
    const auto recorded = [](const fs::path& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        const RecordedFile found = recorded_file(fd);
        ::close(fd);
        return found;
    };
    const fs::path marker = proj / "a.dat~vantrel.append";
    write_bytes(marker, "");
    ::chmod(marker.c_str(), 0600);
    const int fd = ::open(marker.c_str(), O_RDONLY | O_CLOEXEC);
    const MarkerIdentity made = marker_identity(fd);
    ::close(fd);
    // As a commit killed after the new file took the target's place: the old one would go.
    const fs::path& folder = GetParam().target.starts_with("../") ? root.path() / "elsewhere" : proj;
    const CommitPlan plan{{{GetParam().target, GetParam().temporary, recorded(folder / "thesis.txt"),
                            recorded(folder / "notes.txt")}},
                          0};
    write_bytes(marker, marker_header({made.inode, made.birth, "a.dat"}) + plan_text(plan));
    const FolderFiles before = folder_files(root.path());

    EXPECT_EQ(settle_killed_set((proj / "a.dat").string()), 0);
    FolderFiles expected = before;
    expected.erase("proj/a.dat~vantrel.append");
    EXPECT_EQ(folder_files(root.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AHandMadePlan,
    ::testing::Values(HandMadePlan{"AnotherNameBesideIt", "thesis.txt", "notes.txt"},
                      HandMadePlan{"ASetNameWithATemporaryNoWriterForms", "a.qmc", "notes.txt"},
                      HandMadePlan{"AFileInAnotherFolder", "../elsewhere/thesis.txt", "../elsewhere/notes.txt"}),
    NamedCases{});

// An ext4 image mounted on a loop device, which can be mounted again on another one: the same
// files, the same inodes, another device number, as a USB disk that comes back after a power loss.
class LoopMount {
public:
    explicit LoopMount(const fs::path& root) : image_(root / "disk.img"), mount_(root / "disk")
    {
        fs::create_directories(mount_);
        ok_ = run("truncate -s 16M '" + image_.string() + "' && mkfs.ext4 -q -F '" + image_.string() + "'") && mount();
    }
    ~LoopMount()
    {
        unmount();
        for (const std::string& device : devices_)
            run("losetup -d " + device);
    }
    LoopMount(const LoopMount&) = delete;
    LoopMount& operator=(const LoopMount&) = delete;

    bool ok() const { return ok_; }
    const fs::path& path() const { return mount_; }
    // Unmounted, and mounted again on a new loop device; the old one stays taken, so that the new
    // one is another.
    bool mount_again() { return unmount() && mount(); }

private:
    static bool run(const std::string& command, bool quiet = true)
    {
        return std::system((quiet ? command + " >/dev/null 2>&1" : command).c_str()) == 0;
    }
    bool mount()
    {
        const std::string listed = (image_.parent_path() / "device").string();
        if (!run("losetup -f --show '" + image_.string() + "' 2>/dev/null > '" + listed + "' && test -s '" + listed + "'", false))
            return false;
        std::string device = read_bytes(listed);
        device.erase(device.find_last_not_of("\n") + 1);
        devices_.push_back(device);
        mounted_ = run("mount " + device + " '" + mount_.string() + "'");
        return mounted_;
    }
    bool unmount()
    {
        if (mounted_ && run("umount '" + mount_.string() + "'"))
            mounted_ = false;
        return !mounted_;
    }

    fs::path image_;
    fs::path mount_;
    std::vector<std::string> devices_;
    bool mounted_ = false;
    bool ok_ = false;
};

std::uint64_t device_of(const fs::path& file)
{
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_dev;
}

// A Replace killed between its renames on a disk that is mounted again, on another device, before
// the next set: that set finds the files by what they are and puts the old ones back. A set that
// knew its files by their device called the commit settled and lost the old spectrum file.
TEST(KilledCommit, ASetOnADiskMountedAgainOnAnotherDeviceIsUndone)
{
    TempFolder root;
    LoopMount disk(root.path());
    if (!disk.ok())
        GTEST_SKIP() << "no ext4 image can be mounted on a loop device here (root, losetup and mount are needed)";
    write_old_set(disk.path());
    kill_set({.name = "", .old = all_old, .file = "/a.qmc"}, disk.path());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::uint64_t device = device_of(disk.path() / "a.dat");
    ASSERT_TRUE(disk.mount_again());
    ASSERT_NE(device_of(disk.path() / "a.dat"), device);

    EXPECT_EQ(settle_killed_set((disk.path() / "a.dat").string()), 0);
    FolderFiles files = folder_files(disk.path());
    files.erase("lost+found");
    EXPECT_EQ(files, old_set);
}

} // namespace
} // namespace vantrel::testing
