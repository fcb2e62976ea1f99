// Output of every item of a layout: widths, rounding, asterisks, positioning, groups, reversion
// and the errors of layouts that cannot be interpreted.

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

using testing::blanks;
using testing::MemoryRecords;
using testing::records_of;

// One case for the single-record test: the layout applied to values must leave exactly one record,
// equal to expected character for character, trailing blanks included.
struct OutputCase {
    const char* layout;
    std::vector<OutValue> values;
    std::string expected;
};

// gtest finds this overload by argument-dependent lookup and prints a failing case as its layout
// and the expected record in brackets, so leading and trailing blanks stay visible.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.layout << " -> [" << c.expected << "]"; }

class RecordLayoutOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(RecordLayoutOutput, WritesOneRecord)
{
    const OutputCase& c = GetParam();
    int status = -99;
    const auto records = records_of(c.layout, c.values, status);
    EXPECT_EQ(status, ios_ok);
    // ASSERT rather than EXPECT, so that records[0] is never read when the sink holds no record; a
    // layout that writes zero or two records stops the test here.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], c.expected);
}

// The most negative 32-bit value has no positive counterpart, so its magnitude cannot be negated
// within int32. The cases check that it is still written whole: eleven characters, which is why
// I12 leaves one leading blank.
const std::int32_t int_min = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(Integers, RecordLayoutOutput, ::testing::Values(
    OutputCase{"(I5)", {42}, "   42"},
    OutputCase{"(I5)", {-42}, "  -42"},
    OutputCase{"(I3)", {-100}, "***"},
    OutputCase{"(I2.2)", {5}, "05"},
    OutputCase{"(I5.5)", {12}, "00012"},
    OutputCase{"(I6.3)", {-5}, "  -005"},
    OutputCase{"(I5.5,A)", {7, "x"}, "00007x"},
    OutputCase{"(I0)", {-3}, "-3"},
    OutputCase{"(I0)", {0}, "0"},
    OutputCase{"(I0)", {int_min}, "-2147483648"},
    OutputCase{"(A,I0,A)", {"n=", 123, "."}, "n=123."},
    OutputCase{"(I)", {10}, "          10"},
    OutputCase{"(I12)", {int_min}, " -2147483648"},
    OutputCase{"(I5.0)", {0}, "     "},
    OutputCase{"(I12.11)", {-5}, "-00000000005"},
    OutputCase{"(I0.11)", {5}, "00000000005"},
    OutputCase{"(I0.3)", {-5}, "-005"},
    OutputCase{"(10I8)", {10000000}, "10000000"},
    OutputCase{"(10I8)", {100000000}, "********"},
    OutputCase{"(10I8)", {-1000000}, "-1000000"},
    OutputCase{"(10I8)", {-10000000}, "********"},
    OutputCase{"(Z8.4)", {255}, "    00FF"},
    OutputCase{"(Z8)", {-1}, "FFFFFFFF"},
    OutputCase{"(Z2)", {4096}, "**"},
    OutputCase{"(z4)", {0xabc}, " ABC"}),
    testing::PrintedCases{});

// Fw.d rounds to d decimals, and an exact tie goes to the even digit. The zero before the point is
// dropped only when the field has no room for it: -0.5 needs "-0.50" (five columns), so F4.2 gives
// "-.50", and F3.2 cannot hold even that and gives asterisks. A float is written from its exact
// single-precision value. Infinities and NaN are right-aligned, and F4.1 shortens -infinity to
// "-Inf".
INSTANTIATE_TEST_SUITE_P(Fixed, RecordLayoutOutput, ::testing::Values(
    OutputCase{"(F10.4)", {0.5}, "    0.5000"},
    OutputCase{"(F6.2)", {1000.0}, "******"},
    OutputCase{"(F6.2)", {-1000.0}, "******"},
    OutputCase{"(F6.2)", {999.99}, "999.99"},
    OutputCase{"(F6.2)", {999.995}, "******"},   // rounds to 1000.00
    OutputCase{"(F4.2)", {0.5}, "0.50"},
    OutputCase{"(F4.2)", {-0.5}, "-.50"},
    OutputCase{"(F3.2)", {-0.5}, "***"},
    OutputCase{"(F3.2)", {0.5}, ".50"},
    OutputCase{"(F5.2)", {0.125}, " 0.12"},      // an exact tie goes to the even digit
    OutputCase{"(F5.2)", {0.375}, " 0.38"},
    OutputCase{"(F4.0)", {2.5}, "  2."},
    OutputCase{"(F4.0)", {3.5}, "  4."},
    OutputCase{"(F5.2)", {0.145}, " 0.14"},      // 0.145 is stored just below the tie
    OutputCase{"(F6.2)", {-0.001}, " -0.00"},
    OutputCase{"(F2.0)", {0.0}, "0."},
    OutputCase{"(F1.0)", {0.0}, "*"},
    OutputCase{"(F10.5)", {1.0F}, "   1.00000"},
    OutputCase{"(F20.10)", {0.1F}, "        0.1000000015"},   // the exact single-precision value
    OutputCase{"(F12.10)", {0.1}, "0.1000000000"},
    OutputCase{"(F10.5)", {-2.0F / 3.0F}, "  -0.66667"},
    OutputCase{"(F10.4)", {123456.78}, "**********"},
    OutputCase{"(F10.3)", {123456.78}, "123456.780"},
    OutputCase{"(F30.1)", {1e20}, "       100000000000000000000.0"},
    OutputCase{"(F10.4)", {std::numeric_limits<double>::infinity()}, "  Infinity"},
    OutputCase{"(F4.1)", {-std::numeric_limits<double>::infinity()}, "-Inf"},
    OutputCase{"(F10.4)", {std::numeric_limits<double>::quiet_NaN()}, "       NaN"}),
    testing::PrintedCases{});

// ESw.d writes one nonzero digit before the point and d after it, with an exponent of "E" and a
// sign and two digits. When the exponent needs three digits, the E is dropped ("1.000+100").
// Rounding can raise the exponent: -9.9996e99 becomes -1.000+100. ESw.dEe asks for e exponent
// digits, so E1 cannot hold 12 and the field becomes asterisks.
INSTANTIATE_TEST_SUITE_P(Scientific, RecordLayoutOutput, ::testing::Values(
    OutputCase{"(ES18.7)", {10000.0}, "     1.0000000E+04"},
    OutputCase{"(ES10.2)", {0.125}, "  1.25E-01"},
    OutputCase{"(ES10.1)", {0.125}, "   1.2E-01"},
    OutputCase{"(ES10.2)", {0.0}, "  0.00E+00"},
    OutputCase{"(ES12.3)", {1e100}, "   1.000+100"},
    OutputCase{"(ES12.3)", {1e-100}, "   1.000-100"},
    OutputCase{"(ES12.3)", {-9.9996e99}, "  -1.000+100"},
    OutputCase{"(ES8.1)", {-9.96}, "-1.0E+01"},
    OutputCase{"(ES7.1)", {-9.96}, "*******"},
    OutputCase{"(ES20.4)", {3.0F}, "          3.0000E+00"},
    OutputCase{"(ES20.4)", {1234.5}, "          1.2345E+03"},
    OutputCase{"(ES10.3E1)", {1.5e12}, "**********"},
    OutputCase{"(ES10.3E3)", {1.5e12}, "1.500E+012"},
    OutputCase{"(ES14.7)", {0.1F}, " 1.0000000E-01"},
    OutputCase{"(ES6.0)", {12345.0}, "1.E+04"},
    // Many exponent digits: the whole field when it fits, else asterisks; never more.
    OutputCase{"(ES30.3E20)", {1.5e12}, "   1.500E+00000000000000000012"},
    OutputCase{"(ES27.3E20)", {-1.5e-12}, std::string(27, '*')},
    OutputCase{"(ES28.3E20)", {-1.5e-12}, "-1.500E-00000000000000000012"},
    OutputCase{"(ES8.2E1000000)", {1.0}, "********"},
    OutputCase{"(G32.3E20)", {1.5}, "      1.50                      "},
    OutputCase{"(G33.2E20)", {1e30}, "       1.00E+00000000000000000030"}),
    testing::PrintedCases{});

// Gw.d chooses fixed form when the value, rounded to d significant digits, lies from 0.1 up to but
// not including 10^d. It then writes d significant digits in w-(e+2) columns, followed by e+2
// blanks, where e defaults to 2. For example, (G10.3) with 99.95 rounds to 100. and gives "  100."
// plus four blanks. Values outside that range, and zero, take ES form with d decimals. Integers,
// logicals and text are right-aligned as I, L and A would write them.
INSTANTIATE_TEST_SUITE_P(General, RecordLayoutOutput, ::testing::Values(
    OutputCase{"(G24.15E3)", {1.0}, "   1.00000000000000     "},
    OutputCase{"(G24.15E3)", {100.0}, "   100.000000000000     "},
    OutputCase{"(G24.15E3)", {0.01}, "  1.000000000000000E-002"},
    OutputCase{"(G24.15E3)", {0.0}, "  0.000000000000000E+000"},
    OutputCase{"(G24.15E3)", {0.1}, "  0.100000000000000     "},
    OutputCase{"(G15.7E2)", {1.0F}, "   1.000000    "},
    OutputCase{"(G15.7E2)", {0.1F}, "  0.1000000    "},
    OutputCase{"(G15.7E2)", {9999999.0F}, "   9999999.    "},
    OutputCase{"(G15.7E2)", {1e7F}, "  1.0000000E+07"},
    OutputCase{"(G10.3)", {99.95}, "  100.    "},      // rounded to three digits it is 100
    OutputCase{"(G10.3)", {999.5}, " 9.995E+02"},      // rounded to three digits it is 10^3
    OutputCase{"(G10.3)", {0.0999501}, " 0.100    "},
    OutputCase{"(G10.3)", {0.09995}, " 9.995E-02"},   // stored just below 0.09995
    OutputCase{"(G10.3)", {0.0999499}, " 9.995E-02"},
    OutputCase{"(G10.3)", {-1.5}, " -1.50    "},
    OutputCase{"(G10.3)", {12}, "        12"},
    OutputCase{"(G6.1)", {true}, "     T"},
    OutputCase{"(G5.1)", {"ab"}, "   ab"}),
    testing::PrintedCases{});

// L alone is two columns wide. A without a width takes the string's own length; Aw right-aligns a
// shorter string and keeps the first w characters of a longer one. Inside quotes, '' stands for
// one quote. Tn moves to column n, counted from 1, and can overwrite: "abcdef" then T3 with "Z"
// gives "abZdef". TRn moves right. A move that is followed by no text adds no trailing blanks.
// Blanks in the layout and lowercase letters are accepted.
INSTANTIATE_TEST_SUITE_P(TextLogicalPosition, RecordLayoutOutput, ::testing::Values(
    OutputCase{"(L)", {true}, " T"},
    OutputCase{"(L3)", {false}, "  F"},
    OutputCase{"(A,L)", {"x", false}, "x F"},
    OutputCase{"(A)", {"abc"}, "abc"},
    OutputCase{"(A5)", {"abc"}, "  abc"},
    OutputCase{"(A2)", {"abc"}, "ab"},
    OutputCase{"(2A)", {"ab", "cd"}, "abcd"},
    OutputCase{"(99A1)", {"G", "G", "F"}, "GGF"},
    OutputCase{"('it''s')", {}, "it's"},
    OutputCase{"('a, (b)')", {}, "a, (b)"},
    OutputCase{"(T5,'x')", {}, "    x"},
    OutputCase{"(A,T10,A,T3,A)", {"abcdef", "g", "Z"}, "abZdef   g"},
    OutputCase{"(A,T20)", {"x"}, "x"},
    OutputCase{"(A,TR5)", {"x"}, "x"},
    OutputCase{"(TR2,A)", {"x"}, "  x"},
    OutputCase{"('a',TR2,'b')", {}, "a  b"},
    OutputCase{"(TR1,'Outliers below and above spectrum:',2I10)", {0, 3},
               " Outliers below and above spectrum:         0         3"},
    OutputCase{"(t2,a,i3)", {"x", 5}, " x  5"},
    OutputCase{"( 2 I 3 , a )", {1, 2, "z"}, "  1  2z"},
    OutputCase{"(2(I1,A))", {1, "a", 2, "b"}, "1a2b"},
    OutputCase{"(A,6(I0,A))", {"t", 1, ":", 2, ":", 3, "."}, "t1:2:3."},
    OutputCase{"(I8,A,I2.2)", {5, " h ", 7}, "       5 h 07"},
    OutputCase{"(A,F6.2)", {"v", 1.5}, "v  1.50"}),
    testing::PrintedCases{});

// Several records: reversion, slashes, the stop at the next data item and the empty layout.
struct MultiCase {
    const char* layout;
    std::vector<OutValue> values;
    // Every record the sink should hold, in order; the test compares the whole vector, so a
    // missing or extra record fails.
    std::vector<std::string> expected;
};

// Only the layout and the number of values are printed, because the expected records can be long.
void PrintTo(const MultiCase& c, std::ostream* os) { *os << c.layout << " with " << c.values.size() << " values"; }

class RecordLayoutRecords : public ::testing::TestWithParam<MultiCase> {};

TEST_P(RecordLayoutRecords, WritesRecords)
{
    const MultiCase& c = GetParam();
    int status = -99;
    EXPECT_EQ(records_of(c.layout, c.values, status), c.expected);
    EXPECT_EQ(status, ios_ok);
}

std::vector<OutValue> counting(int n, int first = 1)
{
    std::vector<OutValue> values;
    for (int i = 0; i < n; ++i)
        values.emplace_back(std::int32_t{first + i});
    return values;
}

// Integer literals in the braced list become doubles through initializer_list<double>, so F items
// receive real values.
std::vector<OutValue> reals(std::initializer_list<double> list) { return std::vector<OutValue>(list.begin(), list.end()); }

// The expected text of n I8 fields holding first up to first+n-1, each right-aligned in eight
// columns. It assumes every number has at most eight digits.
std::string ten_fields(int first, int n)
{
    std::string record;
    for (int i = 0; i < n; ++i) {
        const std::string digits = std::to_string(first + i);
        record += blanks(8 - digits.size()) + digits;
    }
    return record;
}

// When the layout ends with values still left, the record is written and writing resumes at the
// last top-level parenthesised group, or at the start if there is none. For example, (I1,(I2),I3)
// with five values gives "1 2  3", then " 4" from (I2) and "  5" from I3. When values run out,
// writing stops at the next data item, after the literals before it. A slash ends a record, so
// (//) gives three empty records.
INSTANTIATE_TEST_SUITE_P(Reversion, RecordLayoutRecords, ::testing::Values(
    MultiCase{"(10I8)", counting(25), {ten_fields(1, 10), ten_fields(11, 10), ten_fields(21, 5)}},
    MultiCase{"(10I8)", counting(10), {ten_fields(1, 10)}},
    MultiCase{"(10I8)", {}, {""}},
    MultiCase{"(T2,'Sigma(ns)',':',(T27,8F10.5))", reals({1.0, 2.0, 3.0}),
              {" Sigma(ns):" + blanks(15) + "   1.00000   2.00000   3.00000"}},
    MultiCase{"(T2,'Sigma(ns)',':',(T27,8F10.5))", {}, {" Sigma(ns):"}},
    MultiCase{"(T2,'Fwhm(ns):',(T27,8F10.5))", reals({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
              {" Fwhm(ns):" + blanks(16) + "   1.00000   2.00000   3.00000   4.00000   5.00000   6.00000"
                   "   7.00000   8.00000",
               blanks(26) + "   9.00000  10.00000"}},
    MultiCase{"(I2,2(I1,I1))", counting(9), {" 12345", "6789"}},
    MultiCase{"(I1,(I2),I3)", counting(5), {"1 2  3", " 4  5"}},
    MultiCase{"(A,3(I1))", {"a", 1, 2, 3, 4, 5}, {"a123", "45"}},
    MultiCase{"(I3,/,I3)", counting(2), {"  1", "  2"}},
    MultiCase{"(I3/I3)", counting(2), {"  1", "  2"}},
    MultiCase{"(TR1,A,/)", {"x"}, {" x", ""}},
    MultiCase{"(//)", {}, {"", "", ""}},
    MultiCase{"()", {}, {""}},
    MultiCase{"(I3,'|',I3,'|')", counting(1), {"  1|"}},
    MultiCase{"(8F10.5, 6(I0,A))", reals({1.5}), {"   1.50000"}}),
    testing::PrintedCases{});

// Files that another program reads take a number too wide for its field whole: the field grows to
// the fewest columns that hold it, behind one blank where it would touch the character before.
// A number that fits is written exactly as the layout says.
struct WidenCase {
    const char* name;
    const char* layout;
    std::vector<OutValue> values;
    // The record written under the default overflow, where a number too wide for its field becomes
    // asterisks.
    std::string asterisks;
    // The record written under Overflow::widen, for the same layout and values.
    std::string widened;
};

void PrintTo(const WidenCase& c, std::ostream* os) { *os << c.name; }

class RecordLayoutWiden : public ::testing::TestWithParam<WidenCase> {};

// The same values are written twice, each time into a fresh sink, so the two overflow modes can be
// compared record for record.
TEST_P(RecordLayoutWiden, WritesTheNumberWholeOnlyWhereItDoesNotFit)
{
    const WidenCase& c = GetParam();
    MemoryRecords as_layout;
    EXPECT_EQ(ios_ok, write_layout(as_layout, c.layout, c.values));
    EXPECT_EQ((std::vector<std::string>{c.asterisks}), as_layout.records);
    MemoryRecords widened;
    EXPECT_EQ(ios_ok, write_layout(widened, c.layout, c.values, Overflow::widen));
    EXPECT_EQ((std::vector<std::string>{c.widened}), widened.records);
}

// Worked cases: (F10.3) with 1048575.0 needs "1048575.000", which is eleven columns, so widening
// takes eleven in place of ten. After "   1.00000" the widened field would touch the digit 0, so
// it gets one blank first. After blank columns it gets none. An exponent of 12 cannot fit in one
// digit, so E1 stays asterisks even when widened.
INSTANTIATE_TEST_SUITE_P(Cases, RecordLayoutWiden, ::testing::Values(
    WidenCase{"TimeZeroOfAMillionChannels", "(F10.3)", {1048575.0}, "**********", "1048575.000"},
    WidenCase{"LargestThatFits", "(F10.3)", {999999.999}, "999999.999", "999999.999"},
    WidenCase{"RoundsUpOutOfItsField", "(F10.5)", {9999.999996}, "**********", "10000.00000"},
    WidenCase{"NegativeOutOfItsField", "(F10.4)", {-10000.0}, "**********", "-10000.0000"},
    WidenCase{"ZeroDroppedWhereThatFits", "(F4.3)", {0.5}, ".500", ".500"},
    WidenCase{"AfterBlanksNoExtraBlank", "(T2,'Time-zero channel:',T27,F10.5)", {12345.5},
              " Time-zero channel:" + blanks(7) + "**********", " Time-zero channel:" + blanks(7) + "12345.50000"},
    WidenCase{"AfterAFullFieldOneBlank", "(8F10.5)", {1.0, 12345.0, 2.0},
              "   1.00000**********   2.00000", "   1.00000 12345.00000   2.00000"},
    WidenCase{"FullFieldsTouchAsTheyDid", "(2F10.4)", {99999.1234, 100000.0},
              "99999.1234**********", "99999.1234 100000.0000"},
    WidenCase{"HugeReal", "(F6.2)", {1.0e20}, "******", "100000000000000000000.00"},
    WidenCase{"Integer", "(I5)", {100000}, "*****", "100000"},
    WidenCase{"IntegerWithLeadingZeros", "(I5.5)", {100000}, "*****", "100000"},
    WidenCase{"IntegerAfterItsNeighbour", "(2I3)", {5, -1234}, "  5***", "  5 -1234"},
    WidenCase{"IntegerAfterText", "(A,I2)", {"n=", 123}, "n=**", "n= 123"},
    WidenCase{"Scientific", "(ES7.1)", {-9.96}, "*******", "-1.0E+01"},
    WidenCase{"ExponentBeyondItsDigitsStays", "(ES10.3E1)", {1.5e12}, "**********", "**********"},
    WidenCase{"General", "(G8.3)", {1.0e10}, "********", "1.000E+10"},
    WidenCase{"TextAndLogicalUntouched", "(A2,L1)", {"abc", true}, "abT", "abT"}),
    [](const ::testing::TestParamInfo<WidenCase>& info) { return std::string(info.param.name); });

// In a fixed-length text, the widened "100000" takes six of eight columns and the rest stay blank.
// A five-character text cannot hold it, so the status is a failure.
TEST(RecordLayoutWiden, TextRecordGrowsOnlyWithinItsLength)
{
    std::string room(8, '#');
    EXPECT_EQ(ios_ok, write_text(room, "(I5.5)", {100000}, Overflow::widen));
    EXPECT_EQ("100000  ", room);
    std::string tight(5, '#');
    EXPECT_GT(write_text(tight, "(I5.5)", {100000}, Overflow::widen), 0);
}

// Layouts that cannot be interpreted give a failure and write nothing, and never loop.
class RecordLayoutBadLayout : public ::testing::TestWithParam<const char*> {};

// Each layout is rejected before any record reaches the sink, with a positive status.
TEST_P(RecordLayoutBadLayout, FailsWithoutWriting)
{
    const std::vector<OutValue> values{std::int32_t{1}};
    int status = 0;
    const auto records = records_of(GetParam(), values, status);
    EXPECT_GT(status, 0);
    EXPECT_TRUE(records.empty()) << records.size() << " records";
}

// Among the rejected layouts are unbalanced parentheses, empty items between commas, unknown
// letters, zero widths, missing decimals, a minimum digit count above the width, a repeat count on
// a position or literal, and items not separated by commas. "()" and "('x')" fail here because a
// value is given but no data item can take it.
INSTANTIATE_TEST_SUITE_P(Broken, RecordLayoutBadLayout, ::testing::Values(
    "", "I5", "(I5", "I5)", "(I5))", "((I5)", "(I5,)", "(,I5)", "(I5,,I5)", "(X5)", "(E10.3)", "(D10.3)",
    "(F5)", "(F0.2)", "(F5.)", "(ES0.2)", "(G0.2)", "(A0)", "(L0)", "(Z0)", "(Z)", "(T0)", "(T)", "(TR)",
    "(TR0)", "(2T5)", "(2'x')", "('abc)", "(0I3)", "(I3.4)", "(ES10.3E0)", "(I5 I5)", "(I5 A)", "(Q)",
    "('x')", "()", "(I3.)", "(I2000000)"),
    testing::PrintedCases{});

// The first record "  1x" is written. The reverted group ('x') would never take a value, so
// writing stops with a failure instead of looping forever.
TEST(RecordLayoutErrors, RevertedGroupWithoutDataItemStops)
{
    int status = 0;
    const auto records = records_of("(I3,('x'))", counting(3), status);
    EXPECT_GT(status, 0);
    EXPECT_EQ(records, std::vector<std::string>{"  1x"});
}

// Nested repeat counts multiply to 10^12 passes over items that take no value; both layouts fail
// without writing a record.
TEST(RecordLayoutErrors, HugeRepeatsEndInFailure)
{
    int status = 0;
    EXPECT_TRUE(records_of("(1000000(1000000('x')))", {}, status).empty());
    EXPECT_GT(status, 0);
    EXPECT_TRUE(records_of("(1000000(1000000(T5)))", {}, status).empty());
    EXPECT_GT(status, 0);
}

// 100000 levels of nesting are rejected, while 30 levels work: each value gets its own record
// through reversion.
TEST(RecordLayoutErrors, DeepNestingFails)
{
    int status = 0;
    const std::string deep = std::string(100000, '(') + "I1" + std::string(100000, ')');
    EXPECT_TRUE(records_of(deep, counting(1), status).empty());
    EXPECT_GT(status, 0);
    const std::string nested = std::string(30, '(') + "I1" + std::string(30, ')');
    EXPECT_EQ(records_of(nested, counting(2), status), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(status, ios_ok);
}

TEST(RecordLayoutErrors, ValueOfAnotherKindFails)
{
    int status = 0;
    records_of("(I5)", {1.5}, status);
    EXPECT_GT(status, 0);
    records_of("(F5.1)", {std::int32_t{1}}, status);
    EXPECT_GT(status, 0);
    records_of("(A)", {true}, status);
    EXPECT_GT(status, 0);
    records_of("(L)", {"T"}, status);
    EXPECT_GT(status, 0);
}

// The nonzero status of a failing put_record reaches the caller; MemoryRecords returns 5.
TEST(RecordLayoutErrors, SinkFailureIsReturned)
{
    MemoryRecords sink;
    sink.fail_puts = true;
    const std::vector<OutValue> values{std::int32_t{1}};
    EXPECT_GT(write_layout(sink, "(I5)", values), 0);
}

// Blanks after the layout are ignored. A layout of "*" writes an integer right-aligned in twelve
// columns, while "?" is rejected.
TEST(RecordLayoutErrors, LayoutTextsPaddedToTheirFieldWork)
{
    // Layouts built at run time live in 20-character texts.
    int status = -99;
    EXPECT_EQ(records_of("(10i8)              ", counting(2), status),
              std::vector<std::string>{"       1       2"});
    EXPECT_EQ(status, ios_ok);
    EXPECT_EQ(records_of("*                   ", counting(1), status), std::vector<std::string>{"           1"});
    EXPECT_EQ(status, ios_ok);
    EXPECT_TRUE(records_of("?                   ", counting(1), status).empty());
    EXPECT_GT(status, 0);
}

// write_text keeps the text's length: it fills from column 1 and blanks everything after what was
// written. "()" therefore blanks the whole text, and an empty text stays empty.
TEST(RecordLayoutText, WriteFillsFromTheLeftAndPads)
{
    std::string text(6, '#');
    EXPECT_EQ(write_text(text, "(I0)", {-3}), ios_ok);
    EXPECT_EQ(text, "-3    ");
    EXPECT_EQ(write_text(text, "()", {}), ios_ok);
    EXPECT_EQ(text, "      ");
    EXPECT_EQ(write_text(text, "(A)", {"ab"}), ios_ok);
    EXPECT_EQ(text, "ab    ");
    std::string empty;
    EXPECT_EQ(write_text(empty, "()", {}), ios_ok);
    EXPECT_EQ(empty, "");
}

// Overflowing the text gives a positive status, and whatever fit is kept ("abcde"). A slash cannot
// start a second record in a text, so only " 1" and its padding remain. With free_form, the value
// 7 does not fit in six characters and the text is left all blanks.
TEST(RecordLayoutText, WritingPastTheEndFails)
{
    std::string text(5, '#');
    EXPECT_GT(write_text(text, "(A)", {"abcdefg"}), 0);
    EXPECT_EQ(text, "abcde");
    std::string two(5, '#');
    EXPECT_GT(write_text(two, "(I2,/,I2)", {1, 2}), 0);
    EXPECT_EQ(two, " 1   ");
    std::string narrow(6, '#');
    EXPECT_GT(write_text(narrow, free_form, {std::int32_t{7}}), 0);
    EXPECT_EQ(narrow, "      ");
}

} // namespace
} // namespace vantrel
