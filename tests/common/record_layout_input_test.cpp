// Input through layouts: numeric, logical and text fields, positioning, several records, the
// values that do not fit their kind, and text values read as one record.

#include "common/record_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "record_layout_memory.h"
#include "support/case_names.h"

namespace vantrel {
namespace {

using testing::MemoryRecords;

// Start values that show a variable the read left alone.
constexpr std::int32_t untouched_int = -777;
constexpr double untouched_real = -777.0;

struct IntegerCase {
    const char* layout;
    const char* record;
    int status;             // 0 or 1 for any failure
    std::int32_t expected;  // untouched_int when the variable keeps its value
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.layout << " [" << c.record << "]"; }

// Folds every positive failure code to 1 so the cases need not name one; 0 and negative statuses
// pass through as they are.
int sign_of(int status) { return status > 0 ? 1 : status; }

class RecordLayoutIntegerInput : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(RecordLayoutIntegerInput, Reads)
{
    const IntegerCase& c = GetParam();
    std::int32_t value = untouched_int;
    EXPECT_EQ(sign_of(read_text(c.record, c.layout, {value})), c.status);
    EXPECT_EQ(value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, RecordLayoutIntegerInput, ::testing::Values(
    IntegerCase{"(I5)", "   42", 0, 42},
    IntegerCase{"(I5)", "  -42", 0, -42},
    IntegerCase{"(I5)", " +42 ", 0, 42},
    IntegerCase{"(I5)", " 4 2 ", 0, 42},
    IntegerCase{"(I5)", "     ", 0, 0},
    IntegerCase{"(I5)", "", 0, 0},
    IntegerCase{"(I5)", "12", 0, 12},
    IntegerCase{"(I3)", "12345", 0, 123},
    IntegerCase{"(I5)", "12,34", 0, 12},
    IntegerCase{"(I)", "          10xyz", 0, 10},
    IntegerCase{"(i20)", "  7", 0, 7},
    IntegerCase{"(I5.3)", "  042", 0, 42},
    IntegerCase{"(I5)", "   4x", 1, untouched_int},
    IntegerCase{"(I5)", "  2.5", 1, untouched_int},
    IntegerCase{"(I5)", "    -", 1, untouched_int},
    IntegerCase{"(I5)", "\t  42", 1, untouched_int},
    IntegerCase{"(I10)", "2147483647", 0, 2147483647},
    IntegerCase{"(I11)", "-2147483648", 0, std::numeric_limits<std::int32_t>::min()},
    IntegerCase{"(I10)", "2147483648", 1, untouched_int},
    IntegerCase{"(I11)", "-2147483649", 1, untouched_int},
    IntegerCase{"(I20)", "99999999999999999999", 1, untouched_int},
    IntegerCase{"(I20)", "4294967338", 1, untouched_int},   // would wrap to 42
    IntegerCase{"(G5.0)", "   42", 0, 42}),
    testing::PrintedCases{});

struct RealCase {
    const char* layout;
    const char* record;
    int status;
    double expected;   // untouched_real when the variable keeps its value
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.layout << " [" << c.record << "]"; }

class RecordLayoutRealInput : public ::testing::TestWithParam<RealCase> {};

TEST_P(RecordLayoutRealInput, ReadsDouble)
{
    const RealCase& c = GetParam();
    double value = untouched_real;
    EXPECT_EQ(sign_of(read_text(c.record, c.layout, {value})), c.status);
    EXPECT_EQ(value, c.expected);
}

// With no point in the field, F w.d places the point d digits from the right, so 125 under F5.2 is
// 1.25 and 125e1 is 12.5, while a point in the field wins. An exponent letter may be left out
// before a sign (1.5+3 is 1500), D acts as E, and blanks are ignored. A lone + reads 0, 0-1 is 0
// times ten to the -1, 1e400 fails and 1e-400 reads 0. ES20.4 reads 12345 as 1.2345.
INSTANTIATE_TEST_SUITE_P(Fields, RecordLayoutRealInput, ::testing::Values(
    RealCase{"(F20.0)", "        2.5         ", 0, 2.5},
    RealCase{"(F20.0)", "                    ", 0, 0.0},
    RealCase{"(F20.0)", "", 0, 0.0},
    RealCase{"(F20.0)", "2,5", 0, 2.0},
    RealCase{"(F20.0)", "2.5x", 1, untouched_real},
    RealCase{"(F20.0)", "12", 0, 12.0},
    RealCase{"(F20.0)", "2.5e1", 0, 25.0},
    RealCase{"(F5.2)", "125", 0, 1.25},
    RealCase{"(F5.2)", "12 5", 0, 1.25},
    RealCase{"(F5.2)", "125e1", 0, 12.5},
    RealCase{"(F5.2)", "1.5", 0, 1.5},
    RealCase{"(F10.0)", "1.5+3", 0, 1500.0},
    RealCase{"(F10.0)", "1.5-3", 0, 0.0015},
    RealCase{"(F10.0)", "1.5d2", 0, 150.0},
    RealCase{"(F10.0)", "1.5D-2", 0, 0.015},
    RealCase{"(F10.0)", "1.5E+2", 0, 150.0},
    RealCase{"(F10.0)", "1.5 e 2", 0, 150.0},
    RealCase{"(F10.0)", "  -.5", 0, -0.5},
    RealCase{"(F10.0)", "+", 0, 0.0},
    RealCase{"(F10.0)", "1.5e", 1, untouched_real},
    RealCase{"(F10.0)", "1.5e+", 1, untouched_real},
    RealCase{"(F10.0)", "1..5", 1, untouched_real},
    RealCase{"(F10.0)", "1.5e2.0", 1, untouched_real},
    RealCase{"(F10.0)", "--1", 1, untouched_real},
    RealCase{"(F10.0)", ".-1", 1, untouched_real},
    RealCase{"(F10.0)", "0-1", 0, 0.0},
    RealCase{"(F10.0)", "0x10", 1, untouched_real},
    RealCase{"(F10.0)", "inf", 1, untouched_real},
    RealCase{"(F10.0)", "1e400", 1, untouched_real},
    RealCase{"(F10.0)", "-1e400", 1, untouched_real},
    RealCase{"(F10.0)", "1e-400", 0, 0.0},
    RealCase{"(F30.0)", "0.1", 0, 0.1},
    RealCase{"(F30.0)", "123456789012345678901234567890", 0, 123456789012345678901234567890.0},
    RealCase{"(F30.0)", "1.7976931348623157e308", 0, std::numeric_limits<double>::max()},
    RealCase{"(ES20.4)", "  1.2345E+03", 0, 1234.5},
    RealCase{"(ES20.4)", "12345", 0, 1.2345},
    RealCase{"(G20.5)", "2.5", 0, 2.5},
    RealCase{"(F6.0)", "  9.5", 0, 9.5},
    RealCase{"(F6.0)", "10", 0, 10.0}),
    testing::PrintedCases{});

struct FloatCase {
    const char* record;
    int status;
    float expected;
};

// Prints the record quoted, so blanks and tabs show in test names.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.record); }

class RecordLayoutFloatInput : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RecordLayoutFloatInput, ReadsFloat)
{
    const FloatCase& c = GetParam();
    float value = -777.0F;
    EXPECT_EQ(sign_of(read_text(c.record, "(F20.0)", {value})), c.status) << c.record;
    EXPECT_EQ(value, c.expected) << c.record;
}

// Float range: 1e39 overflows and fails, 1e-50 underflows to 0, and 16777217 becomes 16777216, the
// nearest float to it.
INSTANTIATE_TEST_SUITE_P(Fields, RecordLayoutFloatInput, ::testing::Values(
    FloatCase{"0.1", 0, 0.1F},
    FloatCase{"3.4e38", 0, 3.4e38F},
    FloatCase{"1e39", 1, -777.0F},
    FloatCase{"-1e39", 1, -777.0F},
    FloatCase{"1e-50", 0, 0.0F},
    FloatCase{"16777217", 0, 16777216.0F}),
    testing::PrintedCases{});

TEST(RecordLayoutLogicalInput, ReadsTOrF)
{
    struct Case {
        const char* record;
        int status;
        bool expected;
    };
    // Leading blanks and a point are skipped, and the first letter decides, so .tx is true; any
    // other letter, a blank field or a comma before the letter fails and leaves value true.
    for (const Case& c : {Case{" .tx ", 0, true}, Case{"  f", 0, false}, Case{"T", 0, true},
                          Case{".FALSE.", 0, false}, Case{"  x  ", 1, true}, Case{"     ", 1, true},
                          Case{" ,T", 1, true}}) {
        bool value = true;
        EXPECT_EQ(sign_of(read_text(c.record, "(L5)", {value})), c.status) << c.record;
        EXPECT_EQ(value, c.expected) << c.record;
    }
    bool a = false;
    bool b = false;
    EXPECT_GT(read_text("T", "(L,L)", {a, b}), 0);   // the second field is blank
    EXPECT_EQ(a, true);
    // b keeps false because its blank field failed.
    EXPECT_EQ(b, false);
}

TEST(RecordLayoutTextInput, FixedLengthVariables)
{
    std::string five(5, '#');
    // Bare A takes the variable's length, so "abc" read into five characters is padded with
    // blanks.
    EXPECT_EQ(read_text("abc", "(A)", {five}), ios_ok);
    EXPECT_EQ(five, "abc  ");
    // A3 is narrower than the variable, so three characters are read and the remaining two are
    // blanks.
    EXPECT_EQ(read_text("abcdefgh", "(A3)", {five}), ios_ok);
    EXPECT_EQ(five, "abc  ");
    EXPECT_EQ(read_text("abcdefgh", "(A7)", {five}), ios_ok);   // a shorter variable takes the last characters
    EXPECT_EQ(five, "cdefg");
    std::string three(3, '#');
    EXPECT_EQ(read_text("abcdef", "(A)", {three}), ios_ok);
    EXPECT_EQ(three, "abc");
    std::string a(2, '#');
    std::string b(2, '#');
    EXPECT_EQ(read_text("a,cdef", "(A2,A2)", {a, b}), ios_ok);   // a comma does not end a text field
    EXPECT_EQ(a, "a,");
    EXPECT_EQ(b, "cd");
    std::string empty;
    // A zero-length variable reads nothing and stays empty.
    EXPECT_EQ(read_text("abc", "(A)", {empty}), ios_ok);
    EXPECT_EQ(empty, "");
}

TEST(RecordLayoutTextInput, PositioningAndCharactersLeft)
{
    std::string two(2, '#');
    // T3 moves to character 3, counting from 1, and TR3 skips three characters from the current
    // place.
    EXPECT_EQ(read_text("abcdef", "(T3,A2)", {two}), ios_ok);
    EXPECT_EQ(two, "cd");
    EXPECT_EQ(read_text("abcdef", "(TR3,A2)", {two}), ios_ok);
    EXPECT_EQ(two, "de");
    std::string again(2, '#');
    // T1 moves back, so the same characters are read a second time.
    EXPECT_EQ(read_text("abcdef", "(A2,T1,A2)", {two, again}), ios_ok);
    EXPECT_EQ(again, "ab");
    // Positions past the end of the record read as blanks.
    EXPECT_EQ(read_text("abcdef", "(T9,A2)", {two}), ios_ok);
    EXPECT_EQ(two, "  ");

    std::int32_t length = -1;
    std::string line(10, '#');
    // Q stores the number of characters left without moving: 5 at the start, 3 after A2 and 0 past
    // the end.
    EXPECT_EQ(read_text("hello", "(Q,A)", {length, line}), ios_ok);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(line, "hello     ");
    EXPECT_EQ(read_text("hello", "(A2,Q)", {two, length}), ios_ok);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(read_text("hello", "(T9,Q)", {length}), ios_ok);
    EXPECT_EQ(length, 0);
}

TEST(RecordLayoutTextInput, SeveralItemsOfOneRecord)
{
    std::int32_t i = 0;
    std::int32_t j = 0;
    double x = 0.0;
    std::string name(4, '#');
    // 1X is refused as a layout here, while TR1 in its place below is accepted.
    EXPECT_EQ(read_text("   12  3.5 name  -7", "(I5,F5.0,1X)" , {i, x}), ios_bad_layout);
    // By position, I5 takes "   12", F5.0 takes "  3.5", TR1 skips one blank, A4 takes "name" and
    // I4 takes "  -7".
    EXPECT_EQ(read_text("   12  3.5 name  -7", "(I5,F5.0,TR1,A4,I4)", {i, x, name, j}), ios_ok);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(x, 3.5);
    EXPECT_EQ(name, "name");
    EXPECT_EQ(j, -7);
    EXPECT_EQ(read_text("1,2,3", "(3I5)", {i, j, i}), ios_ok);   // commas end each field early
    // i is listed twice, so it ends with the third value, 3.
    EXPECT_EQ(i, 3);
    EXPECT_EQ(j, 2);
}

TEST(RecordLayoutInputRecords, ReversionSlashAndEmptyLayout)
{
    MemoryRecords source({"   1   2   3", "   4   5", "   6", "   7"});
    std::vector<std::int32_t> v(5, 0);
    const std::vector<InRef> refs(v.begin(), v.end());
    // Three I4 fields per record: when the layout is used up and items remain, reading goes on at
    // a new record, so five values use two records and the next read starts at "   6".
    EXPECT_EQ(read_layout(source, "(3I4)", refs), ios_ok);
    EXPECT_EQ(v, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    std::int32_t a = 0;
    std::int32_t b = 0;
    // The slash moves to the next record within one read.
    EXPECT_EQ(read_layout(source, "(I4,/,I4)", std::vector<InRef>{a, b}), ios_ok);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 7);
    // All four records are used up, so even an empty layout meets the end of the file.
    EXPECT_EQ(read_layout(source, "()", {}), ios_end_of_file);
}

TEST(RecordLayoutInputRecords, TenPerRecordSpectrum)
{
    std::vector<std::string> lines;
    std::vector<std::int32_t> expected;
    for (int r = 0; r < 3; ++r) {
        std::string line;
        for (int k = 0; k < (r < 2 ? 10 : 5); ++k) {
            // Values run from -3 for the first item to 225 for the last; each is right-aligned in
            // eight characters.
            const int value = r * 100 + k * 7 - 3;
            std::string digits = std::to_string(value);
            line += std::string(8 - digits.size(), ' ') + digits;
            expected.push_back(value);
        }
        lines.push_back(line);
    }
    MemoryRecords source(lines);
    std::vector<std::int32_t> counts(25, 0);
    const std::vector<InRef> refs(counts.begin(), counts.end());
    // The lower-case 10i8 must read all 25 values in order across the three records.
    EXPECT_EQ(read_layout(source, "(10i8)", refs), ios_ok);
    EXPECT_EQ(counts, expected);
}

TEST(RecordLayoutInputRecords, ShortRecordsAndEndOfFile)
{
    // abc CR LF, then de without a line end: the record files hand over "abc" and "de".
    MemoryRecords source({"abc", "de"});
    std::string five(5, '#');
    EXPECT_EQ(read_layout(source, "(A)", std::vector<InRef>{five}), ios_ok);
    EXPECT_EQ(five, "abc  ");
    EXPECT_EQ(read_layout(source, "(A)", std::vector<InRef>{five}), ios_ok);
    EXPECT_EQ(five, "de   ");
    // There is no third record: end of file, and five keeps "de   ".
    EXPECT_EQ(read_layout(source, "(A)", std::vector<InRef>{five}), ios_end_of_file);
    EXPECT_EQ(five, "de   ");

    MemoryRecords one({"   1"});
    std::int32_t a = 0;
    std::int32_t b = untouched_int;
    // The one record holds only one I4; b would need another record, which is missing, so a is set
    // and b is left alone.
    EXPECT_EQ(read_layout(one, "(I4)", std::vector<InRef>{a, b}), ios_end_of_file);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, untouched_int);
    // read_text gives a single record, so the slash finds no second one.
    EXPECT_EQ(read_text("   1", "(I4,/,I4)", {a, b}), ios_end_of_file);
}

TEST(RecordLayoutInputRecords, FailureStopsTheRead)
{
    std::int32_t a = 0;
    std::int32_t b = untouched_int;
    std::int32_t c = untouched_int;
    // "   x" fails in the second field, so the read stops there: a keeps 1 and c is never set.
    EXPECT_GT(read_text("   1   x   3", "(3I4)", {a, b, c}), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, untouched_int);
    EXPECT_EQ(c, untouched_int);
}

TEST(RecordLayoutInputErrors, ItemsWithoutInputFormAndBrokenLayouts)
{
    std::int32_t i = untouched_int;
    double x = untouched_real;
    std::string s(3, '#');
    // For input, I0, Z, a quoted text, an unclosed parenthesis, an unknown letter, and an empty
    // layout given an item are all refused.
    EXPECT_EQ(read_text("  12", "(I0)", {i}), ios_bad_layout);
    EXPECT_EQ(read_text("  12", "(Z4)", {i}), ios_bad_layout);
    EXPECT_EQ(read_text("x=12", "('x=',I2)", {i}), ios_bad_layout);
    EXPECT_EQ(read_text("  12", "(I4", {i}), ios_bad_layout);
    EXPECT_EQ(read_text("  12", "(K4)", {i}), ios_bad_layout);
    EXPECT_EQ(read_text("  12", "()", {i}), ios_bad_layout);
    MemoryRecords two({"  12", "  13"});
    // Reverting to a group that has no data edit could never place the second item, so the layout
    // is refused.
    EXPECT_EQ(read_layout(two, "(I4,(TR1))", std::vector<InRef>{i, i}), ios_bad_layout);
    // Nested repeat counts this large are refused as a layout.
    EXPECT_EQ(read_text("  12", "(1000000(1000000(TR1)))", {}), ios_bad_layout);
    // i holds 12 from a field that was read before a layout fault was found.
    EXPECT_EQ(i, 12);
    EXPECT_EQ(read_text("  12", "(F4.0)", {i}), ios_wrong_kind);
    EXPECT_EQ(read_text("  12", "(I4)", {x}), ios_wrong_kind);
    EXPECT_EQ(read_text("  12", "(A)", {x}), ios_wrong_kind);
    EXPECT_EQ(read_text("  12", "(L4)", {s}), ios_wrong_kind);
    // The kind errors never change x.
    EXPECT_EQ(x, untouched_real);
}

} // namespace
} // namespace vantrel
