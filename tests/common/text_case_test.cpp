/*
 * Checks that caps and lowcase change only the ASCII letters A to Z and a to z in place. Also
 * checks the fixed-text helpers: trimming trailing blanks, padding or cutting to a width, and
 * assigning into a field of set length.
 */
#include "common/text_case.h"

#include <string>

#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "support/case_names.h"

namespace vantrel {
namespace {

struct CaseExample {
    std::string text;
    std::string caps;
    std::string lowcase;
};

void PrintTo(const CaseExample& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class TextCaseTest : public ::testing::TestWithParam<CaseExample> {};

// '@', '[', '`' and '{' sit right next to the letter ranges and must stay as they are. Tabs and
// bytes of 128 and above are also left alone.
TEST_P(TextCaseTest, ConvertsOnlyTheUnaccentedLetters)
{
    std::string upper = GetParam().text;
    caps(upper);
    EXPECT_EQ(GetParam().caps, upper);
    std::string lower = GetParam().text;
    lowcase(lower);
    EXPECT_EQ(GetParam().lowcase, lower);
}

INSTANTIATE_TEST_SUITE_P(Examples, TextCaseTest,
    ::testing::Values(
        CaseExample{"run1.sim  ", "RUN1.SIM  ", "run1.sim  "},
        CaseExample{"Mixed Case [x] z{", "MIXED CASE [X] Z{", "mixed case [x] z{"},
        CaseExample{"    ", "    ", "    "},
        CaseExample{"", "", ""},
        // bytes of 128 and above (here UTF-8 for "é" and Latin-1 "\xE9") stay as they are
        CaseExample{"caf\xC3\xA9 \xE9\xC9", "CAF\xC3\xA9 \xE9\xC9", "caf\xC3\xA9 \xE9\xC9"},
        CaseExample{"@[`{AZaz", "@[`{AZAZ", "@[`{azaz"},
        CaseExample{"Ab\tCD ", "AB\tCD ", "ab\tcd "}),
    testing::PrintedCases{});

TEST(FixedTextTest, TrimPadAndAssign)
{
    EXPECT_EQ("a b", trimmed("a b   "));
    EXPECT_EQ("", trimmed("   "));
    EXPECT_EQ(" x", trimmed(" x"));
    // Only the blank counts as trailing space, so a tab stays.
    EXPECT_EQ("x\t", trimmed("x\t "));  // only the blank is trimmed
    EXPECT_EQ(3u, len_trim("abc  "));
    EXPECT_EQ("ab   ", padded("ab", 5));
    // padded cuts text that is longer than the width.
    EXPECT_EQ("abc", padded("abcdef", 3));
    std::string field(4, '*');
    // assign_fixed keeps the field's length: short text is filled out with blanks over the old '*'
    // characters, and long text is cut to the first 4 characters.
    assign_fixed(field, "xy");
    EXPECT_EQ("xy  ", field);
    assign_fixed(field, "123456");
    EXPECT_EQ("1234", field);
}

} // namespace
} // namespace vantrel
