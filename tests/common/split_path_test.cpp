/*
 * Checks how a path is cut into drive, folder, name and extension, and how splitpath places those
 * parts into fixed-width fields. split_path_parts returns the four parts as plain strings.
 * splitpath writes them blank-padded, either into the caller's fields or into the shared
 * path_parts record, and returns the trimmed length of the folder as it was stored. A relative
 * name is first joined to the current folder, unless the joined name would pass 260 characters. A
 * name over 260 characters is refused with a message. The fixture clears path_parts and restores
 * the current folder around each test, because the tests change both.
 */
#include "common/split_path.h"

#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "support/case_names.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

namespace vantrel {
namespace {

// One expected split of a path, with each of the four parts given as plain text.
struct SplitExample {
    std::string path;
    std::string drive;
    std::string dir;
    std::string name;
    std::string ext;
};

void PrintTo(const SplitExample& example, std::ostream* os)
{
    *os << '"' << example.path << '"';
}

class SplitPathPartsTest : public ::testing::TestWithParam<SplitExample> {};

TEST_P(SplitPathPartsTest, SplitsIntoDriveFolderNameAndExtension)
{
    const SplitExample& example = GetParam();
    const PathSplit split = split_path_parts(example.path);
    EXPECT_EQ(example.drive, split.drive);
    EXPECT_EQ(example.dir, split.dir);
    EXPECT_EQ(example.name, split.name);
    EXPECT_EQ(example.ext, split.ext);
    // The parts are a cut of the trimmed path with nothing lost or added, so "a.b   " gives "a"
    // followed by ".b".
    EXPECT_EQ(std::string(trimmed(example.path)), split.drive + split.dir + split.name + split.ext);
}

// A drive is only a letter and a colon at the very start, so "1:\x" and "/a/b:c/" have none. The
// extension starts at the last point of the last component, so ".profile" is all extension and
// "file.tar.gz" keeps "file.tar" as its name.
INSTANTIATE_TEST_SUITE_P(Paths, SplitPathPartsTest,
    ::testing::Values(
        SplitExample{"C:\\data\\run1.sim", "C:", "\\data\\", "run1", ".sim"},
        SplitExample{"\\\\server\\share\\x.dat", "", "\\\\server\\share\\", "x", ".dat"},
        SplitExample{"C:\\dir\\file", "C:", "\\dir\\", "file", ""},
        // a point in a folder name is no extension
        SplitExample{"C:\\a.b\\c", "C:", "\\a.b\\", "c", ""},
        SplitExample{"/home/u/proj.v2/run", "", "/home/u/proj.v2/", "run", ""},
        SplitExample{"/home/u/proj.v2/run.sim", "", "/home/u/proj.v2/", "run", ".sim"},
        // a colon inside the path is no drive
        SplitExample{"/a/b:c/d.txt", "", "/a/b:c/", "d", ".txt"},
        SplitExample{"1:\\x", "", "1:\\", "x", ""},
        SplitExample{"C:run.sim", "C:", "", "run", ".sim"},
        SplitExample{"run.sim", "", "", "run", ".sim"},
        SplitExample{"mixed/sep\\file.tar.gz", "", "mixed/sep\\", "file.tar", ".gz"},
        SplitExample{"/home/u/.profile", "", "/home/u/", "", ".profile"},
        SplitExample{"folder/", "", "folder/", "", ""},
        SplitExample{"a.b   ", "", "", "a", ".b"},
        SplitExample{"", "", "", "", ""}),
    testing::PrintedCases{});

class SplitPathTest : public ::testing::Test {
protected:
    // path_parts is shared between tests, so it is cleared before each test and again after it.
    void SetUp() override
    {
        reset_path_parts();
        saved_folder_ = std::filesystem::current_path();
    }
    void TearDown() override
    {
        std::filesystem::current_path(saved_folder_);
        reset_path_parts();
    }

    testing::ScriptedMessages messages;
    std::filesystem::path saved_folder_;
};

TEST_F(SplitPathTest, ReturnsTheFolderLengthAndPadsEachField)
{
    // The '?' fill shows that every position of each field is written, with the tail filled by
    // blanks.
    std::string drive(10, '?');
    std::string dir(260, '?');
    std::string name(260, '?');
    std::string ext(10, '?');
    // The return is the folder length: "\x\" is 3 characters.
    EXPECT_EQ(3, splitpath("C:\\x\\y.dat", drive, dir, name, ext));
    EXPECT_EQ(padded("C:", 10), drive);
    EXPECT_EQ(padded("\\x\\", 260), dir);
    EXPECT_EQ(padded("y", 260), name);
    EXPECT_EQ(padded(".dat", 10), ext);
}

TEST_F(SplitPathTest, ShortFieldsAreCutLikeAnyFixedLengthText)
{
    std::string drive(1, ' ');
    std::string dir(4, ' ');
    std::string name(2, ' ');
    std::string ext(3, ' ');
    // The folder "/abc/def/" is cut to fit the 4-character field, and the return of 4 is the
    // length of what the field holds, not of the whole folder.
    EXPECT_EQ(4, splitpath("/abc/def/ghi.jkl", drive, dir, name, ext));
    EXPECT_EQ(" ", drive);
    EXPECT_EQ("/abc", dir);
    EXPECT_EQ("gh", name);
    EXPECT_EQ(".jk", ext);
}

TEST_F(SplitPathTest, RelativeNamesTakeTheCurrentFolder)
{
    testing::TempFolder folder;
    std::filesystem::current_path(folder.path());
    const std::string here = std::filesystem::current_path().string();

    const int length = splitpath("run.sim");
    EXPECT_EQ(padded(here + "/", 260), path_parts().path_dir);
    // The folder is the current folder plus one separator, so its length is here.size() + 1.
    EXPECT_EQ(static_cast<int>(here.size() + 1), length);
    EXPECT_EQ(padded("run", 260), path_parts().path_name);
    EXPECT_EQ(padded(".sim", 10), path_parts().path_ext);
    EXPECT_EQ(std::string(10, ' '), path_parts().path_drive);

    // "sub" does not exist, yet the ".." and "." parts are still folded away.
    splitpath("sub/../other/./x.dat");
    EXPECT_EQ(padded(here + "/other/", 260), path_parts().path_dir);

    // an empty path is the current folder itself
    splitpath("");
    // With an empty path, the last component of the current folder becomes the name.
    const PathSplit expected = split_path_parts(here);
    EXPECT_EQ(padded(expected.dir, 260), path_parts().path_dir);
    EXPECT_EQ(padded(expected.name, 260), path_parts().path_name);
}

TEST_F(SplitPathTest, AbsoluteAndWindowsNamesAreNotJoinedToTheCurrentFolder)
{
    // Trailing blanks are dropped and ".." is folded, while drive and server names come back
    // unchanged.
    EXPECT_EQ("/home/u/y.sim", absolute_path("/home/u/x/../y.sim  "));
    EXPECT_EQ("C:\\data\\run1.sim", absolute_path("C:\\data\\run1.sim"));
    EXPECT_EQ("\\\\server\\share\\x.dat", absolute_path("\\\\server\\share\\x.dat"));
}

TEST_F(SplitPathTest, SplitAsGivenKeepsARelativeName)
{
    // The name stays relative, so the folder is "sub/", which is 4 characters.
    EXPECT_EQ(4, split_path_as_given("sub/run.sim"));
    EXPECT_EQ(padded("sub/", 260), path_parts().path_dir);
    EXPECT_EQ(padded("run", 260), path_parts().path_name);
}

TEST_F(SplitPathTest, APathLongerThanANameFieldIsRefusedNotCut)
{
    // The name is 1 + 255 + 6 = 262 characters. The trailing blanks added in the next call are not
    // counted, as the message shows.
    const std::string too_long = "/" + std::string(255, 'd') + "/x.sim";  // 262 characters
    path_parts().path_name = padded("old", 260);
    EXPECT_EQ(-1, splitpath(too_long + "   "));
    // A refused path blanks every field, including the name that was set just before the call.
    EXPECT_EQ(std::string(260, ' '), path_parts().path_dir);
    EXPECT_EQ(std::string(260, ' '), path_parts().path_name);
    EXPECT_EQ(std::string(10, ' '), path_parts().path_ext);
    ASSERT_EQ(1u, messages.texts().size());
    EXPECT_EQ("File name longer than 260 characters:\r" + too_long, messages.texts()[0]);

    EXPECT_EQ(-1, split_path_as_given(too_long));
    EXPECT_EQ(2u, messages.texts().size());

    // 260 characters exactly fit
    const std::string fits = "/" + std::string(253, 'd') + "/x.sim";
    // The name is 1 + 253 + 6 = 260 characters, and its folder "/" + 253 + "/" is 255 characters.
    EXPECT_EQ(255, splitpath(fits));
    EXPECT_EQ(2u, messages.texts().size());
}

TEST_F(SplitPathTest, ARelativeNameInADeepFolderIsSplitAsGiven)
{
    testing::TempFolder folder;
    const auto deep = folder.path() / std::string(200, 'a') / std::string(100, 'b');
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);

    // The current folder plus 301 more characters already passes 260, so the relative name is
    // split unchanged. The folder stays empty, no message is shown and the call returns 0.
    EXPECT_EQ(0, splitpath("run.sim"));
    EXPECT_EQ(std::string(260, ' '), path_parts().path_dir);
    EXPECT_EQ(padded("run", 260), path_parts().path_name);
    EXPECT_EQ(padded(".sim", 10), path_parts().path_ext);
    EXPECT_TRUE(messages.texts().empty());
}

} // namespace
} // namespace vantrel
