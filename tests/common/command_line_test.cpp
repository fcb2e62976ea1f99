/*
 * Checks that getcline copies the argument at an index, as set_command_line installed it, into a
 * fixed-length text padded with blanks, and that it returns false with an all-blank text when the
 * index has no argument or the argument does not fit. SetUp installs the same three arguments
 * before each test and TearDown resets them, so no test sees another's command line.
 */
#include "common/command_line.h"

#include <string>

#include <gtest/gtest.h>

#include "support/scripted_messages.h"

namespace vantrel {
namespace {

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* argv[] = {"/opt/vantrel/vantrel", "examples/run.sim", "a-rather-long-argument"};
        set_command_line(3, argv);
    }
    void TearDown() override { reset_command_line(); }

    testing::ScriptedMessages messages;
};

TEST_F(CommandLineTest, ArgumentsAreBlankPaddedToTheText)
{
    std::string text(30, '?');
    EXPECT_TRUE(getcline(0, text));
    EXPECT_EQ("/opt/vantrel/vantrel          ", text);
    EXPECT_TRUE(getcline(1, text));
    EXPECT_EQ("examples/run.sim              ", text);
}

TEST_F(CommandLineTest, MissingArgumentsGiveBlanks)
{
    for (int n : {3, -1, 99}) {
        std::string text(10, '?');
        EXPECT_FALSE(getcline(n, text));
        EXPECT_EQ(std::string(10, ' '), text);
    }
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(CommandLineTest, AnArgumentLongerThanTheTextIsRefusedNotCut)
{
    std::string text(10, '?');
    EXPECT_FALSE(getcline(2, text));
    EXPECT_EQ(std::string(10, ' '), text);
    ASSERT_EQ(1u, messages.texts().size());
    // The limit quoted in the message is the text's length, 10.
    EXPECT_EQ("Command-line argument longer than 10 characters:\ra-rather-long-argument", messages.texts()[0]);
}

} // namespace
} // namespace vantrel
