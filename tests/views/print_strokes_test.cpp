/*
 * Tests graftext and graftx, which draw some characters as line strokes instead of text. Each
 * character takes one cell a fifth of a centimetre wide and one line height tall. A
 * RecordingSurface captures polylines and texts so cells can be checked point by point. The print
 * page is set to 250 pixels per cm with a line height of 100, giving cells of 50 x 100 pixels. A
 * last test prints through a real 600 dpi job and checks the rendered page for the strokes.
 */
#include "views/print_strokes.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <bit>
#include <vector>

#include "common/page_setup.h"
#include "platform/pdf_printer_host.h"
#include "platform/qpainter_surface.h"
#include "platform/recording_surface.h"
#include "support/case_names.h"
#include "support/test_files.h"
#include "views/pdf_reading.h"
#include "views/print_job.h"

namespace vantrel::views {
namespace {

using platform::DrawKind;
using platform::Point;
using platform::RecordingSurface;
using Strokes = std::vector<std::vector<Point>>;

// Cells of 50 x 100 pixels: 0.2 cm at 250 pixels per cm, a line height of 100.
class StrokesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_print_page();
        print_page().page_ppcm = 250.0f;
        print_page().line_height = 100;
    }
    // Resets the print page so the 250 ppcm and line height set here do not reach other tests.
    void TearDown() override { reset_print_page(); }

    // Collects the points of each polyline in drawing order; texts and other operations are left
    // out.
    static Strokes strokes_of(const RecordingSurface& surface)
    {
        Strokes strokes;
        for (const platform::DrawOperation& op : surface.of_kind(DrawKind::polyline))
            strokes.push_back(op.points);
        return strokes;
    }
};

TEST_F(StrokesTest, TheCellIsAFifthOfACentimetre)
{
    // 0.2 cm at 250 ppcm is 50 pixels; at 600 dpi 236.22 x 0.2 = 47.24, cut to 47.
    EXPECT_EQ(50, stroke_cell_width());
    print_page().page_ppcm = 236.22047f;   // 600 dpi
    EXPECT_EQ(47, stroke_cell_width());
}

TEST_F(StrokesTest, LettersAToODrawTheStrokesOfTheirLowFourBits)
{
    // Centre (25, 50); up to (25, 0), right to (50, 50), down to (25, 100), left to (0, 50).
    const std::vector<Point> ends{{25, 0}, {50, 50}, {25, 100}, {0, 50}};
    // Letters A to O carry a stroke mask in their low four bits, each stroke from the cell's
    // centre: bit 0 up, 1 right, 2 down, 3 left. A is 0x41, up only; O is 0x4F, all four.
    for (char letter = 'A'; letter <= 'O'; ++letter) {
        RecordingSurface surface;
        int x = 0;
        graftext(surface, x, 0, std::string(1, letter));
        const int bits = letter & 15;
        Strokes expected;
        for (int k = 0; k < 4; ++k)
            if (bits & (1 << k))
                expected.push_back({{25, 50}, ends[static_cast<std::size_t>(k)]});
        EXPECT_EQ(expected, strokes_of(surface)) << letter;
        EXPECT_EQ(static_cast<std::size_t>(std::popcount(static_cast<unsigned>(bits))), expected.size());
        EXPECT_TRUE(surface.texts().empty()) << letter;
        EXPECT_EQ(50, x);
    }
}

struct StrokeCase {
    const char* name;
    bool graftx;         // else graftext
    char character;
    Strokes strokes;     // in the cell at (0, 0)
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class StrokeSetTest : public StrokesTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeSetTest, DrawsItsStrokes)
{
    const StrokeCase& c = GetParam();
    RecordingSurface surface;
    int x = 0;
    (c.graftx ? graftx : graftext)(surface, x, 0, std::string(1, c.character));
    EXPECT_EQ(c.strokes, strokes_of(surface));
    EXPECT_TRUE(surface.texts().empty());
    EXPECT_EQ(50, x);
}

// Named points of the 50 x 100 cell at the origin: the centre, the midpoints of the edges and the
// corners.
const Point centre{25, 50}, top{25, 0}, bottom{25, 100}, left{0, 50}, right{50, 50};
const Point top_left{0, 0}, top_right{50, 0}, bottom_left{0, 100}, bottom_right{50, 100};

INSTANTIATE_TEST_SUITE_P(
    Characters, StrokeSetTest,
    ::testing::Values(StrokeCase{"TextArrowLeft", false, '<', {{top_right, left, bottom_right}}},
                      StrokeCase{"TextArrowRight", false, '>', {{top_left, right, bottom_left}}},
                      StrokeCase{"TextSlash", false, '/', {{bottom_left, top_right}}},
                      StrokeCase{"TextBackslash", false, '\\', {{top_left, bottom_right}}},
                      StrokeCase{"TextEquals", false, '=', {{{0, 33}, {50, 33}}, {{0, 66}, {50, 66}}}},
                      StrokeCase{"Minus", true, '-', {{left, right}}},
                      StrokeCase{"Bar", true, '|', {{top, bottom}}},
                      StrokeCase{"Plus", true, '+', {{left, right}, {top, bottom}}},
                      StrokeCase{"TeeDown", true, 'T', {{left, right}, {centre, bottom}}},
                      StrokeCase{"TeeUp", true, 't', {{left, right}, {centre, top}}},
                      StrokeCase{"TeeRight", true, 'F', {{top, bottom}, {centre, right}}},
                      StrokeCase{"TeeLeft", true, 'f', {{top, bottom}, {centre, left}}},
                      StrokeCase{"Corner", true, 'l', {{top, centre}, {centre, right}}},
                      StrokeCase{"Ladder", true, 'H', {{top_left, bottom_left}, {top_right, bottom_right}, {left, right}}},
                      StrokeCase{"Cross", true, 'x', {{bottom_left, top_right}, {top_left, bottom_right}}},
                      StrokeCase{"Fork", true, 'y', {{top_left, centre}, {top_right, centre}, {centre, bottom}}},
                      StrokeCase{"ArrowLeft", true, '<', {{top_right, left, bottom_right}}},
                      StrokeCase{"ArrowRight", true, '>', {{top_left, right, bottom_left}}},
                      StrokeCase{"Slash", true, '/', {{bottom_left, top_right}}},
                      StrokeCase{"Backslash", true, '\\', {{top_left, bottom_right}}}),
    vantrel::testing::NamedCases{});

TEST_F(StrokesTest, OtherCharactersAreWrittenInTheirCellsAndBlanksLeaveThemEmpty)
{
    RecordingSurface surface;
    int x = 1000;
    // From x 1000 the cells are a 1000, P 1050, blank 1100, ? 1150, A 1200. P is 0x50, past O, so
    // it is written as text, while A draws one stroke from its centre 1225, 2050 up to the cell
    // top.
    graftext(surface, x, 2000, "aP ?A");
    EXPECT_EQ(1250, x) << "one cell per character, whatever it is";
    EXPECT_EQ((std::vector<std::string>{"a", "P", "?"}), surface.texts());
    EXPECT_EQ(1000, surface.find_text("a")->x);
    EXPECT_EQ(1050, surface.find_text("P")->x);
    EXPECT_EQ(1150, surface.find_text("?")->x) << "the blank's cell stays empty";
    EXPECT_EQ(2000, surface.find_text("?")->y);
    EXPECT_EQ((Strokes{{{1225, 2050}, {1225, 2000}}}), strokes_of(surface)) << "the A in the fifth cell";

    RecordingSurface other;
    x = 0;
    // graftx writes A, = and z as text, unlike graftext; the minus in the fifth cell runs from x
    // 200 to 250 at half height.
    graftx(other, x, 0, "A=z -");
    EXPECT_EQ((std::vector<std::string>{"A", "=", "z"}), other.texts()) << "graftx draws none of these";
    EXPECT_EQ((Strokes{{{200, 50}, {250, 50}}}), strokes_of(other));
    EXPECT_EQ(250, x);
}

TEST_F(StrokesTest, CellsSideBySideJoinUp)
{
    RecordingSurface surface;
    int x = 0;
    // The plus draws two strokes, the minus one and the tee two, five in all; each horizontal ends
    // at the cell edge where the next begins, x 50 and 100.
    graftx(surface, x, 0, "+-T");
    const Strokes strokes = strokes_of(surface);
    ASSERT_EQ(5u, strokes.size());
    EXPECT_EQ(strokes[0].back(), strokes[2].front()) << "the plus's horizontal meets the minus";
    EXPECT_EQ(strokes[2].back(), strokes[3].front()) << "the minus meets the tee's horizontal";
}

// On paper: a frame drawn in the job's pen on a 600 dpi printer is dark along its strokes.
TEST(StrokesOnPaperTest, AFrameIsDrawnInTheJobsPen)
{
    // With no fixture, the shared state is reset here; the print runs through a 600 dpi host,
    // where a cell is 47 pixels wide.
    reset_page_setup();
    reset_print_page();
    reset_font_state();
    testing::TempFolder folder;
    platform::PdfPrinterHost host(QString::fromStdString(folder.file("strokes.pdf")), 600);
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    set_default_font(job->fonts(), "Courier New", "10");
    ASSERT_TRUE(job->startdocument("Strokes"));
    {
        platform::QPainterSurface surface(job->painter());
        // The job's pen at 600 dpi is 20 pixels wide.
        surface.set_pen({platform::black, print_page().print_pen});
        int x = 1000;
        graftx(surface, x, 1000, "+--+");
        EXPECT_EQ(1000 + 4 * 47, x);
    }
    ASSERT_TRUE(job->enddocument());
    job.reset();

    // Rendered at a quarter of the printer's resolution.
    const testing::GreyImage image = testing::pdf_page_image(folder.file("strokes.pdf"), 1, 150);
    auto at = [&](int x, int y) { return image.at(x / 4, y / 4); };
    const int middle_y = 1000 + 50;   // half of the line height of 100
    // 1000 + 47 + 23 is the middle of the first minus's cell. A point 40 pixels above the middle
    // line lies beyond the pen's half width of 10, so the plus's vertical shows there but nothing
    // above the minus does.
    EXPECT_LT(at(1000 + 47 + 23, middle_y), 100) << "the horizontal runs through the cells";
    EXPECT_LT(at(1000 + 23, middle_y - 40), 100) << "the plus's vertical";
    EXPECT_GT(at(1000 + 47 + 23, middle_y - 40), 200) << "nothing above the minus";
}

} // namespace
} // namespace vantrel::views
