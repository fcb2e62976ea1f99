/*
 * Checks the text rules of the simulation parameter file: how a value is tidied, padded into its
 * forty-column field and joined with its tag and comment into one line, and how a line read back
 * is split into a six-character tag and the rest. The tag table is checked for the order in which
 * the writer emits the tags and for the comments it carries. The title header round trip, comment
 * cutting and the clamp on the next spectrum number are then checked one function at a time. The
 * parameterized suites print only the input text of each case.
 */
#include "simulation/parameter_file_format.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace vantrel {
namespace {

// One input to tidy_value_text and the exact text it must return.
struct TidyCase {
    const char* value_text;
    const char* tidied;
};

// Prints only the raw input, so a failing case is reported by the value text that went in.
void PrintTo(const TidyCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.value_text); }

class TidyValueText : public ::testing::TestWithParam<TidyCase> {};

TEST_P(TidyValueText, BlanksCaseAndTrailingFractionZeros)
{
    EXPECT_EQ(tidy_value_text(GetParam().value_text), GetParam().tidied);
}

// Plain decimals lose trailing fraction zeros but keep the point ("1.0000" gives "1."), exponent
// forms keep their digits and only get an upper-case E, integers are only trimmed, and several
// values are joined by a single blank; an empty or all-blank input gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, TidyValueText,
    ::testing::Values(TidyCase{"              0.1800", "0.18"},
                      TidyCase{"              1.0000", "1."},
                      TidyCase{"              0.0000", "0."},
                      TidyCase{"   1000000.00000000     ", "1000000."},
                      TidyCase{"          2.5000E-02", "2.5000E-02"},
                      TidyCase{"  5.000000074505806E-002", "5.000000074505806E-002"},
                      TidyCase{"  0.000000000000000E+000", "0.000000000000000E+000"},
                      TidyCase{"        1024", "1024"},
                      TidyCase{"         100", "100"},
                      TidyCase{"      -12345", "-12345"},
                      TidyCase{"              0.1250              0.4000", "0.125 0.4"},
                      TidyCase{"  70.0000   30.0000  ", "70. 30."},
                      TidyCase{"  1.5000e+00  2.5e0", "1.5000E+00 2.5E0"},
                      TidyCase{"  abc.100", "ABC.1"},
                      TidyCase{"", ""},
                      TidyCase{"                                        ", ""}),
    testing::PrintedCases{});

// The field is padded to forty columns, while text of thirty-nine characters or more gets exactly
// one blank, so 39 characters give 40 and 57 give 58; in every case here the value ends with at
// least one blank.
TEST(ValueField, PadsToFortyOrAddsOneBlank)
{
    EXPECT_EQ(value_field("1024"), "1024" + std::string(36, ' '));
    EXPECT_EQ(value_field(std::string(39, '9')), std::string(39, '9') + " ");
    EXPECT_EQ(value_field(std::string(40, '9')), std::string(40, '9') + " ");
    EXPECT_EQ(value_field(std::string(57, '9')), std::string(57, '9') + " ");
    EXPECT_EQ(value_field(""), std::string(40, ' '));
}

TEST(TaggedLine, TagInSevenColumnsCommentFromColumnFortyEight)
{
    // The tag takes seven columns and the tidied value forty, so the comment starts at column 47
    // counted from zero; trailing blanks of the comment are dropped.
    const std::string line = tagged_line("TA", "              0.1250              0.4000", "! Lifetimes (ns)   ");
    EXPECT_EQ(line, "TA     0.125 0.4                               ! Lifetimes (ns)");
    EXPECT_EQ(line.find('!'), 47U);
}

TEST(TaggedLine, AnAllBlankValueGivesAnEmptyField)
{
    // A value of only blanks tidies to nothing and so leaves the field as forty blanks.
    EXPECT_EQ(tagged_line("FWHM", std::string(200, ' '), "! FWHMs (ns) of the Gaussians"),
              "FWHM   " + std::string(40, ' ') + "! FWHMs (ns) of the Gaussians");
}

TEST(TagTable, WriterOrderNamesAndComments)
{
    std::string names;
    // Concatenates the names in table order, the order in which the writer emits the lines.
    for (const TagInfo& info : parameter_tags)
        names += std::string(info.name) + ' ';
    EXPECT_EQ(names, "NCHAN AREA BACKGR T0 CHATIM KG FWHM OMEGA DP0 K0 TA SIGMA RINT IX NSPEC AUTONR NEXTNR ");
    for (const TagInfo& info : parameter_tags) {
        EXPECT_EQ(tag_info(info.tag).name, info.name);
        // AUTONR is the one tag whose comment need not begin with "! ".
        if (info.tag != ParameterTag::autonr) {
            EXPECT_EQ(info.comment.substr(0, 2), "! ") << info.name;
        }
    }
    EXPECT_EQ(tag_info(ParameterTag::omega).comment, "! Gaussian intensities (%) - must add up to 100");
    EXPECT_EQ(tag_info(ParameterTag::sigma).comment, "! Log-normal standard deviation (0=no broadening)");
}

// One field read from a line and the tag find_tag must report, or nullopt for none.
struct TagCase {
    const char* field;
    std::optional<ParameterTag> tag;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.field); }

class FindTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(FindTag, SixUpperCaseCharactersMatchExactly)
{
    EXPECT_EQ(find_tag(GetParam().field), GetParam().tag) << GetParam().field;
}

// Only the first six characters count, so "AUTONRX" still finds AUTONR while "NCHANS" is six
// characters naming no tag; trailing blanks pad a short tag, and lower case finds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, FindTag,
                         ::testing::Values(TagCase{"NCHAN", ParameterTag::nchan},
                                           TagCase{"NCHAN ", ParameterTag::nchan},
                                           TagCase{"T0", ParameterTag::t0},
                                           TagCase{"AUTONR", ParameterTag::autonr},
                                           TagCase{"AUTONRX", ParameterTag::autonr},
                                           TagCase{"NEXTNR", ParameterTag::nextnr},
                                           TagCase{"nchan", std::nullopt},
                                           TagCase{"NCHANS", std::nullopt},
                                           TagCase{"!", std::nullopt},
                                           TagCase{"", std::nullopt},
                                           TagCase{"      ", std::nullopt}),
                         testing::PrintedCases{});

TEST(SplitTaggedLine, TagUpToTheFirstBlankRestWithoutLeadingBlanks)
{
    // The tag field comes back six characters wide in each case: "KG" is padded with blanks,
    // "BACKGROUND" is cut to "BACKGR" while the whole word is still consumed, and a line starting
    // with a blank gives six blanks and leaves its first word in the rest.
    SplitLine split = split_tagged_line("KG     2                ! Number");
    EXPECT_EQ(split.tag_field, "KG    ");
    EXPECT_EQ(split.rest, "2                ! Number");

    split = split_tagged_line("   AREA 5");
    EXPECT_EQ(split.tag_field, "      ");
    EXPECT_EQ(split.rest, "AREA 5");

    split = split_tagged_line("NCHAN");
    EXPECT_EQ(split.tag_field, "NCHAN ");
    EXPECT_EQ(split.rest, "");

    split = split_tagged_line("BACKGROUND 3");
    EXPECT_EQ(split.tag_field, "BACKGR");
    EXPECT_EQ(split.rest, "3");
}

TEST(Header, RecordIsTheHeaderTextAndTheTrimmedTitle)
{
    // Trailing blanks of the title are dropped after the header text "SIMULATION PARAMETERS: ".
    EXPECT_EQ(header_record("Test" + std::string(76, ' ')), "SIMULATION PARAMETERS: Test");
    EXPECT_EQ(header_record(""), "SIMULATION PARAMETERS: ");
}

struct HeaderCase {
    std::string record;
    std::string title;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.record); }

class TitleFromHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(TitleFromHeader, HeaderRule)
{
    EXPECT_EQ(title_from_header(GetParam().record), GetParam().title);
}

// A header record whose first colon lies within the first eighty characters gives the text after
// that colon, trimmed at both ends and cut to eighty; any other record is cut to eighty characters
// with only trailing blanks dropped, which is why the colon at column 85 leaves just "SIMULATION".
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleFromHeader,
    ::testing::Values(HeaderCase{"SIMULATION PARAMETERS: Test", "Test"},
                      HeaderCase{"SIMULATION PARAMETERS:    spaced  title  ", "spaced  title"},
                      HeaderCase{"SIMULATION PARAMETERS: a: b", "a: b"},
                      HeaderCase{"SIMULATION without colon", "SIMULATION without colon"},
                      HeaderCase{"Simulation: lower case", "Simulation: lower case"},
                      HeaderCase{"  Old title of a file", "  Old title of a file"},
                      HeaderCase{std::string(100, 'x'), std::string(80, 'x')},
                      // A title of full length after the header text comes back whole, not cut to 57.
                      HeaderCase{"SIMULATION PARAMETERS: " + std::string(80, 't'), std::string(80, 't')},
                      HeaderCase{"SIMULATION PARAMETERS: " + std::string(90, 't'), std::string(80, 't')},
                      // The colon must stand within the first 80 characters.
                      HeaderCase{"SIMULATION" + std::string(75, ' ') + ": late", "SIMULATION"},
                      HeaderCase{"", ""}),
    testing::PrintedCases{});

TEST(CutComment, EverythingFromTheFirstBangBecomesBlanks)
{
    // Blanks replace the comment rather than removing it, so the line keeps its 32 characters:
    // "1024" plus 28 blanks.
    std::string line = "1024      ! Number ! of channels";
    cut_comment(line);
    EXPECT_EQ(line, "1024" + std::string(28, ' '));
    line = "no comment";
    cut_comment(line);
    EXPECT_EQ(line, "no comment");
}

TEST(ClampNextNumber, OneTo99999)
{
    // Values below one become 1, and values above 99999 become 99999.
    EXPECT_EQ(clamp_next_number(-5), 1);
    EXPECT_EQ(clamp_next_number(0), 1);
    EXPECT_EQ(clamp_next_number(1), 1);
    EXPECT_EQ(clamp_next_number(99999), 99999);
    EXPECT_EQ(clamp_next_number(100000), 99999);
}

} // namespace
} // namespace vantrel
