// Whole-file replacement: a file of the temporary's name that the user keeps is left alone, and
// a copy takes the permissions of its source.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/replace_file.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

// A file already named target.tmp is neither overwritten nor removed. Exactly two entries remain
// afterwards, so no temporary file is left behind either; std::nullopt means success.
TEST(ReplaceFile, AFileOfTheTemporarysNameIsLeftAlone)
{
    TempFolder folder;
    const std::string target = folder.file("graph.emf");
    write_bytes(target, "old");
    write_bytes(target + ".tmp", "the user's own file");
    EXPECT_EQ(write_file_replacing(target, "new"), std::nullopt);
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_EQ(read_bytes(target + ".tmp"), "the user's own file");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
}

// The source is set to owner read-write and group read. The copy ends with the same permissions,
// and its CRLF bytes are unchanged.
TEST(ReplaceFile, ACopyTakesTheSourcesPermissions)
{
    TempFolder folder;
    const std::string source = folder.file("run.out");
    const std::string target = folder.file("copy.out");
    write_bytes(source, "report\r\n");
    write_bytes(target, "old");
    fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(copy_file_replacing(source, target), std::nullopt);
    EXPECT_EQ(read_bytes(target), "report\r\n");
    EXPECT_EQ(fs::status(target).permissions(), fs::status(source).permissions());
}

// A failure comes back as an optional reason text, here the system's message for the missing
// folder.
TEST(ReplaceFile, AMissingFolderIsNamedAsTheReason)
{
    TempFolder folder;
    const auto failure = write_file_replacing(folder.file("no/such/graph.emf"), "new");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "No such file or directory");
}

} // namespace
} // namespace vantrel::testing
