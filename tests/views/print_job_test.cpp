/*
 * Tests the print job layer against a PDF printer host at 600 dpi: page geometry from resolution
 * and margins, the start, end, abort and cancel paths of a job, fonts and line height, and the
 * text writers. Geometry cases call set_page_geometry directly, without a job. The fixture tests
 * reset the global page setup, print page and font state, then start a job through the host. They
 * check either the host's recorded events or the words that poppler reads back from the printed
 * PDF.
 */
#include "views/print_job.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>

#include "common/page_setup.h"
#include "platform/pdf_printer_host.h"
#include "support/case_names.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"
#include "views/pdf_reading.h"

namespace vantrel::views {
namespace {

using testing::ScriptedMessages;
using testing::TempFolder;

// One resolution and uniform margin with the geometry expected from it; ppcm is dpi / 2.54, so 600
// dpi gives 600 / 2.54 = 236.22047.
struct GeometryCase {
    int dpi;
    float margin;         // cm, on all four sides
    float ppcm;
    int left_and_top;     // trunc(margin x ppcm)
    int right_and_bottom; // near(margin x ppcm)
    int pen;
};

// Labels each case in test output by its resolution and margin.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.dpi << " dpi, " << c.margin << " cm"; }

class PageGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PageGeometryTest, MarginsAndPenFollowTheResolution)
{
    const GeometryCase c = GetParam();
    PageSetup margins;
    margins.margin_left = margins.margin_right = margins.margin_top = margins.margin_bottom = c.margin;
    PrintPage page;
    // A 5000 x 7000 pixel page: the right and bottom edges are measured back from these sizes, so
    // a 2 cm margin at 600 dpi gives page_right 5000 - 472 = 4528.
    set_page_geometry(page, c.dpi, 5000, 7000, margins);
    EXPECT_FLOAT_EQ(c.ppcm, page.page_ppcm);
    EXPECT_EQ(c.left_and_top, page.page_left);
    EXPECT_EQ(c.left_and_top, page.page_top);
    EXPECT_EQ(5000 - c.right_and_bottom, page.page_right);
    EXPECT_EQ(7000 - c.right_and_bottom, page.page_bottom);
    // The pen steps with the resolution: the cases give 10 at 287 and 300 dpi, 20 from 576 to 863
    // dpi and 30 at 864.
    EXPECT_EQ(c.pen, print_pen_width(c.dpi));
}

// The 863 and 864 dpi cases sit on either side of a pen step; 1 cm at 863 dpi is 339.76 pixels,
// cut to 339 on the left and rounded to 340 on the right.
INSTANTIATE_TEST_SUITE_P(
    Printers, PageGeometryTest,
    ::testing::Values(GeometryCase{600, 2.0f, 236.22047f, 472, 472, 20},
                      GeometryCase{300, 2.0f, 118.11024f, 236, 236, 10},
                      // 2.5 cm at 600 dpi are 590.55 pixels: cut on the left and top, rounded
                      // on the right and bottom.
                      GeometryCase{600, 2.5f, 236.22047f, 590, 591, 20},
                      GeometryCase{287, 0.0f, 112.99213f, 0, 0, 10},
                      GeometryCase{576, 1.0f, 226.77165f, 226, 227, 20},
                      GeometryCase{863, 1.0f, 339.76378f, 339, 340, 20},
                      GeometryCase{864, 1.0f, 340.15747f, 340, 340, 30}),
    vantrel::testing::PrintedCases{});

// Each test starts from a reset page setup, print page and font state, because startprint and the
// writers work on these shared globals and one test's values would otherwise reach the next.
class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_page_setup();
        reset_print_page();
        reset_font_state();
    }

    std::string pdf_file() const { return folder.file("job.pdf"); }

    TempFolder folder;
    ScriptedMessages messages;
    // Declared after folder, so folder already exists when its file name is taken; jobs here print
    // through this host to job.pdf at 600 dpi.
    platform::PdfPrinterHost host{QString::fromStdString(folder.file("job.pdf")), 600};
};

TEST_F(PrintJobTest, StartTakesTheGeometryFromThePrinter)
{
    // Only the right margin changes: left stays at the default 472 pixels (2 cm), right becomes 1
    // cm, 236.22 pixels rounded to 236.
    page_setup().margin_right = 1.0f;
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    ASSERT_NE(nullptr, job);
    const PrintPage& page = print_page();
    EXPECT_EQ(600, page.page_logpixx);
    EXPECT_EQ(job->device().width(), page.page_horzres);
    EXPECT_EQ(job->device().height(), page.page_vertres);
    // 595 points at 600 dpi are 595 / 72 x 600 = 4958.3 pixels, so the device width must be within
    // a pixel of that.
    EXPECT_NEAR(595.0 / 72 * 600, page.page_horzres, 1.0) << "A4 (595 points wide), the whole sheet printable";
    EXPECT_EQ(472, page.page_left);
    EXPECT_EQ(page.page_horzres - 236, page.page_right);
    EXPECT_EQ(20, page.print_pen);
    // The title's trailing blanks are dropped: the host records begin Doc.
    ASSERT_TRUE(job->startdocument("Doc   "));
    EXPECT_EQ(20, job->painter().pen().width());
    EXPECT_EQ(Qt::TransparentMode, job->painter().backgroundMode());
    EXPECT_TRUE(job->enddocument());
    // Releasing the job clears its pen in the shared print page but keeps the geometry there.
    job.reset();
    EXPECT_EQ(0, print_page().print_pen) << "the pen goes with the job";
    EXPECT_EQ(472, print_page().page_left) << "the geometry stays until the next job";
    EXPECT_EQ((std::vector<std::string>{"choose", "begin Doc", "end"}), host.events());
}

TEST_F(PrintJobTest, CancelledChoiceGivesNoJob)
{
    // The host declines the next printer choice, so startprint returns no job and no PDF is
    // created.
    host.cancel_next_choice();
    EXPECT_EQ(nullptr, startprint(nullptr));
    EXPECT_EQ((std::vector<std::string>{"choose", "cancel"}), host.events());
    EXPECT_FALSE(std::filesystem::exists(pdf_file()));
}

TEST_F(PrintJobTest, AJobLeftOpenIsAbortedWhenReleased)
{
    {
        // Leaving this block destroys the job with a document and a page still open; the
        // destructor aborts it, so the open document count returns to 0 and no partial file
        // remains.
        std::unique_ptr<PrintJob> job = startprint(nullptr);
        ASSERT_TRUE(job->startdocument("Doc"));
        ASSERT_TRUE(job->newpage());
        EXPECT_EQ(1, host.open_documents());
    }
    EXPECT_EQ(0, host.open_documents());
    EXPECT_EQ("abort", host.events().back());
    EXPECT_FALSE(std::filesystem::exists(pdf_file())) << "no half document is left";
}

TEST_F(PrintJobTest, EveryReleaseHappensOnce)
{
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    ASSERT_TRUE(job->startdocument("Doc"));
    EXPECT_TRUE(job->enddocument());
    // A second enddocument fails and is recorded as end failed. The two stopprint calls add no
    // events, and the one ended document has a page though newpage was never called.
    EXPECT_FALSE(job->enddocument()) << "a document ends once";
    job->stopprint();
    job->stopprint();
    EXPECT_FALSE(job->document_open());
    EXPECT_EQ((std::vector<std::string>{"choose", "begin Doc", "end", "end failed"}), host.events());
    EXPECT_EQ(1, testing::pdf_pages(pdf_file()));
}

TEST_F(PrintJobTest, FontsSelectedThroughTheJobSetTheLineHeight)
{
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    // Courier New 10 at 600 dpi: 10 / 72 x 600 = 83.3 pixels, so the painter's font is 83 pixels
    // high, and both line heights become 100.
    set_default_font(job->fonts(), "Courier New", "10");
    EXPECT_EQ(100, print_page().line_height);
    EXPECT_EQ(100, print_page().line_height2);
    ASSERT_TRUE(job->startdocument("Doc"));
    EXPECT_EQ(83, job->painter().font().pixelSize()) << "the font chosen before the document is used";
    EXPECT_TRUE(job->newpage());
    // newpage clears the current font, so writers after a page break must select it again.
    EXPECT_FALSE(font_state().hfont_current.has_value()) << "a new page wants its font selected again";
}

TEST_F(PrintJobTest, WritersPlaceTextsEdgeToEdgeAndCentred)
{
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    set_default_font(job->fonts(), "Courier New", "10");
    ASSERT_TRUE(job->startdocument("Doc"));
    const int width = job->text_width("abc");
    ASSERT_GT(width, 0);
    EXPECT_EQ(width, job->text_width("def")) << "monospaced";

    // print_l advances x past the text without its trailing blanks, so abc and def print touching
    // and read back from the PDF as the single word abcdef.
    int x = 1000;
    job->print_l(x, 1000, "abc   ");
    EXPECT_EQ(1000 + width, x) << "trailing blanks take no room";
    job->print_l(x, 1000, "def");
    // print_r moves right leftward by the text's width, so successive texts are laid right to left
    // from 4000.
    int right = 4000;
    job->print_r(right, 1000, "abc  ");
    EXPECT_EQ(4000 - width, right);
    job->print_r(right, 1000, "def");
    EXPECT_EQ(4000 - 2 * width, right);
    job->print_c(2500, 1500, "centre");
    ASSERT_TRUE(job->enddocument());

    // Keyed by text, a later word of the same text replaces an earlier one, so each count is 0 or
    // 1 and only shows presence.
    std::map<std::string, testing::PdfWord> words;
    for (const testing::PdfWord& w : testing::pdf_words(pdf_file()))
        words[w.text] = w;
    ASSERT_EQ(1u, words.count("abcdef")) << "print_l writes the second text where the first ends";
    ASSERT_EQ(1u, words.count("abc"));
    ASSERT_EQ(1u, words.count("def"));
    ASSERT_EQ(1u, words.count("centre"));
    // 4000 pixels at 600 dpi are 480 points; the centre's 2500 pixels are 300 points.
    EXPECT_NEAR(testing::to_points(4000, 600), words["abc"].x_max, 0.5) << "print_r ends the text at x";
    EXPECT_NEAR(words["abc"].x_min, words["def"].x_max, 0.2) << "print_r writes the second text left of the first";
    const testing::PdfWord& centre = words["centre"];
    EXPECT_NEAR(testing::to_points(2500, 600), (centre.x_min + centre.x_max) / 2, 1.0);
}

struct WrapCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines;   // the lines printed
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class PrintWrapTest : public PrintJobTest, public ::testing::WithParamInterface<WrapCase> {};

// In Courier: the text starts after 20 characters, the right limit stands after 30, the lines
// after the first start after 10.
TEST_P(PrintWrapTest, BreaksAtTheLastBlankBeforeWhichTheLineFits)
{
    const WrapCase& c = GetParam();
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    set_default_font(job->fonts(), "Courier New", "10");
    ASSERT_TRUE(job->startdocument("Doc"));
    auto room = [&](int characters) { return job->text_width(std::string(static_cast<std::size_t>(characters), 'a')); };
    const int start = room(20);
    const int left_edge = room(10);
    int x = start;
    int y = 1000;
    job->print_wrap(x, y, c.text, room(30), left_edge);
    // A text that fits ends on its starting line; otherwise its last line starts at left_edge.
    const int last_start = c.lines.size() == 1 ? start : left_edge;
    EXPECT_EQ(last_start + job->text_width(c.lines.back()), x) << "x at the end of the last line";
    // Each break adds the line height of 100 pixels that the 10-point font set.
    EXPECT_EQ(1000 + 100 * static_cast<int>(c.lines.size() - 1), y) << "one line height per break";
    ASSERT_TRUE(job->enddocument());

    const std::vector<std::string> lines = testing::pdf_lines(pdf_file(), 1);
    ASSERT_EQ(c.lines, lines);
    const std::vector<testing::PdfWord> words = testing::pdf_words(pdf_file());
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
        // The first word of line k is the word whose text, followed by a blank, begins the line,
        // or is the whole line.
        const auto first = std::find_if(words.begin(), words.end(), [&](const testing::PdfWord& word) {
            return c.lines[k].starts_with(word.text + " ") || c.lines[k] == word.text;
        });
        ASSERT_NE(first, words.end());
        // Line k starts at start for k 0 and at left_edge after, 100 k pixels below 1000; in
        // points 1000 pixels are 120.
        EXPECT_NEAR(testing::to_points(k == 0 ? start : left_edge, 600), first->x_min, 0.5) << lines[k];
        EXPECT_NEAR(testing::to_points(1000 + 100 * static_cast<int>(k), 600), first->y_min, 1.0) << lines[k];
    }
}

// Traced with 10 then 20 characters of room: ab cd efg has 9 and fits, and adding hij makes 13.
// The next line takes hij klmnop qrstu vw at 19, and xyz goes to a third. abcde fghi is exactly 10
// and stays whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintWrapTest,
    ::testing::Values(WrapCase{"FitsOnItsLine", "abc def   ", {"abc def"}},
                      WrapCase{"EndsExactlyAtTheLimit", "abcde fghi", {"abcde fghi"}},
                      WrapCase{"TwoWordsBreakAtTheBlank", "abcdef ghijk", {"abcdef", "ghijk"}},
                      WrapCase{"ManyWordsKeepWhatFits", "ab cd efg hij klmnop qrstu vw xyz",
                               {"ab cd efg", "hij klmnop qrstu vw", "xyz"}},
                      WrapCase{"ALongFirstWordStandsAlone", "abcdefghijklmn op", {"abcdefghijklmn", "op"}},
                      WrapCase{"NoBlankIsWrittenWhole", "abcdefghijklmn", {"abcdefghijklmn"}},
                      WrapCase{"BlanksOfTheBreakAreDropped", "abcdefg    hijk", {"abcdefg", "hijk"}}),
    vantrel::testing::NamedCases{});

TEST_F(PrintJobTest, NumbersEndAtX)
{
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    set_default_font(job->fonts(), "Courier New", "10");
    ASSERT_TRUE(job->startdocument("Doc"));
    job->print_number_r(3000, 1000, -12345);
    job->print_number_r(3000, 1200, 0);
    // The smallest 32-bit value must still print all its digits with its sign.
    job->print_number_r(3000, 1400, std::numeric_limits<std::int32_t>::min());
    ASSERT_TRUE(job->enddocument());

    const std::vector<testing::PdfWord> words = testing::pdf_words(pdf_file());
    ASSERT_EQ(3u, words.size());
    // The words are read in page order from the top, the numbers standing at y 1000, 1200 and
    // 1400.
    EXPECT_EQ("-12345", words[0].text);
    EXPECT_EQ("0", words[1].text);
    EXPECT_EQ("-2147483648", words[2].text);
    for (const testing::PdfWord& word : words)
        EXPECT_NEAR(testing::to_points(3000, 600), word.x_max, 0.5) << word.text;
}

TEST_F(PrintJobTest, GraphStartGivesScaleAndSize)
{
    float scale = -1.0f;
    int width = -1;
    int height = -1;
    int cancelled = 5;
    // Each output starts at a value the call must overwrite. Scale becomes the 600 dpi ppcm of
    // 236.22047, width and height the page's pixel size, and cancelled 0. The document is already
    // begun, its title without trailing blanks.
    std::unique_ptr<PrintJob> job = startprint_dc(scale, width, height, cancelled, "Spectra  ");
    ASSERT_NE(nullptr, job);
    EXPECT_EQ(0, cancelled);
    EXPECT_FLOAT_EQ(236.22047f, scale);
    EXPECT_EQ(print_page().page_horzres, width);
    EXPECT_EQ(print_page().page_vertres, height);
    EXPECT_TRUE(job->document_open());
    EXPECT_EQ("begin Spectra", host.events().back());
}

TEST_F(PrintJobTest, GraphStartCancelledOrRefusedLeavesTheOutputs)
{
    float scale = -1.0f;
    int width = -1;
    int height = -1;
    int cancelled = 5;
    host.cancel_next_choice();
    EXPECT_EQ(nullptr, startprint_dc(scale, width, height, cancelled, "Spectra"));
    // A cancelled choice sets cancelled to -1 and shows no message.
    EXPECT_EQ(-1, cancelled);
    EXPECT_TRUE(messages.texts().empty());

    // This host writes into a folder that does not exist. The start fails with one message naming
    // the title and the write failure, leaves scale, width and height at -1 and leaves no document
    // open.
    platform::PdfPrinterHost nowhere(QString::fromStdString(folder.file("missing/job.pdf")), 600);
    cancelled = 5;
    EXPECT_EQ(nullptr, startprint_dc(scale, width, height, cancelled, "Spectra"));
    EXPECT_EQ(-1, cancelled);
    EXPECT_EQ(-1.0f, scale);
    EXPECT_EQ(-1, width);
    EXPECT_EQ(-1, height);
    ASSERT_EQ(1u, messages.texts().size());
    EXPECT_EQ(0u, messages.texts()[0].find("Unable to print Spectra\rcannot write ")) << messages.texts()[0];
    EXPECT_EQ(0, nowhere.open_documents());
}

} // namespace
} // namespace vantrel::views
