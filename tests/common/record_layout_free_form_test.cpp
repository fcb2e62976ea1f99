// Free-form records: default layouts on output; separators, nulls, repeat counts, slashes,
// quotes, tabs and values that do not fit on input.

#include "common/record_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "record_layout_memory.h"
#include "support/case_names.h"

namespace vantrel {
namespace {

using testing::MemoryRecords;
using testing::records_of;

// Start value of every target, so a slot the read leaves alone still shows -777.
constexpr std::int32_t untouched = -777;

// One output case: the values written with free_form and the single record expected.
struct FreeOutputCase {
    std::vector<OutValue> values;
    std::string expected;
};

// Names each case by its expected record in the test output.
void PrintTo(const FreeOutputCase& c, std::ostream* os) { *os << "[" << c.expected << "]"; }

class RecordLayoutFreeFormOutput : public ::testing::TestWithParam<FreeOutputCase> {};

TEST_P(RecordLayoutFreeFormOutput, WritesDefaultLayouts)
{
    // -99 is no status, so the check below proves that records_of set it.
    int status = -99;
    EXPECT_EQ(records_of(free_form, GetParam().values, status), std::vector<std::string>{GetParam().expected});
    EXPECT_EQ(status, ios_ok);
}

// Widths traced from the cases: a double takes 24 characters, with 1.0 and 100.0 in fixed form and
// 0.01, 0.0 and 1e300 in E form; an int32 takes 12; a float takes 15, with 0.1 fixed and 1.5e-5 in
// E form; a logical takes 2. Only a text that comes first gets a leading blank, so "abc","de"
// gives " abcde" while 1,"abc" gives the integer field followed directly by abc. No values give an
// empty record.
INSTANTIATE_TEST_SUITE_P(Values, RecordLayoutFreeFormOutput, ::testing::Values(
    FreeOutputCase{{1.0}, "   1.00000000000000     "},
    FreeOutputCase{{100.0}, "   100.000000000000     "},
    FreeOutputCase{{0.01}, "  1.000000000000000E-002"},
    FreeOutputCase{{0.0}, "  0.000000000000000E+000"},
    FreeOutputCase{{-1.5}, "  -1.50000000000000     "},
    FreeOutputCase{{1e300}, "  1.000000000000000E+300"},
    FreeOutputCase{{std::int32_t{10}}, "          10"},
    FreeOutputCase{{std::int32_t{-10}, std::int32_t{5}}, "         -10           5"},
    FreeOutputCase{{1.0F}, "   1.000000    "},
    FreeOutputCase{{0.1F}, "  0.1000000    "},
    FreeOutputCase{{1.5e-5F}, "  1.5000000E-05"},
    FreeOutputCase{{true}, " T"},
    FreeOutputCase{{false, true}, " F T"},
    FreeOutputCase{{"abc"}, " abc"},
    FreeOutputCase{{"abc", "de"}, " abcde"},
    FreeOutputCase{{std::int32_t{1}, "abc"}, "           1abc"},
    FreeOutputCase{{}, ""}),
    testing::PrintedCases{});

TEST(RecordLayoutFreeFormOutput, FreeFormIsRecognisedWithBlanks)
{
    int status = -99;
    // Blanks around the asterisk still select free form, so 3 is written in the 12-wide integer
    // field.
    EXPECT_EQ(records_of(" * ", {std::int32_t{3}}, status), std::vector<std::string>{"           3"});
    EXPECT_EQ(status, ios_ok);
}

// Reads the records into integers, each starting at untouched; returns the status.
int read_integers(std::vector<std::string> records, std::vector<std::int32_t>& values, std::size_t count)
{
    MemoryRecords source(std::move(records));
    // values must be sized before refs is built from it, because the refs refer to its elements
    // and a later resize would leave them dangling.
    values.assign(count, untouched);
    const std::vector<InRef> refs(values.begin(), values.end());
    return read_layout(source, free_form, refs);
}

struct FreeInputCase {
    std::vector<std::string> records;
    // 0 for success, -1 when the records run out, and 1 for any failure.
    int status;
    std::vector<std::int32_t> expected;
};

void PrintTo(const FreeInputCase& c, std::ostream* os)
{
    for (const auto& r : c.records)
        *os << "[" << r << "]";
}

class RecordLayoutFreeFormIntegers : public ::testing::TestWithParam<FreeInputCase> {};

TEST_P(RecordLayoutFreeFormIntegers, Reads)
{
    const FreeInputCase& c = GetParam();
    std::vector<std::int32_t> values;
    const int status = read_integers(c.records, values, c.expected.size());
    // Every positive status counts as 1, since the cases only tell failure from success.
    EXPECT_EQ(status > 0 ? 1 : status, c.status);
    EXPECT_EQ(values, c.expected);
}

// Short alias that keeps the case table readable.
const std::int32_t u = untouched;

// A slash ends the read and leaves later slots untouched; an empty field between commas, a leading
// comma or a null repeat such as 2* keeps the start value; 5*1 fills only the two slots there are;
// tabs act as blanks; values go on across records and past blank ones. 1 2.5 3 fails at 2.5,
// leaving 1 read; 3000000000 overflows int32; a quoted '12' and the repeat 0*5 fail.
INSTANTIATE_TEST_SUITE_P(Records, RecordLayoutFreeFormIntegers, ::testing::Values(
    FreeInputCase{{"1 2 , 3/"}, 0, {1, 2, 3, u}},
    FreeInputCase{{"1,2,3"}, 0, {1, 2, 3}},
    FreeInputCase{{"  1   2    3   "}, 0, {1, 2, 3}},
    FreeInputCase{{"1,,3"}, 0, {1, u, 3}},
    FreeInputCase{{"1 , , 3"}, 0, {1, u, 3}},
    FreeInputCase{{",2,3"}, 0, {u, 2, 3}},
    FreeInputCase{{"1,2,,"}, 0, {1, 2, u}},
    FreeInputCase{{"3*7"}, 0, {7, 7, 7}},
    FreeInputCase{{"2*7 8"}, 0, {7, 7, 8}},
    FreeInputCase{{"2*,5"}, 0, {u, u, 5}},
    FreeInputCase{{"2* 5"}, 0, {u, u, 5}},
    FreeInputCase{{"5*1"}, 0, {1, 1}},
    FreeInputCase{{"1\t2\t\t3"}, 0, {1, 2, 3}},
    FreeInputCase{{"\t1,\t2"}, 0, {1, 2}},
    FreeInputCase{{"1 2", "3"}, 0, {1, 2, 3}},
    FreeInputCase{{"1,", "2"}, 0, {1, 2}},
    FreeInputCase{{"1", ",2"}, 0, {1, 2}},
    FreeInputCase{{"", "  ", "4"}, 0, {4}},
    FreeInputCase{{"1/ 2"}, 0, {1, u}},
    FreeInputCase{{"/"}, 0, {u}},
    FreeInputCase{{"-5 +6"}, 0, {-5, 6}},
    FreeInputCase{{"1 2"}, -1, {1, 2, u}},
    FreeInputCase{{}, -1, {u}},
    FreeInputCase{{"1 2.5 3"}, 1, {1, u, u}},
    FreeInputCase{{"1e3"}, 1, {u}},
    FreeInputCase{{"'12'"}, 1, {u}},
    FreeInputCase{{"1 3000000000"}, 1, {1, u}},
    FreeInputCase{{"-2147483648 2147483647"}, 0, {-2147483647 - 1, 2147483647}},
    FreeInputCase{{"0*5"}, 1, {u}}),
    testing::PrintedCases{});

TEST(RecordLayoutFreeFormInput, EachReadStartsAtANewRecord)
{
    MemoryRecords source({"1 2 3", "4 5 / 6", "7"});
    std::int32_t a = 0;
    std::int32_t b = 0;
    // Reading one value from "1 2 3" drops 2 and 3, so the next read starts at "4 5 / 6".
    EXPECT_EQ(read_layout(source, free_form, std::vector<InRef>{a}), ios_ok);
    EXPECT_EQ(a, 1);
    // The slash ends that record early, so 6 is never read.
    EXPECT_EQ(read_layout(source, free_form, std::vector<InRef>{a, b}), ios_ok);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(read_layout(source, free_form, {}), ios_ok);   // skips the record "7"
    // The record "7" was used up by the empty read, so nothing is left.
    EXPECT_EQ(read_layout(source, free_form, std::vector<InRef>{a}), ios_end_of_file);
}

TEST(RecordLayoutFreeFormInput, RealsLogicalsAndTexts)
{
    // Reals take e and d exponents, 12 fills a float, .TRUE. and f are logicals, a doubled quote
    // gives one quote, and 2*'ab' repeats into two texts of different lengths.
    MemoryRecords source({"2.5 1e3, -0.5d0 12 .TRUE. f 'it''s' \"x y\" plain,2*'ab'"});
    double x = 0, y = 0, z = 0;
    float w = 0;
    bool t = false, f = true;
    std::string q(6, '#'), d(2, '#'), p(7, '#'), r1(3, '#'), r2(1, '#');
    EXPECT_EQ(read_layout(source, free_form, std::vector<InRef>{x, y, z, w, t, f, q, d, p, r1, r2}), ios_ok);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(y, 1000.0);
    EXPECT_EQ(z, -0.5);
    EXPECT_EQ(w, 12.0F);
    EXPECT_EQ(t, true);
    EXPECT_EQ(f, false);
    // A shorter text is padded on the right with blanks up to the variable's length.
    EXPECT_EQ(q, "it's  ");
    EXPECT_EQ(d, "x ");   // a text longer than its variable keeps its first characters
    EXPECT_EQ(p, "plain  ");
    EXPECT_EQ(r1, "ab ");
    // r2 has length 1, so it keeps only the 'a' of 'ab'.
    EXPECT_EQ(r2, "a");
}

TEST(RecordLayoutFreeFormInput, QuotedTextKeepsSeparators)
{
    MemoryRecords source({"'a, b/c'  next"});
    std::string a(8, '#'), b(4, '#');
    EXPECT_EQ(read_layout(source, free_form, std::vector<InRef>{a, b}), ios_ok);
    // Inside quotes the comma and the slash are text, not separators.
    EXPECT_EQ(a, "a, b/c  ");
    EXPECT_EQ(b, "next");
}

TEST(RecordLayoutFreeFormInput, ValuesThatDoNotFitTheirKindFail)
{
    // Each of these fails for a float, including 1e39, which is beyond float range, and the target
    // keeps -7.
    for (const char* record : {"1e39", "-1e39", "1e400", "abc", "1.5.5"}) {
        float f = -7.0F;
        MemoryRecords source({record});
        EXPECT_GT(read_layout(source, free_form, std::vector<InRef>{f}), 0) << record;
        EXPECT_EQ(f, -7.0F) << record;
    }
    double d = -7.0;
    MemoryRecords huge({"1e400"});
    // 1e400 is beyond double range as well.
    EXPECT_GT(read_layout(huge, free_form, std::vector<InRef>{d}), 0);
    EXPECT_EQ(d, -7.0);
    bool b = true;
    MemoryRecords notlogical({"yes"});
    // yes is no logical form, so the read fails and b keeps true.
    EXPECT_GT(read_layout(notlogical, free_form, std::vector<InRef>{b}), 0);
    EXPECT_EQ(b, true);
}

TEST(RecordLayoutFreeFormInput, ReadTextOfOneRecord)
{
    std::int32_t a = 0;
    std::int32_t b = untouched;
    // read_text treats the given string as the only record.
    EXPECT_EQ(read_text(" 12 ", free_form, {a}), ios_ok);
    EXPECT_EQ(a, 12);
    // The second item finds no more input, so the status is end of file, yet a already holds 13.
    EXPECT_EQ(read_text(" 13 ", free_form, {a, b}), ios_end_of_file);
    EXPECT_EQ(a, 13);
    EXPECT_EQ(b, untouched);
}

} // namespace
} // namespace vantrel
