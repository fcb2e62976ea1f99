/*
 * Drives the text page's Find commands through the TextPageTest fixture. Each search is judged by
 * what it leaves: the hit's line, the first line shown and the bytes selected. show_report loads a
 * file whose heading, form feed and line numbers make window lines differ from file lines. The hit
 * state lives in text_viewer() and carries from press to press until another file is shown.
 */
#include "text_page_fixture.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QPixmap>
#include <QScrollBar>

#include <cstring>
#include <vector>

#include "common/fixed_text.h"
#include "views/text_lines.h"

namespace vantrel::views {
namespace {

using platform::DialogRecord;
using testing_support::TextPageTest;

// A heading above line 1, a form feed on line 3 and line numbers: window lines and file lines
// differ, and every hit must still be selected exactly.
std::string report_with_pages()
{
    std::string file = "Results of run\r\ntau ab 12\r\n\fpage two ab\r\nnone here\r\nab at start\r\n";
    for (int i = 6; i <= 60; ++i)
        file += i == 50 ? "fifty ab\r\n" : "filler " + std::to_string(i) + "\r\n";
    return file;
}

// What a search leaves: the hit's line, the first line shown, the text selected on the page.
struct Seen {
    std::int32_t line;
    std::int32_t first_line;
    std::string selected;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* os)
{
    *os << "{line " << seen.line << ", view " << seen.first_line << ", '" << seen.selected << "'}";
}

class FindTest : public TextPageTest {
protected:
    void show_report()
    {
        ASSERT_TRUE(show("run.out", report_with_pages(), "Simulation report", "Simulation report:  run.out"));
        click(page(), text_page_control::line_numbers);
    }
    void search_for(std::string_view text) { find().set_text(find_control::text, text); }

    // Presses Find next unless told otherwise, then reads the viewer's hit line, the first line
    // shown and the selection.
    Seen next(int control = find_control::find_next)
    {
        press(control);
        return {text_viewer().found_line, first_line(), selected()};
    }
};

TEST_F(FindTest, DownwardsHitByHitThenAroundTheFile)
{
    show_report();
    search_for("ab");
    // Line 50 would be third from the top at 48, but the view stops at 41, where its page of 20
    // lines ends with the file's line 60.
    const std::vector<Seen> expected{{2, 1, "ab"}, {3, 1, "ab"}, {5, 3, "ab"}, {50, 41, "ab"}, {2, 1, "ab"}};
    for (const Seen& hit : expected) {
        EXPECT_EQ(next(), hit);
        EXPECT_EQ(edit().verticalScrollBar()->value(), 0) << "the window starts with the line the page names";
    }
    EXPECT_EQ(text_viewer().found_col, 5);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});

    // A picture of the page with its hit under test-output/views, for a person to look at.
    const std::filesystem::path pictures = testing::output_folder() / "views";
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(page().window()->grab().save(QString::fromStdString((pictures / "text_page_hit.png").string())));
}

TEST_F(FindTest, ShiftF3SearchesUpwardsOnce)
{
    show_report();
    search_for("ab");
    next();
    next();
    EXPECT_EQ(next().line, 5);
    EXPECT_EQ(next(find_control::find_previous), (Seen{3, 1, "ab"}));
    EXPECT_FALSE(text_viewer().find_up);
    EXPECT_EQ(next().line, 5);
    EXPECT_EQ(next().line, 50);
}

// Each miss shows its message, leaves the view at 30 and found_line at 0, so the second search
// starts from the caret again.
TEST_F(FindTest, NotFoundKeepsTheViewAndSearchesFromTheCaretAgain)
{
    show_report();
    scroll_text_page_to(30);
    search_for("zz");
    next();
    next();
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Could not find \"zz\"", "Could not find \"zz\""}));
    EXPECT_EQ(first_line(), 30);
    EXPECT_EQ(text_viewer().found_line, 0);
}

TEST_F(FindTest, CaretInTheNumberColumnStartsAtColumnOne)
{
    show_report();
    scroll_text_page_to(4);
    const WindowLine* line5 = window_line_of(text_viewer().window_lines, 5);
    ASSERT_NE(line5, nullptr);
    place_window_caret(edit(), text_viewer().text_window, line5->start + 2);
    search_for("ab");
    EXPECT_EQ(next(), (Seen{5, 3, "ab"}));
    EXPECT_EQ(text_viewer().found_col, 1);
}

TEST_F(FindTest, HitBeyondThePartShownIsNotSelectedAndTheSearchGoesOn)
{
    const std::string file = "top\r\n" + std::string(249, '.') + "ab\r\nmiddle\r\nab again\r\n";
    ASSERT_TRUE(show("wide.out", file));
    messages.clear();
    search_for("ab");
    EXPECT_EQ(next(), (Seen{2, 1, ""}));
    EXPECT_EQ(text_viewer().found_col, 250);
    EXPECT_EQ(next(), (Seen{4, 1, "ab"}));   // four lines fit one page: the view stays at the top
    EXPECT_EQ(next(), (Seen{2, 1, ""}));
}

// A hit belongs to its file: the next file shown starts without one, nothing selected in it.
TEST_F(FindTest, ANewFileClearsTheLastHit)
{
    show_report();
    search_for("ab");
    ASSERT_EQ(next(), (Seen{2, 1, "ab"}));
    ASSERT_TRUE(show("other.out", "xx\r\nab here\r\nmore\r\n"));
    EXPECT_EQ(text_viewer().found_line, 0);
    EXPECT_EQ(text_viewer().found_len, 0);
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(next(), (Seen{2, 1, "ab"})) << "a search starts afresh in the new file";
}

TEST_F(FindTest, DialogOptionsWholeWordsAndCase)
{
    ASSERT_TRUE(show("words.out", "xab\r\nab\r\nabc\r\n"));
    find().set_modal_hook([this](DialogRecord& dialog) {
        dialog.set_text(find_control::text, "AB");
        click(dialog, find_control::whole_word);
        click(dialog, find_control::find_next);
    });
    press(find_control::find);
    EXPECT_FALSE(find().is_shown());
    EXPECT_EQ(trimmed(text_viewer().find_text), "AB");
    EXPECT_TRUE(text_viewer().find_whole_word);
    EXPECT_EQ(text_viewer().found_line, 2);
    EXPECT_EQ(selected(), "ab");

    find().set_modal_hook([this](DialogRecord& dialog) {
        EXPECT_EQ(dialog.get_logical(find_control::whole_word), true) << "the options are shown again";
        EXPECT_EQ(dialog.get_text(find_control::text), "ab") << "the hit selected on the page";
        dialog.set_text(find_control::text, "AB");
        click(dialog, find_control::match_case);
        click(dialog, find_control::find_next);
    });
    press(find_control::find);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Could not find \"AB\""});
}

// Without a file neither command opens the dialog. With a file but a blank text, Find next opens
// it, and the dialog's own Find next keeps it open.
TEST_F(FindTest, BlankSearchTextShowsTheDialog)
{
    bool shown = false;
    find().set_modal_hook([&](DialogRecord&) { shown = true; });
    press(find_control::find_next);
    press(find_control::find);
    EXPECT_FALSE(shown) << "no file on the page: nothing happens";

    ASSERT_TRUE(show("run.out", "ab\r\n"));
    find().set_modal_hook([&](DialogRecord& dialog) {
        shown = true;
        click(dialog, find_control::find_next);
        EXPECT_TRUE(dialog.is_shown()) << "still nothing to search for";
        click(dialog, 2);
    });
    press(find_control::find_next);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(find().is_shown());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
}

TEST_F(FindTest, DialogTakesThePageSelectionAndFindPreviousSearchesUpwards)
{
    show_report();
    search_for("ab");
    next();
    next();
    next();
    EXPECT_EQ(next().line, 50);
    find().set_modal_hook([this](DialogRecord& dialog) {
        EXPECT_EQ(dialog.get_text(find_control::text), "ab");
        EXPECT_EQ(text_viewer().found_line, 50);
        EXPECT_EQ(text_viewer().found_col, 7);
        click(dialog, find_control::find_previous);
    });
    press(find_control::find);
    EXPECT_EQ(text_viewer().found_line, 5);
    EXPECT_EQ(selected(), "ab");
    EXPECT_FALSE(text_viewer().find_up);
}

TEST_F(FindTest, FileThatCannotBeOpenedSaysSo)
{
    ASSERT_TRUE(show("run.out", "ab\r\n"));
    search_for("ab");
    // A file that is gone ends the search without a message. A Unix socket bound at the same path
    // exists but cannot be opened as a file, and that failure is reported with the path.
    std::filesystem::remove(folder.path() / "run.out");
    next();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{}) << "a file that is gone: silence";

    // A socket of that name exists, but opens for nobody.
    const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket_fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder.file("run.out");
    // sun_path must hold the path and the closing NUL the memcpy copies.
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    next();
    ::close(socket_fd);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Unable to open: " + path
                                                         + "\r- the file may be opened by another program"});
}

TEST_F(FindTest, SearchingTheLogKeepsTheSingleInstanceLock)
{
    OpenMode guard;
    guard.status = OpenStatus::replace;
    guard.exclusive = true;
    ASSERT_EQ(open_unit(unit::log, folder.file("Vantrel.log"), guard), 0);
    ASSERT_EQ(write_record(unit::log, "log ab"), 0);
    ASSERT_EQ(flush_unit(unit::log), 0);

    ASSERT_TRUE(show_existing("Vantrel.log", "Vantrel log", "Vantrel logfile"));
    search_for("ab");
    EXPECT_EQ(next().line, 1);
    EXPECT_EQ(selected(), "ab");
    EXPECT_TRUE(unit_is_open(unit::log));
    EXPECT_NE(open_unit(20, folder.file("Vantrel.log"), guard), 0) << "another copy is still refused";
}

} // namespace
} // namespace vantrel::views

namespace vantrel::views {
namespace {

// The control holds decoded text; the page counts bytes. A hit after characters of several
// bytes (UTF-8), or of bytes that are no UTF-8 (a single-byte file), is still selected exactly.
TEST_F(FindTest, HitsAfterCharactersOfEveryEncodingAreSelectedExactly)
{
    // The first line spends two more bytes before " ab" than the second, so the selection must be
    // placed by bytes, not by the control's characters, to come out as "ab" and "cd" in both.
    for (const std::string line : {"Gr\xC3\xBC\xC3\x9F" "e ab cd", "Gr\xFC\xDF" "e ab cd"}) {
        ASSERT_TRUE(show("coded.out", "top\r\n" + line + "\r\n"));
        search_for("ab");
        EXPECT_EQ(next(), (Seen{2, 1, "ab"}));
        search_for("cd");
        EXPECT_EQ(next(), (Seen{2, 1, "cd"}));
    }
}

} // namespace
} // namespace vantrel::views
