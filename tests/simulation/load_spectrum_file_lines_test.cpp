/*
 * Tests the line-level helpers that the spectrum file reader uses. They count the values a
 * free-form read takes and judge whether fixed-width columns take each number whole. They also
 * count the fields a fixed-column read reaches, widen asterisk-filled fields, and recognise
 * trailer text and titles. Each test feeds literal lines and expects a count or verdict, with no
 * state shared between tests.
 */
#include "simulation/load_spectrum_file_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vantrel::spectrum_lines {
namespace {

TEST(SpectrumLinesTest, CountsTheValuesAFreeFormReadTakes)
{
    // An empty field between commas counts as a value, as does a leading comma, but a trailing
    // comma adds none. "3*0" stands for three values, and a slash ends the read, so "1 2/ 3 4"
    // gives 2.
    const std::pair<const char*, int> cases[] = {
        {"", 0},          {"   ", 0},        {"1,2,3", 3},     {"1, 2 , 3", 3}, {"1 2  3", 3},
        {"1,2,,3", 4},    {",1", 2},         {"1,2,", 2},      {"3*0, 1", 4},   {"1 2/ 3 4", 2},
        {"\t1\t2 ,3", 3}, {"1.5,-2.5", 2},   {"00002 Test 14:03:07.25", 3}};
    for (const auto& [record, count] : cases)
        EXPECT_EQ(count, free_form_value_count(record)) << record;
}

// Repeat counts of any size, alone or summed, stop at 2^30, the most channels a spectrum has.
TEST(SpectrumLinesTest, HugeRepeatCountsStopAtTheLargestSpectrum)
{
    // 2^30 is 1073741824, so "1073741823*1, 1" sums exactly to the cap. "536870912*0,536870911*0"
    // sums to one below it and stays exact. A repeat count with no value after the star still
    // counts.
    constexpr int largest = 1 << 30;
    const std::pair<const char*, int> cases[] = {
        {"9223372036854775807*1", largest},
        {"9223372036854775807*1, 9223372036854775807*1", largest},
        {"99999999999999999999999999*1", largest},
        {"1073741823*1, 1", largest},
        {"1073741823*1 2*1", largest},
        {"1000000000*", 1000000000},
        {"536870912*0,536870911*0", largest - 1}};
    for (const auto& [record, count] : cases)
        EXPECT_EQ(count, free_form_value_count(record)) << record;
}

// Whether a fixed-column read takes every number whole, with the blanks of a field left out.
TEST(SpectrumLinesTest, TellsWhetherColumnsTakeEveryNumberWhole)
{
    struct Case {
        const char* line;
        int fields;
        int first_width;
        int common_width;
        ColumnFit fit;
    };
    // With eight-column fields, "       112345678       3" splits into "       1", "12345678" and
    // "       3", so every number is whole. In "  123456789", 789 falls into the second field.
    const Case cases[] = {
        {"       1       2       3", 3, 8, 8, ColumnFit::whole},
        {"       112345678       3", 3, 8, 8, ColumnFit::whole},      // a count that touches
        {"       1               3", 3, 8, 8, ColumnFit::with_blanks},
        {"         1         2", 10, 8, 8, ColumnFit::with_blanks},  // ten columns read in eight
        {"       1       2       3       4       5", 5, 10, 10, ColumnFit::broken},  // two in a field
        {"  123456789", 2, 8, 8, ColumnFit::broken},                 // a number cut in two
        {" 1050000000", 1, 10, 10, ColumnFit::broken},               // a number running past the field
        {"       1       2", 10, 10, 10, ColumnFit::whole},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fit, column_fit(c.line, c.fields, c.first_width, c.common_width)) << c.line;
}

TEST(SpectrumLinesTest, CountsTheFieldsAFixedColumnReadReaches)
{
    EXPECT_EQ(0, column_value_count("        ", 8, 8));
    EXPECT_EQ(1, column_value_count("       5", 8, 8));
    EXPECT_EQ(2, column_value_count("       5       6", 8, 8));
    EXPECT_EQ(2, column_value_count("      1212345678", 8, 8));
    // Ten columns then eight reach 18 of the 20 characters. The two left over, " 7", make a third,
    // partial field.
    EXPECT_EQ(3, column_value_count("         5       6 7", 10, 8));
    EXPECT_EQ(1, column_value_count("   2.5", 10, 10));
}

TEST(SpectrumLinesTest, WidensAsterisksOnlyInLinesOfFixedColumnNumbers)
{
    std::string counts = "       1********       3";
    EXPECT_TRUE(widen_overflowed_fields(counts));
    // Eight asterisks become 99999999, the largest count eight columns can show.
    EXPECT_EQ("       199999999       3", counts);
    // A free-form line, a title and a line without asterisks are each left unchanged.
    for (std::string other : {"3*0, 1", "** title **", "       1       2"}) {
        const std::string before = other;
        EXPECT_FALSE(widen_overflowed_fields(other));
        EXPECT_EQ(before, other);
    }
}

TEST(SpectrumLinesTest, TrailersHoldOnlyDigitsBlanksAndPoints)
{
    EXPECT_TRUE(is_trailer_text("  525312"));
    EXPECT_TRUE(is_trailer_text(" 12.5 7"));
    EXPECT_FALSE(is_trailer_text("Sum 12"));
    EXPECT_FALSE(is_trailer_text("-12"));
    EXPECT_FALSE(is_trailer_text("1,2"));
}

TEST(SpectrumLinesTest, TitlesAreTheirFirstEightyCharacters)
{
    EXPECT_EQ(std::string(80, 'x'), title_text(std::string(100, 'x')));
    // Shorter titles are padded with blanks to eighty characters.
    EXPECT_EQ("abc" + std::string(77, ' '), title_text("abc"));
}

} // namespace
} // namespace vantrel::spectrum_lines
