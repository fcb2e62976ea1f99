// Temporary files and append markers are the user's alone while they are written, whatever the
// umask; a written file takes the mode it is to have (its target's, or what a plain create gives
// a new file in its folder, a default ACL included) before its name shows it.

#include "common/file_modes.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "common/fault_injection.h"
#include "common/file_units.h"
#include "common/replace_file.h"
#include "common/staged_files.h"
#include "support/access_acls.h"
#include "support/case_names.h"
#include "support/fault_sweep.h"
#include "support/kill_at_step.h"
#include "support/processes.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr int unit = 20;

// The process's umask, set for the life of the object.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t previous_;
};

std::optional<mode_t> mode_of(const std::string& file)
{
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_mode & 07777;
}

// What a plain create gives a new file in the folder: the mode of one made so.
mode_t mode_of_a_plain_create(const std::string& folder)
{
    const std::string probe = folder + "/plain-create-probe";
    ::close(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    const mode_t mode = mode_of(probe).value_or(0);
    fs::remove(probe);
    return mode;
}

// The mode the temporary file has when the writer is about to rename it onto its target.
class ModeAtTheRename final : public FaultHook {
public:
    explicit ModeAtTheRename(std::string temporary) : temporary_(std::move(temporary)) { set_fault_hook(this); }
    ~ModeAtTheRename() override { set_fault_hook(nullptr); }
    ModeAtTheRename(const ModeAtTheRename&) = delete;
    ModeAtTheRename& operator=(const ModeAtTheRename&) = delete;

    int io_fault(IoStep step, std::string_view) override
    {
        if (step == IoStep::rename) {
            seen = mode_of(temporary_);
            acl_seen = access_acl(temporary_);
        }
        return 0;
    }
    bool refuses_allocation(std::size_t) override { return false; }

    std::optional<mode_t> seen;
    std::vector<std::string> acl_seen;

private:
    std::string temporary_;
};

enum class Way { replace, new_file, append, over_a_leftover };

struct Writing {
    const char* name;
    Way way;
    mode_t umask;
};

void PrintTo(const Writing& c, std::ostream* os) { *os << c.name; }

class AFileBeingWritten : public ::testing::TestWithParam<Writing> {
protected:
    void TearDown() override { reset_file_units(); }

    TempFolder folder;
    const std::string target = folder.file("run.dat");
    const std::string temporary = target + "~vantrel.tmp";
    const std::string marker = target + "~vantrel.append";
};

TEST_P(AFileBeingWritten, IsTheUsersAloneUntilItTakesItsPlaceWithItsMode)
{
    const Writing& writing = GetParam();
    const Umask mask(writing.umask);
    constexpr mode_t targets_mode = 0646;
    if (writing.way != Way::new_file) {
        write_bytes(target, "old\r\n");
        ASSERT_EQ(::chmod(target.c_str(), targets_mode), 0);
    }
    if (writing.way == Way::over_a_leftover) {
        write_bytes(temporary, "what a killed run wrote\r\n");
        ASSERT_EQ(::chmod(temporary.c_str(), 0644), 0);
    }
    const mode_t expected = writing.way == Way::new_file ? mode_of_a_plain_create(folder.path()) : targets_mode;

    const bool append = writing.way == Way::append;
    ModeAtTheRename hook(temporary);
    StagedFiles files;
    ASSERT_EQ(files.open(unit, target, append), 0);
    ASSERT_EQ(write_record(unit, "new"), 0);
    EXPECT_EQ(mode_of(append ? marker : temporary), std::optional<mode_t>(private_file_mode));
    ASSERT_EQ(files.commit(), 0);

    EXPECT_EQ(read_bytes(target), append ? "old\r\nnew\r\n" : "new\r\n");
    EXPECT_EQ(mode_of(target), std::optional<mode_t>(expected));
    if (!append) {
        EXPECT_EQ(hook.seen, std::optional<mode_t>(expected)) << "the mode at the rename";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AFileBeingWritten,
                         ::testing::Values(Writing{"ReplaceUnderUmask000", Way::replace, 0},
                                           Writing{"ReplaceUnderUmask022", Way::replace, 022},
                                           Writing{"NewFileUnderUmask000", Way::new_file, 0},
                                           Writing{"NewFileUnderUmask002", Way::new_file, 002},
                                           Writing{"NewFileUnderUmask077", Way::new_file, 077},
                                           Writing{"AppendUnderUmask000", Way::append, 0},
                                           Writing{"ALeftoverTakenOver", Way::over_a_leftover, 022}),
                         NamedCases{});

// A POSIX ACL in its stored form: a version, then entries of tag, permissions and id.
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id = 0xffffffff;
};

std::string acl_bytes(const std::vector<AclEntry>& entries)
{
    std::string bytes{'\x02', '\0', '\0', '\0'};
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int k = 0; k < size; ++k)
            bytes += static_cast<char>(value >> (8 * k) & 0xff);
    };
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

std::string access_acl_of(const std::string& file)
{
    std::string bytes(4096, '\0');
    const ssize_t size = ::getxattr(file.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
    bytes.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return bytes;
}

// In a folder with a default ACL a plain create takes the new file's modes from the ACL, not
// from the umask, and the entries of other users and groups too: a new file gets all of that.
TEST(ANewFileInAFolderWithADefaultAcl, GetsWhatAPlainCreateGives)
{
    TempFolder folder;
    const std::string lab = folder.file("lab");
    fs::create_directory(lab);
    constexpr std::uint16_t user_obj = 0x01, group_obj = 0x04, group = 0x08, mask = 0x10, other = 0x20;
    const std::string acl = acl_bytes({{user_obj, 7}, {group_obj, 5}, {group, 7, 1}, {mask, 7}, {other, 5}});
    if (::setxattr(lab.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the file system keeps no ACLs here";
    const Umask umask(077);
    const std::string target = lab + "/run.dat";
    ASSERT_EQ(write_file_replacing(target, "new\r\n"), std::nullopt);
    const std::string probe = lab + "/probe";
    ::close(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    EXPECT_EQ(mode_of(target), mode_of(probe));
    EXPECT_EQ(access_acl_of(target), access_acl_of(probe));
}

// An ACL with another user's entry, whose mask lets that user write, and the same in numbers.
constexpr const char* shared_acl = "u::rw-,u:65534:rw-,g::r--,m::rw-,o::---";
const std::vector<std::string> shared_acl_entries{"user::rw-", "user:65534:rw-", "group::r--", "mask::rw-",
                                                  "other::---"};

// Each writer that replaces a file gives the new file the old one's ACL whole before its name
// shows it. A copy takes its source's mode, which then sets the owner's, the mask's and the
// others' bits of the ACL it keeps.
struct AclWriter {
    const char* name;
    std::function<void(const std::string& target, const std::string& source)> write;
    std::vector<std::string> expected;
};

void PrintTo(const AclWriter& c, std::ostream* os) { *os << c.name; }

class AReplacedFile : public ::testing::TestWithParam<AclWriter> {
protected:
    void SetUp() override
    {
        if (!keeps_acls(folder.path().string()))
            GTEST_SKIP() << "the file system of " << folder.path() << " keeps no ACLs";
    }
    void TearDown() override { reset_file_units(); }

    TempFolder folder;
};

TEST_P(AReplacedFile, KeepsItsAccessAclWhole)
{
    const std::string target = folder.file("run.dat");
    const std::string source = folder.file("source.out");
    write_bytes(target, "old\r\n");
    write_bytes(source, "new\r\n");
    ASSERT_EQ(::chmod(source.c_str(), 0640), 0);
    ASSERT_TRUE(set_access_acl(target, shared_acl));
    ModeAtTheRename hook(target + "~vantrel.tmp");

    GetParam().write(target, source);

    EXPECT_EQ(read_bytes(target), "new\r\n");
    EXPECT_EQ(access_acl(target), GetParam().expected);
    EXPECT_EQ(hook.acl_seen, GetParam().expected) << "the ACL at the rename";
    EXPECT_EQ(folder_files(folder.path()).size(), 2u) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Writers, AReplacedFile,
    ::testing::Values(AclWriter{"StagedFiles",
                                [](const std::string& target, const std::string&) {
                                    StagedFiles files;
                                    ASSERT_EQ(files.open(unit, target, false), 0);
                                    ASSERT_EQ(write_record(unit, "new"), 0);
                                    ASSERT_EQ(files.commit(), 0);
                                },
                                shared_acl_entries},
                      AclWriter{"WriteFileReplacing",
                                [](const std::string& target, const std::string&) {
                                    ASSERT_EQ(write_file_replacing(target, "new\r\n"), std::nullopt);
                                },
                                shared_acl_entries},
                      AclWriter{"ACopyWithItsSourcesMode",
                                [](const std::string& target, const std::string& source) {
                                    ASSERT_EQ(copy_file_replacing(source, target), std::nullopt);
                                },
                                {"user::rw-", "user:65534:rw-", "group::r--", "mask::r--", "other::---"}}),
    NamedCases{});

// A set killed as its last file was about to take its place, after another was written in place,
// is finished by the next set: the file that had not taken its place yet gets the old one's ACL,
// as it would have then.
TEST(AKilledCommitFinished, GivesTheFileLeftToPlaceTheOldOnesAcl)
{
    TempFolder folder;
    if (!keeps_acls(folder.path().string()))
        GTEST_SKIP() << "the file system of " << folder.path() << " keeps no ACLs";
    const std::string first = folder.file("a.dat");
    const std::string linked = folder.file("a.qmc");
    const std::string last = folder.file("a.out");
    for (const std::string& name : {first, linked, last})
        write_bytes(name, "old\r\n");
    fs::create_hard_link(linked, folder.file("b-link.qmc"));
    ASSERT_TRUE(set_access_acl(last, shared_acl));
    const std::array<std::string, 3> targets{first, linked, last};
    const auto write_set = [&](StagedFiles& set, const char* words) {
        for (std::size_t n = 0; n < targets.size(); ++n)
            if (set.open(unit + static_cast<int>(n), targets[n], false) != 0 ||
                write_record(unit + static_cast<int>(n), words) != 0)
                return false;
        return true;
    };
    const std::vector<int> codes = in_processes({[&] {
        StagedFiles set;
        if (!write_set(set, "killed"))
            return 1;
        const KillAtStep kill(IoStep::mode, "/a.out~vantrel.tmp", 1);
        set.commit();
        return 2;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});

    StagedFiles next;
    ASSERT_TRUE(write_set(next, "next"));
    ASSERT_EQ(next.discard(), "");

    EXPECT_EQ(read_bytes(last), "killed\r\n");
    EXPECT_EQ(access_acl(last), shared_acl_entries);
}

} // namespace
} // namespace vantrel::testing
