/*
 * Tests of printing files and texts in memory through a PdfPrinterHost, which writes the pages
 * into printed.pdf in the test's folder at 600 dpi. The results are read back from the PDF as
 * lines, positioned words or rendered page images. Other tests drive the lower routines directly:
 * tab stops, put_line, printable_line, checkpage, line_out and print_txt, and the header option.
 * Failures are simulated through the host or a RecordSource: a cancelled printer choice, a failed
 * new page, an unwritable path and a failed read. Each test starts from reset page setup, print
 * page, font and file unit state.
 */
#include "views/text_printing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/page_setup.h"
#include "platform/dialog_records.h"
#include "platform/pdf_printer_host.h"
#include "resources/dialog_templates.h"
#include "support/case_names.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"
#include "views/pdf_reading.h"
#include "views/print_job.h"

namespace vantrel::views {
namespace {

using testing::PdfWord;
using testing::ScriptedMessages;
using testing::TempFolder;
using Lines = std::vector<std::string>;

// The host renders at this resolution, so all of print_page's pixel values are 600-dpi printer
// pixels.
constexpr int dpi = 600;

// Turns printer pixels into the units of the PDF word positions so the two can be compared.
double points(int pixels) { return testing::to_points(pixels, dpi); }

// "line 1" to "line n", one to a record.
std::string numbered_lines(int n)
{
    // Each line ends in CR LF, as a file would hold it.
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

Lines numbered(int from, int to)
{
    // The same lines without line ends, as they are read back from the PDF.
    Lines lines;
    for (int i = from; i <= to; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

class TextPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_page_setup();
        reset_print_page();
        reset_font_state();
        reset_file_units();
    }
    void TearDown() override { reset_file_units(); }

    // Prints the content as the file report.out with the label "Simulation report".
    void print(std::string_view content, bool header)
    {
        testing::write_bytes(file(), content);
        // The label and path are padded with blanks, as fixed-length texts. The header shows the
        // label trimmed and the file name without its folder.
        printfile(nullptr, "Simulation report             ", padded(file(), 260), header);
    }

    std::string file() const { return folder.file("report.out"); }
    std::string pdf() const { return folder.file("printed.pdf"); }
    Lines page_lines(int page) const { return testing::pdf_lines(pdf(), page); }
    std::vector<PdfWord> words() const { return testing::pdf_words(pdf()); }

    TempFolder folder;
    ScriptedMessages messages;
    // Members are built in declaration order, so folder already exists when this initializer uses
    // its path.
    platform::PdfPrinterHost host{QString::fromStdString(folder.file("printed.pdf")), dpi};
};

TEST_F(TextPrintingTest, ThreeLinesUnderAHeader)
{
    // The last line ends in LF alone and the second has inner and trailing blanks.
    print("first line\r\nsecond  line   \r\nthird\n", true);
    ASSERT_EQ(1, testing::pdf_pages(pdf()));
    EXPECT_EQ((Lines{"Simulation report report.out page 1", "first line", "second line", "third"}), page_lines(1));
    EXPECT_TRUE(messages.texts().empty());
    // A one-page document logs no separate "page" event; the host records only the choice, the
    // begin with the label, and the end.
    EXPECT_EQ((std::vector<std::string>{"choose", "begin Simulation report", "end"}), host.events());
    EXPECT_FALSE(unit_is_open(unit::read_files));

    // The label at the left margin, the file's name centred, the page number ending at the right
    // margin; the header at the top margin, the text two lines below it.
    const PrintPage& page = print_page();
    // Words are keyed by their text, so each word checked here must be unique in the printout.
    std::map<std::string, PdfWord> by_text;
    for (const PdfWord& w : words())
        by_text[w.text] = w;
    EXPECT_NEAR(points(page.page_left), by_text["Simulation"].x_min, 0.5);
    EXPECT_NEAR(points((page.page_left + page.page_right) / 2),
                (by_text["report.out"].x_min + by_text["report.out"].x_max) / 2, 0.5);
    EXPECT_NEAR(points(page.page_right), by_text["1"].x_max, 0.5);
    EXPECT_NEAR(points(page.page_top), by_text["Simulation"].y_min, 1.0);
    EXPECT_NEAR(points(page.page_left), by_text["first"].x_min, 0.5);
    // The first body line's top is two line heights below the header's top.
    EXPECT_NEAR(points(2 * page.line_height), by_text["first"].y_min - by_text["Simulation"].y_min, 0.1);
    EXPECT_NEAR(points(page.line_height), by_text["second"].y_min - by_text["first"].y_min, 0.1);
}

TEST_F(TextPrintingTest, WithoutTheHeaderTheTextStillStartsTwoLinesDown)
{
    print("first\r\n", false);
    const std::vector<PdfWord> printed = words();
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ("first", printed[0].text);
    // Without a header the body keeps the same place, two line heights below the top margin.
    EXPECT_NEAR(points(print_page().page_top + 2 * print_page().line_height), printed[0].y_min, 1.0);
}

TEST_F(TextPrintingTest, FullPagesGoOnWithTheNextPageNumber)
{
    // A4 at 600 dpi with 2 cm margins: lines at 672, 772, ... as long as they end above 6544.
    print(numbered_lines(60), true);
    // Copies the two-page printout to the test output folder, replacing any earlier copy.
    std::filesystem::copy_file(pdf(), testing::output_folder() / "text_printout.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(2, testing::pdf_pages(pdf()));
    Lines first{"Simulation report report.out page 1"};
    const Lines body1 = numbered(1, 58);
    first.insert(first.end(), body1.begin(), body1.end());
    EXPECT_EQ(first, page_lines(1));
    EXPECT_EQ((Lines{"Simulation report report.out page 2", "line 59", "line 60"}), page_lines(2));
}

TEST_F(TextPrintingTest, AnEmptyFileGivesOneEmptyPage)
{
    // An empty file still makes a document of one blank page.
    print("", true);
    EXPECT_EQ(1, testing::pdf_pages(pdf()));
    EXPECT_TRUE(words().empty());
}

struct FormFeedCase {
    const char* name;
    const char* content;
    // An empty inner list stands for a page with no body lines.
    std::vector<Lines> pages;   // body lines of each page, under the header
};

// Names each parameter by its case name in gtest output.
void PrintTo(const FormFeedCase& c, std::ostream* os) { *os << c.name; }

// Combines the printing fixture, with its host and folder, with a parameter per case.
class FormFeedTest : public TextPrintingTest, public ::testing::WithParamInterface<FormFeedCase> {};

TEST_P(FormFeedTest, StartsANewPage)
{
    const FormFeedCase& c = GetParam();
    // Without a header, each page's lines are its body lines only.
    print(c.content, false);
    ASSERT_EQ(static_cast<int>(c.pages.size()), testing::pdf_pages(pdf()));
    for (std::size_t p = 0; p < c.pages.size(); ++p)
        EXPECT_EQ(c.pages[p], page_lines(static_cast<int>(p) + 1)) << "page " << p + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FormFeedTest,
    ::testing::Values(
        // The text before the form feed stays on the old page.
        FormFeedCase{"InsideALine", "one\r\nabc\fdef\r\nghi\r\n", {{"one", "abc"}, {"def", "ghi"}}},
        FormFeedCase{"AtTheStartOfALine", "one\r\n\ftwo\r\n", {{"one"}, {"two"}}},
        // Nothing is printed yet: no empty first page.
        FormFeedCase{"AtTheStartOfTheFile", "\fabc\r\nxyz\r\n", {{"abc", "xyz"}}},
        FormFeedCase{"FirstLineBroken", "abc\fdef\r\n", {{"abc"}, {"def"}}},
        FormFeedCase{"TwoInALine", "a\f\fb\r\n", {{"a"}, {}, {"b"}}}),
    vantrel::testing::NamedCases{});

TEST_F(TextPrintingTest, TabsReachTheNextEighthColumnAndControlCharactersAreNotDrawn)
{
    // "abcdefg " puts Y at column 8, and the tab takes X to the same column. The three control
    // characters take no room, so x, y and z join into one word.
    print("abcdefg Y\r\n\tX\r\nx\x01y\x1bz\x7f\r\n", false);
    std::map<std::string, PdfWord> by_text;
    for (const PdfWord& w : words())
        by_text[w.text] = w;
    ASSERT_EQ(1u, by_text.count("X"));
    EXPECT_NEAR(by_text["Y"].x_min, by_text["X"].x_min, 0.1);
    EXPECT_EQ(1u, by_text.count("xyz")) << "the control characters take no room";
    // The four words are "abcdefg", "Y", "X" and "xyz".
    EXPECT_EQ(4u, by_text.size());
}

struct PrintableCase {
    std::string line;
    std::string printed;
};

// Prints the input line in escaped form, since it may hold control characters.
void PrintTo(const PrintableCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.line); }

class PrintableLineTest : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableLineTest, IsWhatGoesOnPaper) { EXPECT_EQ(GetParam().printed, printable_line(GetParam().line)); }

INSTANTIATE_TEST_SUITE_P(
    Lines, PrintableLineTest,
    ::testing::Values(PrintableCase{"plain   ", "plain"}, PrintableCase{"a\tb", "a       b"},
                      PrintableCase{"abcdefgh\tc", "abcdefgh        c"}, PrintableCase{"a\x01\tb", "a       b"},
                      PrintableCase{"cr\r", "cr"}, PrintableCase{"\x1b[1mbold", "[1mbold"},
                      PrintableCase{std::string(199, 'a') + "bc", std::string(199, 'a') + "b"},
                      PrintableCase{"caf\xc3\xa9", "caf\xc3\xa9"}),
    vantrel::testing::PrintedCases{});

TEST_F(TextPrintingTest, AFileThatCannotBeOpenedIsNothingToPrint)
{
    // A missing file and an all-blank name each give the same message.
    printfile(nullptr, "Simulation report", folder.file("gone.out"), true);
    printfile(nullptr, "Simulation report", std::string(260, ' '), true);
    EXPECT_EQ((Lines{"There is nothing to print", "There is nothing to print"}), messages.texts());
    // Both are refused before a printer is chosen.
    EXPECT_TRUE(host.events().empty()) << "no printer is chosen";
}

TEST_F(TextPrintingTest, ACancelledChoicePrintsNothingAndSaysNothing)
{
    // The next printer choice is cancelled, as a user closing the dialog would do.
    host.cancel_next_choice();
    print("abc\r\n", true);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_FALSE(std::filesystem::exists(pdf()));
    // The cancelled job leaves no PDF and no open read unit behind.
    EXPECT_FALSE(unit_is_open(unit::read_files));
}

TEST_F(TextPrintingTest, AReadErrorIsReportedAndNoJobIsLeftOpen)
{
    // A file that opens but cannot be read: this process's memory, whose first page is unmapped.
    const std::string unreadable = "/proc/self/mem";
    printfile(nullptr, "Simulation report", unreadable, true);
    ASSERT_EQ(1u, messages.texts().size());
    // The message has the file name, a CR and the reason for EIO.
    EXPECT_EQ("Error reading " + unreadable + "\r" + ios_reason(EIO), messages.texts()[0]);
    // The document is still ended after the error, leaving one page in the file.
    EXPECT_EQ(1, testing::pdf_pages(pdf())) << "the document is ended";
    EXPECT_EQ(0, host.open_documents());
    EXPECT_FALSE(unit_is_open(unit::read_files));
}

// Lines, then a failed read.
class FailingLines final : public RecordSource {
public:
    explicit FailingLines(Lines lines) : lines_(std::move(lines)) {}
    // Hands out each line with ios_ok and then EIO, on that call and every later one.
    int next_record(std::string& record) override
    {
        if (next_ == lines_.size())
            return EIO;
        record = lines_[next_++];
        return ios_ok;
    }

private:
    Lines lines_;
    std::size_t next_ = 0;
};

TEST_F(TextPrintingTest, AReadErrorEndsThePrintoutLikeTheEndOfTheFile)
{
    // The job is driven by hand: printer choice, font, then startdocument, all before any lines
    // are printed.
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    set_default_font(job->fonts(), "Courier New", "10");
    ASSERT_TRUE(job->startdocument("Simulation report"));
    FailingLines lines({"one", "two"});
    // The read error stops the printout as if the file had ended, and it is returned apart from
    // any printer failure.
    const PrintoutEnd end = print_lines(*job, lines, "Simulation report", "/x/report.out", false);
    EXPECT_EQ(EIO, end.read_status);
    EXPECT_FALSE(end.printer_failed);
    ASSERT_TRUE(job->enddocument());
    // Both lines read before the error reach the page, with no header since the header flag is
    // false.
    EXPECT_EQ((Lines{"one", "two"}), page_lines(1));
}

TEST_F(TextPrintingTest, AFailedPageIsReportedAndTheDocumentDropped)
{
    // The first request for a new page fails, and 60 lines need a second page.
    host.fail_new_page(1);
    print(numbered_lines(60), true);
    EXPECT_EQ((Lines{"Unable to print " + file() + "\rthe printer did not start a new page"}), messages.texts());
    // The failed job is aborted, not ended, so no PDF file is written.
    EXPECT_EQ("abort", host.events().back());
    EXPECT_EQ(0, host.open_documents());
    EXPECT_FALSE(std::filesystem::exists(pdf()));
    EXPECT_FALSE(unit_is_open(unit::read_files));
}

TEST_F(TextPrintingTest, ARefusedDocumentIsReported)
{
    // The expected refusal comes from this host, whose file lies in a folder that was never made.
    platform::PdfPrinterHost nowhere(QString::fromStdString(folder.file("missing/printed.pdf")), dpi);
    print("abc\r\n", true);
    ASSERT_EQ(1u, messages.texts().size());
    // Only the start of the message is checked, since the host's reason follows it.
    EXPECT_EQ(0u, messages.texts()[0].find("Unable to print " + file() + "\rcannot write ")) << messages.texts()[0];
    EXPECT_EQ(0, nowhere.open_documents());
    EXPECT_FALSE(unit_is_open(unit::read_files));
}

TEST_F(TextPrintingTest, EveryPageStaysInsideTheMargins)
{
    // Lines as wide as the text area allows (80 columns of 10-point Courier are 480 points; the
    // area is 482 points wide), under a header, two pages of them.
    std::string content;
    for (int i = 0; i < 70; ++i)
        content += std::string(80, static_cast<char>('A' + i % 26)) + "\r\n";
    print(content, true);
    ASSERT_EQ(2, testing::pdf_pages(pdf()));

    const PrintPage& page = print_page();
    constexpr int render_dpi = 100;
    // Turns 600-dpi positions into 100-dpi image pixels with integer division: 600 becomes 100 and
    // 1001 becomes 166.
    const auto pixels = [](int printer_pixels) { return printer_pixels * render_dpi / dpi; };
    for (int p = 1; p <= 2; ++p) {
        const testing::GreyImage image = testing::pdf_page_image(pdf(), p, render_dpi);
        int left = image.width, right = -1, top = image.height, bottom = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        SCOPED_TRACE("page " + std::to_string(p));
        ASSERT_GE(right, 0) << "ink on the page";
        // A few pixels of slack absorb rounding and the glyphs' side bearings.
        EXPECT_GE(left, pixels(page.page_left) - 1);
        EXPECT_LE(left, pixels(page.page_left) + 3) << "the text begins at the left margin";
        EXPECT_LE(right, pixels(page.page_right) + 1);
        EXPECT_GE(right, pixels(page.page_right) - 4) << "the page number ends at the right margin";
        EXPECT_GE(top, pixels(page.page_top) - 1);
        EXPECT_LE(bottom, pixels(page.page_bottom) + 1);
    }
}

TEST(TabStopTest, EachStopHasItsOwnRule)
{
    reset_print_page();
    PrintPage& page = print_page();
    page.page_left = 100;
    page.page_right = 1001;
    page.page_ppcm = 100.0f;
    const int middle = 550;
    // A zero position gives each stop its own default: the left margin 100 for stop 1, the middle
    // (100 + 1001) / 2 = 550 for stops 2 and 3, and the right margin 1001 for stop 4.
    tab_stop(0.0f, "l", 0.0f, "right", 0.0f, "c", 0.0f, "R");
    EXPECT_EQ((std::array<int, 4>{100, middle, middle, 1001}), page.tab_pos);
    // A kind is the upper-cased first letter of its text, so "right" becomes 'R'.
    EXPECT_EQ((std::array<char, 4>{'L', 'R', 'C', 'R'}), page.tab_kind);
    tab_stop(1.5f, "L", 3.4f, "R", 2.0f, "C", 0.25f, "x");
    // Positive positions are centimetres from the left margin at 100 pixels per cm: 100 + 1.5 *
    // 100 = 250 and 100 + 3.4 * 100 = 440.
    EXPECT_EQ((std::array<int, 4>{250, 440, 300, 125}), page.tab_pos) << "from the left margin";
    EXPECT_EQ('X', page.tab_kind[3]);
    tab_stop(-0.5f, "L", -1.0f, "R", -2.0f, "C", -0.014f, "");
    // Negative positions count back from each stop's own base: 100 - 50 = 50, 550 - 100 = 450,
    // 1001 - 200 = 801, and 1001 - 1.4 = 999.6 is cut to 999.
    EXPECT_EQ((std::array<int, 4>{50, 450, 801, 999}), page.tab_pos)
        << "from the left margin, the middle and the right margin, cut toward zero";
    // An empty kind text gives a blank kind.
    EXPECT_EQ(' ', page.tab_kind[3]);
}

TEST_F(TextPrintingTest, ColumnTextsKeepToTheirLimits)
{
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    set_default_font(job->fonts(), "Courier New", "10");
    ASSERT_TRUE(job->startdocument("Columns"));
    PrintPage& page = print_page();
    // Stop 4 gets the unknown kind 'Z', so every line_out text that goes to it is refused.
    tab_stop(1.0f, "L", 0.5f, "R", 0.1f, "C", 0.0f, "Z");
    page.print_y = 1000;
    // Longer than the room left of its stop: starts at the left margin and runs past the stop.
    print_txt(*job, page.tab_pos[1], 'R', "   rightaligned  ");
    page.print_y = 1200;
    // Centred near the left margin: starts no further left than stop 1.
    print_txt(*job, page.tab_pos[2], 'C', "centredtext");
    page.print_y = 1400;
    // The blank texts at the first three stops write nothing, and "unknown" at stop 4 raises the
    // message.
    line_out(*job, "  ", " ", "", "unknown");
    // "left" goes to stop 1, the blanks are skipped, and "again" is refused at stop 4 like
    // "unknown" above.
    line_out(*job, "left", " ", " ", "again");
    ASSERT_TRUE(job->enddocument());

    std::map<std::string, PdfWord> by_text;
    for (const PdfWord& w : words())
        by_text[w.text] = w;
    EXPECT_NEAR(points(page.page_left), by_text["rightaligned"].x_min, 0.5);
    EXPECT_GT(by_text["rightaligned"].x_max, points(page.tab_pos[1]));
    EXPECT_NEAR(points(page.tab_pos[0]), by_text["centredtext"].x_min, 0.5);
    EXPECT_NEAR(points(page.tab_pos[0]), by_text["left"].x_min, 0.5);
    EXPECT_EQ(0u, by_text.count("unknown"));
    // Only "rightaligned", "centredtext" and "left" reach the page.
    EXPECT_EQ(3u, by_text.size()) << "blank texts write nothing";
    EXPECT_EQ((Lines{"Unknown kind of print \"Z\"", "Unknown kind of print \"Z\""}), messages.texts());
}

TEST_F(TextPrintingTest, ATextInMemoryIsPrintedWithTheLayoutOfAFile)
{
    // The character after each CR is skipped, whatever it is; a form feed starts a page.
    printtext(nullptr, "Clipboard   ", "pasted text  ", "first\r\nsecond  \rXthird\r\n\fnext page\r\n", true);
    ASSERT_EQ(2, testing::pdf_pages(pdf()));
    // The header shows the label and subtitle trimmed; the LF after each CR and the X after the
    // lone CR are skipped.
    EXPECT_EQ((Lines{"Clipboard pasted text page 1", "first", "second", "third"}), page_lines(1));
    EXPECT_EQ((Lines{"Clipboard pasted text page 2", "next page"}), page_lines(2));
    // The second page shows up in the host's log as one "page" event.
    EXPECT_EQ((std::vector<std::string>{"choose", "begin Clipboard", "page", "end"}), host.events());
    EXPECT_TRUE(messages.texts().empty());

    // The page number ends at the right margin, the text starts two lines below the top margin.
    const PrintPage& page = print_page();
    std::map<std::string, PdfWord> by_text;
    for (const PdfWord& w : words())
        by_text[w.text] = w;
    EXPECT_NEAR(points(page.page_right), by_text["1"].x_max, 0.5);
    EXPECT_NEAR(points(page.page_top + 2 * page.line_height), by_text["first"].y_min, 1.0);
}

TEST_F(TextPrintingTest, ATextInMemoryKeepsItsHeaderWithoutTheSubtitleWhenTheHeaderIsOff)
{
    printtext(nullptr, "Clipboard", "pasted text", "only line", false);
    // With the header off, the label and page number still print, only the subtitle is left out.
    EXPECT_EQ((Lines{"Clipboard page 1", "only line"}), page_lines(1));
}

TEST_F(TextPrintingTest, ATextInMemoryCutsItsLinesAt200Characters)
{
    page_setup().report_fontsize = "3";   // 200 characters fit across the page
    printtext(nullptr, "Clipboard", " ", std::string(199, 'a') + "bc\r\n" + "last", false);
    // The 201-character line is cut after its 200th character, the first "b".
    EXPECT_EQ((Lines{"Clipboard page 1", std::string(199, 'a') + "b", "last"}), page_lines(1));
}

TEST_F(TextPrintingTest, AnEmptyTextInMemoryGivesOneEmptyPage)
{
    // An empty text gives one blank page, as an empty file does.
    printtext(nullptr, "Clipboard", "sub", "", true);
    EXPECT_EQ(1, testing::pdf_pages(pdf()));
    EXPECT_TRUE(words().empty());
}

TEST_F(TextPrintingTest, ATextInMemoryOnAFailingPrinterIsReported)
{
    host.fail_new_page(1);
    printtext(nullptr, "Clipboard   ", " ", numbered_lines(60), true);
    // The message names the trimmed label, since a text in memory has no file name.
    EXPECT_EQ((Lines{"Unable to print Clipboard\rthe printer did not start a new page"}), messages.texts());
    EXPECT_EQ(0, host.open_documents());
    host.cancel_next_choice();
    printtext(nullptr, "Clipboard", " ", "abc", true);
    // The count stays at 1 because a cancelled choice adds no message.
    EXPECT_EQ(1u, messages.texts().size()) << "a cancelled choice says nothing";
}

TEST_F(TextPrintingTest, CheckpageGoesOneLineDownAndToANewPageBeforeTheBottomMargin)
{
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    set_default_font(job->fonts(), "Courier New", "10");
    ASSERT_TRUE(job->startdocument("Lines"));
    const PrintPage& page = print_page();
    // Ten-point Courier at 600 dpi gives a line height of 100 pixels.
    ASSERT_EQ(100, page.line_height);

    int y = page.page_bottom - 250;
    // From bottom - 250, the next line runs from bottom - 150 to bottom - 50, still inside the
    // margin, so y just moves down.
    ASSERT_TRUE(checkpage(*job, y, 1.0f, "Bold"));
    EXPECT_EQ(page.page_bottom - 150, y) << "the line after it still ends above the margin";
    EXPECT_EQ(100, page.line_height) << "no new font on the same page";
    // From bottom - 150 the next line would end at bottom + 50, past the margin, so a new page
    // starts and y goes to the top margin.
    ASSERT_TRUE(checkpage(*job, y, 1.0f, "Bold"));
    EXPECT_EQ(page.page_top, y);
    EXPECT_EQ(110, page.line_height) << "the report font one point larger on the new page";
    ASSERT_TRUE(font_state().hfont_current.has_value());
    EXPECT_EQ(700, font_state().hfont_current->weight);
    // The page break adds a "page" event before the document is ended.
    EXPECT_EQ((std::vector<std::string>{"choose", "begin Lines", "page"}), host.events());
    ASSERT_TRUE(job->enddocument());
}

TEST_F(TextPrintingTest, LineOut1WritesAtTheFirstStopOnTheNextLine)
{
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    set_default_font(job->fonts(), "Courier New", "10");
    ASSERT_TRUE(job->startdocument("Lines"));
    PrintPage& page = print_page();
    tab_stop(1.0f, "L", 0.0f, "R", 0.0f, "C", 0.0f, "R");
    page.print_y = 1000;
    // Starting at y 1000, the text is written one line height down, at 1100, and y stays there.
    ASSERT_TRUE(line_out_1(*job, "  first  "));
    EXPECT_EQ(1100, page.print_y);
    // One line above the bottom there is no room for the next line, so the text moves to the top
    // of a new page.
    page.print_y = page.page_bottom - page.line_height;
    ASSERT_TRUE(line_out_1(*job, "second"));
    EXPECT_EQ(page.page_top, page.print_y);
    ASSERT_TRUE(job->enddocument());

    ASSERT_EQ(2, testing::pdf_pages(pdf()));
    const std::vector<PdfWord> printed = words();
    ASSERT_EQ(2u, printed.size());
    EXPECT_EQ("first", printed[0].text);
    // The text keeps its leading blanks because stop 1 is left-aligned, so "first" starts two
    // blanks' width right of the stop.
    EXPECT_NEAR(points(page.tab_pos[0]) + points(job->text_width("  ")), printed[0].x_min, 0.5)
        << "left-aligned keeps the leading blanks";
    EXPECT_NEAR(points(1100), printed[0].y_min, 1.0);
    EXPECT_EQ(2, printed[1].page);
    EXPECT_NEAR(points(page.page_top), printed[1].y_min, 1.0);
}

TEST_F(TextPrintingTest, CheckpageOnAFailingPrinterSaysSo)
{
    host.fail_new_page(1);
    std::unique_ptr<PrintJob> job = startprint(nullptr);
    set_default_font(job->fonts(), "Courier New", "10");
    ASSERT_TRUE(job->startdocument("Lines"));
    // Starting at the bottom margin forces a new page, and the host fails that request.
    print_page().print_y = print_page().page_bottom;
    // The failed page makes line_out_1 return false.
    EXPECT_FALSE(line_out_1(*job, "never"));
}

struct PutLineCase {
    const char* name;
    int position;
    char kind;
    const char* text;
    // Positions count from 1, so position 3 means the third character.
    const char* line;   // the first 12 characters of the line after it
};

void PrintTo(const PutLineCase& c, std::ostream* os) { *os << c.name; }

class PutLineTest : public ::testing::TestWithParam<PutLineCase> {};

TEST_P(PutLineTest, PlacesTheTextByItsPosition)
{
    const PutLineCase& c = GetParam();
    // A line of 200 dots shows exactly which characters put_line writes.
    std::string line(200, '.');
    put_line(line, c.position, c.kind, c.text);
    EXPECT_EQ(c.line, line.substr(0, 12));
    // Everything after the first 12 characters must stay dots.
    EXPECT_EQ(std::string(188, '.'), line.substr(12)) << "nothing beyond";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PutLineTest,
    ::testing::Values(PutLineCase{"LeftStartsThere", 3, 'L', "ab  ", "..ab........"},
                      PutLineCase{"LeftKeepsLeadingBlanks", 3, 'L', " ab", ".. ab......."},
                      PutLineCase{"RightEndsThere", 6, 'R', "  abc  ", "...abc......"},
                      PutLineCase{"CentreOfOddWidth", 6, 'C', "abc", "....abc....."},
                      PutLineCase{"CentreOfEvenWidth", 6, 'C', "abcd", "...abcd....."},
                      PutLineCase{"RightPastTheStartIsCut", 2, 'R', "abcd", "cd.........."},
                      PutLineCase{"LeftBeforeTheLineIsCut", -1, 'L', "abcd", "cd.........."},
                      PutLineCase{"UnknownKindLeavesTheLine", 3, 'X', "abc", "............"},
                      PutLineCase{"BlankTextWritesNothing", 3, 'L', "   ", "............"}),
    vantrel::testing::NamedCases{});

TEST(PutLineTest, NothingIsWrittenPastTheEndOfTheLine)
{
    std::string line(200, '.');
    // "abcd" at 199 writes only "ab" into columns 199 and 200. The line keeps its 200 characters.
    put_line(line, 199, 'L', "abcd");
    EXPECT_EQ(200u, line.size());
    EXPECT_EQ("..ab", line.substr(196));
}

TEST(PrintHeaderOptionTest, ReadsTheCheckBoxOfThePageSetupWhetherOrNotItIsShown)
{
    // The dialog records are cleared before and after, so no other test sees the page setup loaded
    // here.
    platform::reset_dialog_records();
    EXPECT_FALSE(print_header_option()) << "no dialog, no header";
    platform::DialogRecord& setup = platform::dialog_records().page_setup;
    ASSERT_TRUE(setup.load(resources::page_setup_template));
    // The option follows the check box value of the loaded page setup record, even though the
    // dialog is never shown.
    setup.set_logical(print_header_option_id, true);
    EXPECT_TRUE(print_header_option());
    setup.set_logical(print_header_option_id, false);
    EXPECT_FALSE(print_header_option());
    platform::reset_dialog_records();
}

} // namespace
} // namespace vantrel::views
