/*
 * Tests of the text page. Each test writes a file into the fixture's own folder and shows it
 * through the routine the output commands use. It then drives the page by scrolling, keys, clicks
 * or the scroll bar and checks the viewer's window text, the scroll bar, status bar part 3 and the
 * recorded messages. The fixture reloads the three dialogs and resets the viewer, page setup and
 * font state around every test, so no test sees another's state.
 */
#include "text_page_fixture.h"

#include <QScrollBar>

#include <vector>

#include "common/fixed_text.h"

namespace vantrel::views {
namespace {

using testing_support::numbered_file;
using testing_support::TextPageTest;

TEST_F(TextPageTest, ReportOfThreeLines)
{
    // The trailing blanks of "first   " are dropped from the window, which keeps CR LF ends, while
    // the edit control shows plain LF ends.
    ASSERT_TRUE(show("run.out", "first   \r\nsecond\r\nthird\r\n"));
    EXPECT_EQ(text_viewer().text_window, "first\r\nsecond\r\nthird\r\n");
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("first\nsecond\nthird\n"));
    // The bar runs from 1 to the file's line count. Its big step of 20 is one page of lines.
    EXPECT_EQ(page().get_integer(text_page_control::scroll_bar, platform::Select::range_min), 1);
    EXPECT_EQ(page().get_integer(text_page_control::scroll_bar, platform::Select::range_max), 3);
    EXPECT_EQ(page().get_integer(text_page_control::scroll_bar, platform::Select::big_step), 20);
    EXPECT_EQ(first_line(), 1);
    EXPECT_EQ(status_bar.part(3), "1            1");
    EXPECT_EQ(main().get_text(main_control::tabs, platform::Selector::item(text_tab)), "Simulation report");
    EXPECT_EQ(page().get_text(text_page_control::file_name), folder.file("run.out"));
    EXPECT_EQ(trimmed(text_viewer().viewer_file), folder.file("run.out"));
    // After reading the file, show_result closes the caller's unit, and the read unit is not left
    // open either.
    EXPECT_FALSE(unit_is_open(unit::write_files)) << "the caller's unit is closed";
    EXPECT_FALSE(unit_is_open(unit::read_files));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
}

TEST_F(TextPageTest, HeadingAboveLineOneOnly)
{
    ASSERT_TRUE(show("run.out", numbered_file(40), "Simulation report", "Simulation report:  run.out"));
    EXPECT_EQ(text_viewer().text_window.substr(0, 36), "Simulation report:  run.out\r\nline 1\r");
    scroll_text_page_to(5);
    EXPECT_EQ(text_viewer().text_window.substr(0, 8), "line 5\r\n");
    EXPECT_EQ(text_viewer().iline_top, 5);
}

// An empty file still shows its title and a notice, and that counts as one result line.
TEST_F(TextPageTest, EmptyLogShowsItsTitleAndThatItIsEmpty)
{
    ASSERT_TRUE(show("Vantrel.log", "", "Vantrel log", "Vantrel logfile"));
    EXPECT_EQ(text_viewer().text_window, "Vantrel logfile\r\nThe file is empty\r\n");
    EXPECT_EQ(text_viewer().result_nlines, 1);
}

TEST_F(TextPageTest, LineNumberSwitch)
{
    // The file has enough lines for the numbers to outgrow their four columns.
    std::string file = numbered_file(12345);
    ASSERT_TRUE(show("long.out", file));
    click(page(), text_page_control::line_numbers);
    EXPECT_TRUE(text_viewer().show_line_numbers);
    // Numbers are right-aligned in four columns and then a blank; "12326" further down takes five.
    EXPECT_EQ(text_viewer().text_window.substr(0, 13), "   1 line 1\r\n");
    scroll_text_page_to(7);
    EXPECT_EQ(text_viewer().text_window.substr(0, 13), "   7 line 7\r\n");
    // The view stops where its page of 20 lines ends with the file's last line.
    scroll_text_page_to(12345);
    // 12345 - 20 + 1 = 12326 is the last top line that still fills a page of 20.
    EXPECT_EQ(first_line(), 12326);
    EXPECT_EQ(text_viewer().text_window.substr(0, 18), "12326 line 12326\r\n");
    EXPECT_TRUE(text_viewer().text_window.ends_with("12345 line 12345\r\n"));
    // Switching the numbers off redraws the same top line without its number.
    click(page(), text_page_control::line_numbers);
    EXPECT_EQ(text_viewer().text_window.substr(0, 12), "line 12326\r\n");
}

TEST_F(TextPageTest, PagingKeysAndTheScrollBar)
{
    ASSERT_TRUE(show("thirty.out", numbered_file(30)));
    struct Step {
        int key;
        int expected;
    };
    // Each step checks both the scroll bar and the viewer's top line, so the two must move
    // together.
    for (const Step& step : std::vector<Step>{{Qt::Key_PageDown, 10},
                                              {Qt::Key_PageDown, 10},
                                              {Qt::Key_Down, 11},
                                              {Qt::Key_PageDown, 11},   // never back up
                                              {Qt::Key_PageUp, 1},
                                              {Qt::Key_Up, 1},
                                              {Qt::Key_Down, 2}}) {
        EXPECT_TRUE(text_page_key(step.key));
        EXPECT_EQ(first_line(), step.expected) << step.key;
        EXPECT_EQ(text_viewer().iline_top, step.expected);
    }
    // Keys the page does not handle return false and move nothing.
    EXPECT_FALSE(text_page_key(Qt::Key_A));
    text_page_end();
    // Ctrl+End lands on 10, one short of the bar's maximum of 11.
    EXPECT_EQ(first_line(), 10);
    EXPECT_EQ(text_viewer().text_window.substr(0, 9), "line 10\r\n");
    text_page_top();
    EXPECT_EQ(first_line(), 1);

    // The user moves the bar: the page follows. Its thumb's far end is line 11, where the page of
    // 20 lines ends with line 30.
    auto* bar = qobject_cast<QScrollBar*>(page().control(text_page_control::scroll_bar));
    // Setting the bar's value redraws the window and updates the status bar as well.
    bar->setValue(7);
    EXPECT_EQ(text_viewer().text_window.substr(0, 8), "line 7\r\n");
    EXPECT_EQ(status_bar.part(3), "1            7");
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(first_line(), 11);
    EXPECT_EQ(text_viewer().text_window.substr(0, 9), "line 11\r\n");
    EXPECT_TRUE(text_viewer().text_window.ends_with("line 30\r\n"));
}

TEST_F(TextPageTest, CtrlEndOnAShortTextStaysAtLineOne)
{
    ASSERT_TRUE(show("short.out", numbered_file(15)));
    text_page_end();
    EXPECT_EQ(first_line(), 1);
}

TEST_F(TextPageTest, SpectrumFileBlocksAndTheSelector)
{
    // Each block is a heading, 103 value lines and an empty line, so each block has 105 lines.
    std::string file;
    for (int k = 1; k <= 3; ++k) {
        file += "Spectrum " + std::to_string(k) + "\r\n";
        for (int i = 0; i < 103; ++i)
            file += "      10      20\r\n";
        file += "\r\n";
    }
    // The selector is preset to range 7 and value 4 so that the test can see show replace both.
    main().set_integer(main_control::selector, 7, platform::Select::range_max);
    main().set_integer(main_control::selector, 4);
    ASSERT_TRUE(show("spectra.dat", file, "Spectrum file", "Simulated spectra:  spectra.dat"));
    EXPECT_TRUE(text_viewer().lmultispec);
    EXPECT_EQ(text_viewer().nlines_spectrum, 105);
    EXPECT_EQ(text_viewer().spectrum_blocks, 3);
    EXPECT_EQ(main().get_integer(main_control::selector, platform::Select::range_max), 3);
    EXPECT_EQ(main().get_text(main_control::selector_count), "3");
    EXPECT_EQ(main().get_integer(main_control::selector), 1);

    show_spectrum_block(2);
    EXPECT_EQ(first_line(), 105);
    EXPECT_EQ(status_bar.part(3), "2          105");
    EXPECT_EQ(main().get_integer(main_control::selector), 2);
    show_spectrum_block(1);
    EXPECT_EQ(first_line(), 1);

    // The report again: block 1, and the selector is the dataset's again, left as it stands.
    main().set_integer(main_control::selector, 3);
    // Once a plain report is shown, the multi-spectrum flag is cleared and the status reports
    // block 1.
    ASSERT_TRUE(show("run.out", numbered_file(200)));
    scroll_text_page_to(150);
    EXPECT_FALSE(text_viewer().lmultispec);
    EXPECT_EQ(status_bar.part(3), "1          150");
    EXPECT_EQ(main().get_integer(main_control::selector), 3);
}

TEST_F(TextPageTest, FormFeedsAndLongLinesAreWarnedOnce)
{
    // The second line is 201 characters, one over the limit, and the form feed opens the line
    // "page two".
    const std::string file = "header\r\n" + std::string(201, 'w') + "\r\n\fpage two\r\nend\r\n";
    ASSERT_TRUE(show("pages.out", file));
    // The long line is cut to 200. The form feed becomes a line of 72 underscores and an empty
    // line before the rest of its line.
    EXPECT_EQ(text_viewer().text_window, "header\r\n" + std::string(200, 'w') + "\r\n" + std::string(72, '_')
                                              + "\r\n\r\npage two\r\nend\r\n");
    // Two more redraws add no second warning.
    text_page_key(Qt::Key_Down);
    text_page_top();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Long lines are truncated"});

    ASSERT_TRUE(show("fits.out", std::string(200, 'w') + "\r\n"));
    // Exactly 200 characters is not over the limit, so the message count stays at 1.
    EXPECT_EQ(messages.texts().size(), 1u) << "a line of 200 characters is shown whole";
}

TEST_F(TextPageTest, VisibleLinesNeverUseASizeOfZero)
{
    // The size of the report font decides how many of the 300 lines fit in the window.
    ASSERT_TRUE(show("many.out", numbered_file(300)));
    const std::size_t with_ten = text_viewer().window_lines.size();
    EXPECT_GT(with_ten, 10u);
    EXPECT_LT(with_ten, 300u);
    // Sizes that are not a number, are zero or are blank all give the same line count as the
    // default.
    for (const char* size : {"abc   ", "0     ", "      "}) {
        reset_font_state();
        page_setup().report_fontsize = size;
        scroll_result();
        EXPECT_EQ(text_viewer().window_lines.size(), with_ten) << size;
    }
    page_setup().report_fontsize = "20    ";
    scroll_result();
    EXPECT_LT(text_viewer().window_lines.size(), with_ten);
    // The pixel size is the point size scaled by the control's vertical DPI, for example 20 points
    // at 96 DPI give 26 pixels.
    EXPECT_EQ(edit().font().pixelSize(), edit().logicalDpiY() * 20 / 72);
}

TEST_F(TextPageTest, UnitThatCannotBeReadLeavesTheFileUnshown)
{
    // The unit was never opened, so reading fails, an error message is shown and no file name is
    // recorded.
    EXPECT_FALSE(show_result(unit::write_files, "Simulation report", " "));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Error reading Report file"});
    EXPECT_TRUE(is_blank(text_viewer().viewer_file));
    EXPECT_EQ(edit().toPlainText(), QStringLiteral(" "));
}

TEST_F(TextPageTest, FileGoneAtARedrawChangesOnlyTheNameLine)
{
    ASSERT_TRUE(show("gone.out", numbered_file(5)));
    // The file is removed and the name control is changed after the file was shown, before the
    // next redraw.
    std::filesystem::remove(folder.path() / "gone.out");
    page().set_text(text_page_control::file_name, "something else");
    text_page_key(Qt::Key_Down);
    EXPECT_EQ(page().get_text(text_page_control::file_name), folder.file("gone.out"));
    EXPECT_EQ(text_viewer().text_window.substr(0, 8), "line 1\r\n");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
}

TEST_F(TextPageTest, ReportFontRefreshSetsTheFontWhenItChanged)
{
    ASSERT_TRUE(show("run.out", numbered_file(3)));
    // Showing a file does not set the report font.
    EXPECT_FALSE(font_state().hfont_report_set.has_value()) << "a redraw leaves the refresh to the timer";
    set_text_page_font(true);
    ASSERT_TRUE(font_state().hfont_report_set.has_value());
    // A refresh copies the current report font into the set font.
    EXPECT_EQ(font_state().hfont_report_set, font_state().hfont_report);
    page_setup().report_fontsize = "14    ";
    set_text_page_font(true);
    // After the size text changes, the next refresh applies 14 points and resizes the edit control
    // to match.
    EXPECT_EQ(font_state().hfont_report_set->points, 14.0f);
    EXPECT_EQ(edit().font().pixelSize(), edit().logicalDpiY() * 14 / 72);
}

} // namespace
} // namespace vantrel::views
