/*
 * Checks that next_tmp picks the first free temporary name for a base: the base plus ".tmp", then
 * "_01" to "_99". The result is padded to 260 characters, or comes back all blanks with a message
 * when no name can be given.
 */
#include "common/temp_names.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

namespace vantrel {
namespace {

class NextTmpTest : public ::testing::Test {
protected:
    std::string base() const { return folder.file("set"); }
    void make(const std::string& name) const { testing::write_bytes(folder.file(name), "x"); }

    testing::TempFolder folder;
    testing::ScriptedMessages messages;
};

TEST_F(NextTmpTest, TheBaseNameItselfWhenFree)
{
    // Trailing blanks on the base are ignored, and a free name raises no message.
    EXPECT_EQ(padded(base() + ".tmp", 260), next_tmp(base() + "    "));
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(NextTmpTest, TheFirstFreeNumberedName)
{
    make("set.tmp");
    make("set_01.tmp");
    make("set_03.tmp");
    // The gap at _02 is taken, even though _03 also exists.
    EXPECT_EQ(padded(base() + "_02.tmp", 260), next_tmp(base()));
}

TEST_F(NextTmpTest, AFolderOfThatNameIsNotFree)
{
    // A folder with that name counts as taken, just as a file does.
    std::filesystem::create_directory(folder.file("set.tmp"));
    EXPECT_EQ(padded(base() + "_01.tmp", 260), next_tmp(base()));
}

TEST_F(NextTmpTest, AllHundredTakenGivesBlanksAndAWarning)
{
    make("set.tmp");
    for (int i = 1; i <= 98; ++i)
        make("set_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".tmp");
    EXPECT_EQ(padded(base() + "_99.tmp", 260), next_tmp(base()));
    make("set_99.tmp");
    // With the plain name and _01 to _99 all taken, the 100 names are used up.
    EXPECT_EQ(std::string(260, ' '), next_tmp(base()));
    ASSERT_EQ(1u, messages.texts().size());
    EXPECT_EQ("You already have 100 temporary parameter files - clean up please", messages.texts()[0]);
}

TEST_F(NextTmpTest, ANameLongerThanANameFieldIsRefused)
{
    // The base is 256 characters, and with ".tmp" it comes to exactly 260.
    const std::string long_base = "/" + std::string(255, 'b');  // 256 + ".tmp" = 260 fits
    EXPECT_EQ(padded(long_base + ".tmp", 260), next_tmp(long_base));
    const std::string too_long = long_base + "b";
    // One more character gives 261, which is refused. The message names the full candidate,
    // including ".tmp".
    EXPECT_EQ(std::string(260, ' '), next_tmp(too_long));
    ASSERT_EQ(1u, messages.texts().size());
    EXPECT_EQ("File name longer than 260 characters:\r" + too_long + ".tmp", messages.texts()[0]);
}

} // namespace
} // namespace vantrel
