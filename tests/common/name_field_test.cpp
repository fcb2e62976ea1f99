/*
 * Checks assign_name_field, which stores a name in a 260-character blank-padded field and returns
 * true if the name, without trailing blanks, has at most 260 characters. A longer name returns
 * false, leaves the field as it was and shows one message that names it.
 */
#include "common/name_field.h"

#include <string>

#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "support/scripted_messages.h"

namespace vantrel {
namespace {

TEST(NameFieldTest, ANameThatFitsIsBlankPaddedToTheField)
{
    testing::ScriptedMessages messages;
    std::string field(260, ' ');
    const std::string name = "/" + std::string(259, 'n');  // 260 characters exactly
    EXPECT_TRUE(assign_name_field(field, name + "   "));
    EXPECT_EQ(name, field);
    EXPECT_TRUE(assign_name_field(field, "/data/run.dat"));
    EXPECT_EQ(padded("/data/run.dat", 260), field);
    EXPECT_TRUE(messages.texts().empty());
}

TEST(NameFieldTest, ALongerNameIsRefusedAndTheFieldKept)
{
    testing::ScriptedMessages messages;
    std::string field = padded("/data/run.dat", 260);
    const std::string name = "/" + std::string(260, 'n');
    // 261 characters: one over the limit.
    EXPECT_FALSE(assign_name_field(field, name));
    EXPECT_EQ(padded("/data/run.dat", 260), field);
    ASSERT_EQ(1u, messages.texts().size());
    EXPECT_EQ("File name longer than 260 characters:\r" + name, messages.texts()[0]);
}

} // namespace
} // namespace vantrel
