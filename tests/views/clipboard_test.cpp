#include "text_page_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt_clipboard_host.h"
#include "platform/recording_clipboard_host.h"
#include "views/clipboard.h"
#include "views/text_lines.h"

namespace vantrel::views {
namespace {

using testing_support::TextPageTest;

TEST(ClipboardTest, TextGoesWithoutTrailingBlanks)
{
    platform::RecordingClipboardHost clipboard;
    write_to_clipboard("tau 0.125   ");
    EXPECT_EQ(clipboard.held, "tau 0.125");
    write_to_clipboard("    ");
    EXPECT_EQ(clipboard.held, "") << "an empty text replaces what was there";
    EXPECT_EQ(clipboard.text(), "");
}

TEST(ClipboardTest, HeldByAnotherProgramNothingHappens)
{
    platform::RecordingClipboardHost clipboard;
    write_to_clipboard("first");
    clipboard.busy = true;
    write_to_clipboard("second");
    clipboard.busy = false;
    EXPECT_EQ(clipboard.held, "first");
    EXPECT_EQ(clipboard.writes, std::vector<std::string>{"first"});
}

TEST(ClipboardTest, RoundTripThroughTheSystemClipboard)
{
    platform::QtClipboardHost system;
    ASSERT_TRUE(system.set_text("line 1\r\nT\xC3\xA4tigkeit"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("line 1\nT\xC3\xA4tigkeit"));
    EXPECT_EQ(system.text(), "line 1\r\nT\xC3\xA4tigkeit");
    // Without a host of its own the program copies onto the system clipboard.
    write_to_clipboard("copied  ");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copied"));
}

TEST_F(TextPageTest, CtrlCCopiesThePageSelection)
{
    platform::RecordingClipboardHost clipboard;
    ASSERT_TRUE(show("run.out", "first line\r\nsecond line\r\nthird\r\n", "Simulation report", "Heading"));
    click(page(), text_page_control::line_numbers);
    copy_text_page_selection();
    EXPECT_EQ(clipboard.held, "") << "nothing selected";

    const WindowLine* second = window_line_of(text_viewer().window_lines, 2);
    ASSERT_NE(second, nullptr);
    const std::size_t from = second->start + second->prefix + 7;   // "line"
    select_window_bytes(edit(), text_viewer().text_window, from, from + 4 + 2 + 5 + 5);
    copy_text_page_selection();
    EXPECT_EQ(clipboard.held, "line\r\n   3 third");
    EXPECT_EQ(text_viewer().text_copybuf, text_viewer().text_window);
}

} // namespace
} // namespace vantrel::views
