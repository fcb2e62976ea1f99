/*
 * Checks three text helpers by example. nice_value and fix_dot_zero remove zeros in place and keep
 * the text's length by adding blanks at its end. chaboo turns a logical into a letter.
 */
#include "common/number_text.h"

#include <string>

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace vantrel {
namespace {

struct TidyExample {
    std::string before;
    std::string after;
};

void PrintTo(const TidyExample& c, std::ostream* os) { *os << ::testing::PrintToString(c.before); }

class NiceValueTest : public ::testing::TestWithParam<TidyExample> {};

TEST_P(NiceValueTest, DropsZerosBeforeTheExponent)
{
    std::string text = GetParam().before;
    nice_value(text);
    EXPECT_EQ(GetParam().after, text);
}

INSTANTIATE_TEST_SUITE_P(Examples, NiceValueTest,
    ::testing::Values(
        TidyExample{"1.2500E+02", "1.25E+02  "},
        TidyExample{"1.000E+02", "1.E+02   "},
        TidyExample{" 0.5000E-01 ", " 0.5E-01    "},
        TidyExample{"1.2500e+02", "1.2500e+02"},  // only an upper-case E counts
        TidyExample{"1.25", "1.25"},
        TidyExample{"", ""}),
    testing::PrintedCases{});

class FixDotZeroTest : public ::testing::TestWithParam<TidyExample> {};

TEST_P(FixDotZeroTest, DropsTrailingFractionZeros)
{
    std::string text = GetParam().before;
    fix_dot_zero(text);
    EXPECT_EQ(GetParam().after, text);
}

INSTANTIATE_TEST_SUITE_P(Examples, FixDotZeroTest,
    ::testing::Values(
        TidyExample{"2.500 ", "2.5   "},
        TidyExample{"2.000   ", "2.0     "},
        TidyExample{"  12.0 ", "  12.0 "},
        TidyExample{"100 ", "1   "},
        TidyExample{"2.500", "2.500"},  // fills the text: unchanged
        TidyExample{"2.5 ", "2.5 "},
        TidyExample{"0 2.50 ", "0 2.50 "},  // the first "0 " lies before the point
        TidyExample{"", ""}),
    testing::PrintedCases{});

TEST(ChabooTest, LetterOfALogical)
{
    EXPECT_EQ('G', chaboo(true));
    EXPECT_EQ('F', chaboo(false));
}

} // namespace
} // namespace vantrel
