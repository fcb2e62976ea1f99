/*
 * Tests detect_format, which reads one line of counts and reports a real and an integer
 * Fortran-style layout, the number of values, whether a decimal point was seen and each field's
 * width. A field runs from the end of one number to the end of the next, so the blanks before a
 * number belong to its field. Separated lines give the list-directed layout "*", and lines whose
 * characters or spacing fit no fixed layout give "?". take_integer_layout copies the integer
 * layout out only when detect_format decided one. The second suite covers counts that fill all
 * eight columns and so touch the field before them.
 */
#include "simulation/detect_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace vantrel {
namespace {

// Ten counts in eight-column fields, as the generator writes them.
std::string ten_to_a_record(const std::vector<std::string>& counts)
{
    // Right-aligns each count in eight columns; a count of eight or more characters gets no blanks
    // and runs straight into the field before it.
    std::string line;
    for (const std::string& count : counts)
        line += std::string(count.size() < 8 ? 8 - count.size() : 0, ' ') + count;
    return line;
}

// Expected results of detect_format for one line; name only labels the case in test output through
// PrintTo.
struct DetectCase {
    const char* name;
    std::string line;
    std::string real_layout;
    std::string integer_layout;   // "unchanged" when the line decides none
    int value_count;
    bool decimal;
};

void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

class DetectFormatTable : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectFormatTable, GivesLayoutsCountAndDecimalFlag)
{
    const DetectCase& c = GetParam();
    const LineFormat format = detect_format(c.line);
    // Starting from the sentinel lets an undecided integer layout show up as "unchanged" instead
    // of as an empty string.
    std::string integer_layout = "unchanged";
    take_integer_layout(format, integer_layout);
    EXPECT_EQ(c.real_layout, format.real_layout);
    EXPECT_EQ(c.integer_layout, integer_layout);
    EXPECT_EQ(c.value_count, format.value_count);
    EXPECT_EQ(c.decimal, format.has_decimal_point);
}

const std::string big = "12345678";  // a count of 10^7 or more fills its eight columns

// Examples: "  12.5" is one six-column field, yet the real layout is f10.0 and the integer layout
// "?", since a decimal value fits no integer field; a first field whose width differs from the
// rest is written on its own, as (f4.0,1f5.0); in "1-2 3.4.5" minus signs and points join a number
// rather than split it, giving widths 3 and 6.
INSTANTIATE_TEST_SUITE_P(
    Lines, DetectFormatTable,
    ::testing::Values(
        DetectCase{"GeneratorCounts", ten_to_a_record({"1", "22", "333", "4444", "0", "6", "7", "8", "9", "10"}),
                   "(10f8.0)", "(10i8)", 10, false},
        DetectCase{"EmptyLine", "", "(f10.0)", "(i10)", 0, false},
        DetectCase{"BlankLine", std::string(30, ' '), "(f10.0)", "(i10)", 0, false},
        DetectCase{"OneDecimalInSixColumns", "  12.5", "(f10.0)", "?", 1, true},
        DetectCase{"OneNumberInTwelveColumns", "          42", "(f12.0)", "(i12)", 1, false},
        DetectCase{"CommaSeparated", "1,2,3", "*", "*", 3, false},
        DetectCase{"TabSeparated", "1\t2\t3.5", "*", "*", 3, true},
        DetectCase{"Semicolon", "12;13", "?", "unchanged", 0, false},
        DetectCase{"TitleWithColons", "00001 Test 14:03:07.25 21-JUN-21", "?", "unchanged", 0, false},
        DetectCase{"PlusSign", "   +12    13", "?", "unchanged", 0, false},
        DetectCase{"Exponent", "  1.5e3   2.0", "?", "unchanged", 0, true},
        DetectCase{"TwoFieldsFourAndFive", "   1    2", "(f4.0,1f5.0)", "(i4,1i5)", 2, false},
        DetectCase{"WiderFirstField", "         1       2       3", "(f10.0,2f8.0)", "(i10,2i8)", 3, false},
        DetectCase{"NarrowerFirstField", "   1       2       3", "(f4.0,2f8.0)", "(i4,2i8)", 3, false},
        DetectCase{"FiveFieldsOfEight", ten_to_a_record({"1", "2", "3", "4", "5"}), "(5f8.0)", "(5i8)", 5, false},
        DetectCase{"IrregularIntegers", "   1  2     3", "?", "unchanged", 3, false},
        DetectCase{"IrregularDecimals", "   1.5  2     3", "?", "?", 3, true},
        DetectCase{"MinusAndPointsJoin", "1-2 3.4.5", "(f3.0,1f6.0)", "(i3,1i6)", 2, true},
        DetectCase{"HundredLeadingBlanks", std::string(100, ' ') + "7", "?", "unchanged", 1, false},
        DetectCase{"TrailingCommas", "1,2,,,", "*", "*", 2, false},
        DetectCase{"TrailingBlanksIgnored", "       1       2" + std::string(40, ' '), "(2f8.0)", "(2i8)", 2, false}),
    testing::NamedCases{});

// A count of 10^7 or more touches the field before it; the line must still count every field.
INSTANTIATE_TEST_SUITE_P(
    TouchingCounts, DetectFormatTable,
    ::testing::Values(
        DetectCase{"InFirstField", ten_to_a_record({big, "2", "3", "4", "5", "6", "7", "8", "9", "10"}),
                   "(10f8.0)", "(10i8)", 10, false},
        DetectCase{"InSecondField", ten_to_a_record({"1", big, "3", "4", "5", "6", "7", "8", "9", "10"}),
                   "(10f8.0)", "(10i8)", 10, false},
        DetectCase{"InFourthField", ten_to_a_record({"1", "2", "3", big, "5", "6", "7", "8", "9", "10"}),
                   "(10f8.0)", "(10i8)", 10, false},
        DetectCase{"InLastField", ten_to_a_record({"1", "2", "3", "4", "5", "6", "7", "8", "9", big}),
                   "(10f8.0)", "(10i8)", 10, false},
        DetectCase{"ThreeInARow", ten_to_a_record({"1", "2", big, big, big, "6", "7", "8", "9", "10"}),
                   "(10f8.0)", "(10i8)", 10, false},
        DetectCase{"InSecondAndThirdField", ten_to_a_record({"1", big, big, "4", "5", "6", "7", "8", "9", "10"}),
                   "(10f8.0)", "(10i8)", 10, false},
        DetectCase{"EveryField", ten_to_a_record(std::vector<std::string>(10, big)), "(f80.0)", "(i80)", 1, false},
        DetectCase{"ShortLineOfFour", ten_to_a_record({"1", "2", big, "4"}), "(4f8.0)", "(4i8)", 4, false},
        // A first field that is twice as wide but holds one short number is a wider first field.
        DetectCase{"WideFirstFieldNotTouching", std::string(13, ' ') + "123" + ten_to_a_record({"2", "3"}),
                   "(f16.0,2f8.0)", "(i16,2i8)", 3, false},
        // A later field with blanks where a count would be is not a touching count.
        DetectCase{"WideLaterFieldNotTouching", "       1       2               3", "?", "unchanged", 3, false}),
    testing::NamedCases{});

TEST(DetectFormatTest, FieldWidthsCountTheBlanksBeforeEachField)
{
    // Widths 3, 5 and 4: after the first field the widths differ, so no fixed layout fits and the
    // real layout is "?".
    const LineFormat format = detect_format("  1   22 333");
    EXPECT_EQ((std::vector<int>{3, 5, 4}), format.field_widths);
    EXPECT_EQ("?", format.real_layout);
}

TEST(DetectFormatTest, HasNoLimitOnTheNumberOfFields)
{
    // 150 fields of eight columns, six blanks before a two-digit number from 10 to 99, so the
    // field count has no cap and the repeat count is written in full.
    std::string line;
    for (int i = 0; i < 150; ++i)
        line += "      " + std::to_string(10 + i % 90);
    const LineFormat format = detect_format(line);
    EXPECT_EQ(150, format.value_count);
    EXPECT_EQ("(150f8.0)", format.real_layout);
    EXPECT_EQ("(150i8)", *format.integer_layout);
}

TEST(DetectFormatTest, WritesAFirstFieldOfHundredColumnsInFull)
{
    // 119 blanks and a digit make a first field of 120 columns, written as f120.0 without
    // shortening.
    const std::string line = std::string(119, ' ') + "1" + "       2" + "       3";
    const LineFormat format = detect_format(line);
    EXPECT_EQ("(f120.0,2f8.0)", format.real_layout);
    EXPECT_EQ("(i120,2i8)", *format.integer_layout);
}

TEST(DetectFormatTest, AGivenCommonWidthSeparatesALineOfTouchingCounts)
{
    const std::string big = "10000000";
    // The second argument gives a common width that splits touching counts: ten eight-digit counts
    // with no blanks between them read as ten values, where the line alone gives one 80-column
    // value as in EveryField.
    const LineFormat every = detect_format(ten_to_a_record(std::vector<std::string>(10, big)), 8);
    EXPECT_EQ(10, every.value_count);
    EXPECT_EQ("(10f8.0)", every.real_layout);
    EXPECT_EQ("(10i8)", *every.integer_layout);
    const LineFormat after_first = detect_format("       1" + ten_to_a_record(std::vector<std::string>(9, big)), 8);
    EXPECT_EQ(10, after_first.value_count);
    EXPECT_EQ("(10f8.0)", after_first.real_layout);
    // One number that merely fills a wider field stays one number.
    const LineFormat wide = detect_format("        12345678", 8);
    EXPECT_EQ(1, wide.value_count);
    EXPECT_EQ("(f16.0)", wide.real_layout);
}

TEST(DetectFormatTest, ANonNumberCharacterStopsTheScanWithTheDecimalFlagAsFar)
{
    // The scan stops at the first character that cannot belong to a number, so no values are
    // counted and no integer layout is decided, but a decimal point already passed stays flagged.
    const LineFormat after_point = detect_format("  1.5 x 2");
    EXPECT_TRUE(after_point.has_decimal_point);
    EXPECT_EQ(0, after_point.value_count);
    EXPECT_FALSE(after_point.integer_layout.has_value());
    const LineFormat before_point = detect_format("  1 x 2.5");
    EXPECT_FALSE(before_point.has_decimal_point);
}

} // namespace
} // namespace vantrel
