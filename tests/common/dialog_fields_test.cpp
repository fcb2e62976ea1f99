/*
 * Tests the routines that read and write numbers in dialog fields, with ScriptedFields holding
 * each field's text by number and ScriptedMessages catching warnings. A failed integer read
 * silently writes 0 into the field. A failed real read keeps the value and warns, and its _corr
 * form also rewrites the field with a restore value. ShownValues keeps the exact value behind a
 * field written through it, until that field is edited or written without it.
 */
#include "common/dialog_fields.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "support/case_names.h"
#include "support/scripted_fields.h"
#include "support/scripted_messages.h"

namespace vantrel {
namespace {

using testing::ScriptedFields;
using testing::ScriptedMessages;

constexpr int field = 1008;

struct IntegerCase {
    const char* typed;
    bool result;
    std::int32_t value;
    const char* shown;   // the field's text afterwards
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class GetInteger : public ::testing::TestWithParam<IntegerCase> {};

// The value starts at 77, so the cases show that a failed read sets 0 and that no case, failing or
// not, shows a message.
TEST_P(GetInteger, ReadsTheFieldOrFailsAndShowsZero)
{
    ScriptedMessages messages;
    ScriptedFields fields;
    fields.type(field, GetParam().typed);
    std::int32_t value = 77;
    EXPECT_EQ(dlggetivalue(fields, field, value), GetParam().result);
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(fields.text(field), GetParam().shown);
    EXPECT_TRUE(messages.shown().empty());
}

// Only the exact text True random reads as -1: other letter case or a leading blank fails. Reading
// stops at a comma, so 1,000 gives 1, while a point or letters after the digits fail. An empty
// field reads as 0 and succeeds.
INSTANTIATE_TEST_SUITE_P(
    Texts, GetInteger,
    ::testing::Values(IntegerCase{"True random", true, -1, "True random"},
                      IntegerCase{"true random", false, 0, "0"},
                      IntegerCase{" True random", false, 0, "0"},
                      IntegerCase{"   42   ", true, 42, "   42   "},
                      IntegerCase{"1,000", true, 1, "1,000"},
                      IntegerCase{"3.5", false, 0, "0"},
                      IntegerCase{"12abc", false, 0, "0"},
                      IntegerCase{"", true, 0, ""},
                      IntegerCase{"-2147483648", true, INT_MIN, "-2147483648"}),
    testing::PrintedCases{});

// With nothing typed the field cannot be read: the call returns false, keeps 77 and writes
// nothing, where text that does not read gets 0.
TEST(GetIntegerUnreadable, KeepsTheValue)
{
    ScriptedFields fields;
    std::int32_t value = 77;
    EXPECT_FALSE(dlggetivalue(fields, field, value));
    EXPECT_EQ(value, 77);
    EXPECT_EQ(fields.sets(), 0);
}

TEST(SetInteger, DigitsWithoutBlanks)
{
    ScriptedFields fields;
    for (const auto& [value, text] : {std::pair{0, "0"}, std::pair{12, "12"}, std::pair{-5, "-5"},
                                      std::pair{INT_MIN, "-2147483648"}, std::pair{INT_MAX, "2147483647"}}) {
        dlgsetivalue(fields, field, value);
        EXPECT_EQ(fields.text(field), text);
    }
}

// Leading blanks of the layout's result are dropped. 10.0 in (f6.4) needs seven characters,
// 10.0000, so the six-wide field fills with asterisks and the call still succeeds.
TEST(SetReal, WrittenWithTheLayoutWithoutBlanks)
{
    ScriptedFields fields;
    EXPECT_TRUE(dlgsetreal(fields, field, "(f10.3)", 1.5f));
    EXPECT_EQ(fields.text(field), "1.500");
    EXPECT_TRUE(dlgsetreal(fields, field, "(f6.4)", 10.0f));
    EXPECT_EQ(fields.text(field), "******");
    EXPECT_TRUE(dlgsetreal(fields, field, "(f10.1)", -1000000.0f));
    EXPECT_EQ(fields.text(field), "-1000000.0");
    EXPECT_TRUE(dlgsetreal8(fields, field, "(f11.4)", 0.02));
    EXPECT_EQ(fields.text(field), "0.0200");
}

// An unfinished layout, or one wider than a field's 20 characters, returns false and leaves the
// text.
TEST(SetReal, LayoutThatCannotBeAppliedLeavesTheField)
{
    ScriptedFields fields;
    fields.type(field, "before");
    EXPECT_FALSE(dlgsetreal(fields, field, "(f10.", 1.5f));
    EXPECT_FALSE(dlgsetreal8(fields, field, "(f30.3)", 1.5));
    EXPECT_EQ(fields.text(field), "before");
}

struct RealCase {
    const char* typed;
    bool result;
    double value;
};

void PrintTo(const RealCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class GetReal : public ::testing::TestWithParam<RealCase> {};

// Each case runs through both precisions. Only the first twenty columns are read, so 21 blanks
// before 99 read as 0. A failure keeps 7.0 and shows one warning.
TEST_P(GetReal, ReadsTheFirstTwentyColumnsOrWarns)
{
    for (const bool double_precision : {false, true}) {
        ScriptedMessages messages;
        ScriptedFields fields;
        fields.type(field, GetParam().typed);
        double value = 7.0;
        bool result = false;
        if (double_precision) {
            result = dlggetreal8(fields, field, value);
        } else {
            float single = 7.0f;
            result = dlggetreal(fields, field, single);
            value = single;
        }
        EXPECT_EQ(result, GetParam().result) << double_precision;
        EXPECT_DOUBLE_EQ(value, GetParam().value) << double_precision;
        EXPECT_EQ(fields.text(field), GetParam().typed) << "the field is never rewritten";
        if (GetParam().result) {
            EXPECT_TRUE(messages.shown().empty());
        } else {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].request.title, "Vantrel Message");
            // The warning quotes the typed text without its outer blanks; only failing cases, none
            // of them blank, reach this.
            const std::string quoted = std::string(GetParam().typed);
            const auto begin = quoted.find_first_not_of(' ');
            const auto end = quoted.find_last_not_of(' ');
            EXPECT_EQ(messages.texts()[0],
                      "Data syntax error reading: \"" + quoted.substr(begin, end - begin + 1) + "\"");
        }
    }
}

// A comma fails here, where the integer read took the digits before it.
INSTANTIATE_TEST_SUITE_P(Texts, GetReal,
                         ::testing::Values(RealCase{"12", true, 12.0}, RealCase{"2.5e1", true, 25.0},
                                           RealCase{"  0.25 ", true, 0.25}, RealCase{"", true, 0.0},
                                           RealCase{"-3.5", true, -3.5},
                                           RealCase{"                     99", true, 0.0},
                                           RealCase{"12abc", false, 7.0}, RealCase{"  1,5  ", false, 7.0},
                                           RealCase{"abc", false, 7.0}),
                         testing::PrintedCases{});

// An unreadable field fails without a warning, unlike typed text that does not read.
TEST(GetRealUnreadable, KeepsTheValueWithoutAWarning)
{
    ScriptedMessages messages;
    ScriptedFields fields;
    float value = 7.0f;
    EXPECT_FALSE(dlggetreal(fields, field, value));
    EXPECT_FALSE(dlggetreal_corr(fields, field, value, "(f10.3)", 1.0f));
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(messages.shown().empty());
}

// On bad text the value is kept while the field shows the restore value in the layout without
// blanks: 0.25 in (f10.3) gives 0.250. The warning quotes what was typed.
TEST(GetRealCorr, BadTextShowsTheRestoreValueThenWarnsWithWhatWasTyped)
{
    for (const char* typed : {"1,5", "12abc"}) {
        ScriptedMessages messages;
        ScriptedFields fields;
        fields.type(field, typed);
        float value = 7.0f;
        EXPECT_FALSE(dlggetreal_corr(fields, field, value, "(f10.3)", 0.25f));
        EXPECT_EQ(value, 7.0f);
        EXPECT_EQ(fields.text(field), "0.250");
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts()[0], std::string("Data syntax error reading: \"") + typed + "\"");

        double wide = 7.0;
        fields.type(field, typed);
        EXPECT_FALSE(dlggetreal8_corr(fields, field, wide, "(f10.5)", 2.0));
        EXPECT_EQ(wide, 7.0);
        EXPECT_EQ(fields.text(field), "2.00000");
    }
}

TEST(GetRealCorr, GoodTextIsTaken)
{
    ScriptedMessages messages;
    ScriptedFields fields;
    fields.type(field, " 35.5 ");
    float value = 7.0f;
    EXPECT_TRUE(dlggetreal_corr(fields, field, value, "(f10.3)", 0.25f));
    EXPECT_EQ(value, 35.5f);
    EXPECT_EQ(fields.text(field), " 35.5 ");
    EXPECT_TRUE(messages.shown().empty());
}

// The value behind a field lasts while the field shows the text written from it.
TEST(ShownValue, LastsWhileTheFieldShowsItsText)
{
    ScriptedFields fields;
    ShownValues shown;
    EXPECT_EQ(shown_value(fields, shown, field), std::nullopt) << "never written";
    ASSERT_TRUE(dlgsetreal(fields, shown, field, "(f10.4)", 0.00625));
    EXPECT_EQ(fields.text(field), "0.0063");
    EXPECT_EQ(shown_value(fields, shown, field), std::optional<double>(0.00625));
    fields.type(field, "0.0064");
    EXPECT_EQ(shown_value(fields, shown, field), std::nullopt);

    ASSERT_TRUE(dlgsetreal8(fields, shown, field, "(F10.4)", 123.456789));
    EXPECT_EQ(fields.text(field), "123.4568");
    EXPECT_EQ(shown_value(fields, shown, field), std::optional<double>(123.456789));
    // The failed write leaves both the field and the remembered value as they were.
    EXPECT_FALSE(dlgsetreal(fields, shown, field, "(f30.4)", 1.0)) << "wider than a field's 20 characters";
    EXPECT_EQ(shown_value(fields, shown, field), std::optional<double>(123.456789));
}

// An edit forgets the value behind the field, even one that leaves the text written: the user
// typed 0.0063 and means 0.0063. Code that writes another value's text forgets it too.
TEST(ShownValue, IsForgottenAtTheFirstEditWhateverTheTextBecomes)
{
    ScriptedFields fields;
    ShownValues shown;
    ASSERT_TRUE(dlgsetreal(fields, shown, field, "(f10.4)", 0.00625));
    fields.type(field, "0.0063");
    EXPECT_EQ(shown_value(fields, shown, field), std::nullopt) << "typed back to the text written";

    ASSERT_TRUE(dlgsetreal(fields, shown, field, "(f10.4)", 0.00625));
    ASSERT_TRUE(dlgsetreal(fields, field, "(f10.4)", 0.0063f));
    EXPECT_EQ(fields.text(field), "0.0063");
    EXPECT_EQ(shown_value(fields, shown, field), std::nullopt) << "written again without its value";

    ASSERT_TRUE(dlgsetreal(fields, shown, field, "(f10.4)", 0.00625));
    ASSERT_TRUE(dlgsetreal(fields, shown, field + 1, "(f10.4)", 1.0));
    fields.type(field + 1, "2");
    EXPECT_EQ(shown_value(fields, shown, field), std::optional<double>(0.00625)) << "another field edited";
}

} // namespace
} // namespace vantrel
