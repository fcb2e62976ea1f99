/*
 * Tests that fonts are built from points, device resolution, style letter and angle, and that the
 * set, select and relative calls record each font on a FontDevice while updating the shared
 * font_state. They also test font_lists, which sorts and filters family lists,
 * font_list_selection, which picks a 1-based list position, copycstr and the start values of the
 * page setup record. FontsTest resets the shared font state on both sides of each test, because
 * those calls keep the base size, face and current and report fonts between calls.
 */
#include "common/fonts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/page_setup.h"
#include "support/case_names.h"

namespace vantrel {

namespace platform {
// Placed in FontSpec's namespace so googletest finds it by argument-dependent lookup, and a failed
// comparison prints every field.
void PrintTo(const FontSpec& font, std::ostream* out)
{
    *out << font.face << ' ' << font.points << "pt h" << font.pixel_height << " l" << font.line_height << " w"
         << font.weight << (font.italic ? " italic" : "") << " e" << font.escapement;
}
} // namespace platform

namespace {

// Reports a fixed resolution and appends each selected font, so tests can check both how many
// fonts were selected and in what order.
class RecordingDevice final : public FontDevice {
public:
    explicit RecordingDevice(int dpi) : dpi_(dpi) {}
    int dots_per_inch_y() const override { return dpi_; }
    void select_font(const FontSpec& font) override { selected.push_back(font); }

    std::vector<FontSpec> selected;

private:
    int dpi_;
};

class FontsTest : public ::testing::Test {
protected:
    FontsTest() { reset_font_state(); }
    ~FontsTest() override { reset_font_state(); }
};

struct SizeCase {
    float points;
    int dpi;
    int pixel_height;
    int line_height;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.points << " pt at " << c.dpi << " dpi"; }

class FontSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FontSizes, HeightAndLineHeightAreTruncatedLikeTheHosts)
{
    const FontSpec font = make_font("Arial", GetParam().points, "N", 0, GetParam().dpi);
    EXPECT_EQ(font.pixel_height, GetParam().pixel_height);
    EXPECT_EQ(font.line_height, GetParam().line_height);
}

// Height is points × dpi / 72 truncated, and line height is points × dpi / 60 truncated: 9.5 pt at
// 96 dpi gives 12.67 → 12 and 15.2 → 15, so rounding would fail these cases.
INSTANTIATE_TEST_SUITE_P(Resolutions, FontSizes,
                         ::testing::Values(SizeCase{10.0f, 96, 13, 16}, SizeCase{10.0f, 600, 83, 100},
                                           SizeCase{9.5f, 96, 12, 15}, SizeCase{9.5f, 600, 79, 95},
                                           SizeCase{11.0f, 96, 14, 17}, SizeCase{11.0f, 600, 91, 110},
                                           SizeCase{8.0f, 96, 10, 12}, SizeCase{24.0f, 600, 200, 240}),
                         testing::PrintedCases{});

TEST(FontStyles, FirstLetterDecidesWeightAndSlant)
{
    struct Case {
        const char* style;
        int weight;
        bool italic;
    };
    for (const Case c : {Case{"normal", 400, false}, Case{"Italic", 400, true}, Case{"bold", 700, false},
                         Case{"X", 700, true}, Case{"", 700, true}}) {
        const FontSpec font = make_font("Arial", 10.0f, c.style, 0, 96);
        EXPECT_EQ(font.weight, c.weight) << c.style;
        EXPECT_EQ(font.italic, c.italic) << c.style;
    }
    // An angle of 90 becomes an escapement of 900, and trailing blanks are cut from the face name.
    EXPECT_EQ(make_font("Arial", 10.0f, "N", 90, 96).escapement, 900);
    EXPECT_EQ(make_font("Arial   ", 10.0f, "N", 0, 96).face, "Arial");
}

TEST_F(FontsTest, DefaultFontSetsTheBaseAndBecomesTheReportFont)
{
    RecordingDevice screen(96);
    // The face and size come as blank-padded fixed-width text; both are trimmed, and at 96 dpi 10
    // pt gives 13 and 16.
    set_default_font(screen, "Courier New                     ", "10    ");
    EXPECT_EQ(font_state().font_facename, "Courier New");
    EXPECT_EQ(font_state().font_pointsize, 10.0f);
    ASSERT_EQ(screen.selected.size(), 1u);
    const FontSpec expected{"Courier New", 10.0f, 13, 16, font_weight::normal, false, 0};
    EXPECT_EQ(screen.selected[0], expected);
    EXPECT_EQ(font_state().hfont_current, expected);
    EXPECT_EQ(font_state().hfont_report, expected);
}

TEST_F(FontsTest, SizeThatIsBlankZeroOrNegativeGivesTenPoints)
{
    for (const char* size : {"      ", "0", "-3", ""}) {
        // Reset on each pass so that the base left by the previous size cannot decide the result.
        reset_font_state();
        RecordingDevice screen(96);
        set_default_font(screen, "Arial", size);
        EXPECT_EQ(font_state().font_pointsize, 10.0f) << '"' << size << '"';
        EXPECT_EQ(screen.selected.at(0).pixel_height, 13) << '"' << size << '"';
    }
}

TEST_F(FontsTest, SizeThatDoesNotReadKeepsThePreviousBase)
{
    RecordingDevice screen(96);
    set_default_font(screen, "Arial", "9.5");
    EXPECT_EQ(font_state().font_pointsize, 9.5f);
    EXPECT_EQ(screen.selected.back().pixel_height, 12);
    EXPECT_EQ(screen.selected.back().line_height, 15);
    // "big" does not read as a number, so the 9.5 base from the earlier call stays.
    set_default_font(screen, "Arial", "big");
    EXPECT_EQ(font_state().font_pointsize, 9.5f);
}

TEST_F(FontsTest, RelativeFontLeavesTheBaseAlone)
{
    RecordingDevice printer(600);
    set_default_font(printer, "Courier New", "10");
    // One point is added to the base of 10 without moving it; 11 pt at 600 dpi gives 91 and 110.
    select_relative_font(printer, 1.0f, "Normal", 0);
    EXPECT_EQ(font_state().font_pointsize, 10.0f);
    ASSERT_EQ(printer.selected.size(), 2u);
    EXPECT_EQ(printer.selected[1].points, 11.0f);
    EXPECT_EQ(printer.selected[1].pixel_height, 91);
    EXPECT_EQ(printer.selected[1].line_height, 110);
    // The report font is still the one the default font made.
    EXPECT_EQ(font_state().hfont_report->points, 10.0f);
    EXPECT_EQ(font_state().hfont_current->points, 11.0f);
}

TEST_F(FontsTest, SelectFontMovesTheBase)
{
    RecordingDevice screen(96);
    set_default_font(screen, "Arial", "10");
    // select_font moves the base to 14 but keeps the face that the default font set.
    select_font(screen, 14.0f, "B", 90);
    EXPECT_EQ(font_state().font_pointsize, 14.0f);
    EXPECT_EQ(screen.selected.back().weight, font_weight::bold);
    EXPECT_EQ(screen.selected.back().escapement, 900);
    EXPECT_EQ(screen.selected.back().face, "Arial");
}

TEST(FontLists, SortedByByteValueWithoutLimitAndEachFamilyOnce)
{
    std::vector<FontFamily> families;
    for (int i = 150; i >= 1; --i)
        families.push_back({"Family " + std::to_string(1000 + i), false, true, true});
    families.push_back({"courier", true, true, true});
    families.push_back({"Mono", true, true, true});
    families.push_back({"Mono", true, true, true});
    families.push_back({"Bitmap Mono", true, false, true});
    families.push_back({"Symbols Mono", true, true, false});
    // Byte order puts "Mono" before "courier"; the duplicate "Mono" appears once; "Bitmap Mono"
    // (third flag false) is in neither list; "Symbols Mono" (fourth flag false) is in the graphic
    // list only, which makes 153 entries.
    const FontLists lists = font_lists(families);
    EXPECT_EQ(lists.report, (std::vector<std::string>{"Mono", "courier"}));
    ASSERT_EQ(lists.graphic.size(), 153u);
    EXPECT_EQ(lists.graphic.front(), "Family 1001");
    EXPECT_EQ(lists.graphic[149], "Family 1150");
    EXPECT_EQ(lists.graphic[150], "Mono");
    EXPECT_EQ(lists.graphic.back(), "courier");
}

TEST(FontLists, OneFixedPitchFamilyGivesOneReportFont)
{
    const std::vector<FontFamily> families{{"Arial", false, true, true}, {"Liberation Mono", true, true, true}};
    EXPECT_EQ(font_lists(families).report, std::vector<std::string>{"Liberation Mono"});
}

TEST(FontLists, CurrentFontIsSelectedByNameOrTheFirstItem)
{
    std::vector<std::string> list;
    for (int i = 0; i < 120; ++i)
        list.push_back("Family " + std::to_string(1000 + i));
    list.push_back("A family whose name is longer than thirty-two characters");
    // The result is 1-based: "Family 1110" sits at index 110, so 111. Trailing blanks on the
    // wanted name are ignored, and a name over 32 characters still matches in full. A missing
    // name, or one that differs only in case, gives 1.
    EXPECT_EQ(font_list_selection(list, "Family 1110                     "), 111);
    EXPECT_EQ(font_list_selection(list, "A family whose name is longer than thirty-two characters"), 121);
    EXPECT_EQ(font_list_selection(list, "Missing"), 1);
    EXPECT_EQ(font_list_selection(list, "family 1110"), 1);   // case counts
}

TEST(CopyCstr, CopiesUpToTheNulIntoTheFixedText)
{
    std::string text(8, '#');
    // Copies up to the NUL, pads with blanks to the text's fixed length and cuts at it; a source
    // that starts with NUL leaves the text as it was.
    copycstr(std::string_view("Arial\0xyz", 9), text);
    EXPECT_EQ(text, "Arial   ");
    copycstr("A very long face name", text);
    EXPECT_EQ(text, "A very l");
    copycstr(std::string_view("\0abc", 4), text);
    EXPECT_EQ(text, "A very l");
}

TEST(PageSetupRecord, StartValues)
{
    reset_page_setup();
    const PageSetup& setup = page_setup();
    // The font names are 32 characters and the sizes 6, which is the padded form set_default_font
    // trims.
    EXPECT_EQ(setup.report_fontname, "Courier New" + std::string(21, ' '));
    EXPECT_EQ(setup.report_fontsize, "10    ");
    EXPECT_EQ(setup.graph_fontname, "Arial" + std::string(27, ' '));
    EXPECT_EQ(setup.graph_fontsize, "10    ");
    EXPECT_EQ(setup.margin_left, 2.0f);
    EXPECT_EQ(setup.margin_right, 2.0f);
    EXPECT_EQ(setup.margin_top, 2.0f);
    EXPECT_EQ(setup.margin_bottom, 2.0f);
}

} // namespace
} // namespace vantrel
