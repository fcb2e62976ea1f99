/*
 * Tests QtMessageHost, which shows the core's messages and questions (warn, tell, errors, warnc
 * and the ask_ family) as QMessageBox boxes and runs the query dialogs for ask_append_replace and
 * ask_ok_all. The fixture installs the host for each test. On teardown it removes the host and
 * resets the dialog records and the main window, since tests load query dialogs and set the main
 * window handle. Answers are given from inside the modal loop: press_on_next_box arms
 * when_modal_appears to record the box and press a key, and query dialogs are answered through
 * their record's modal hook.
 */
#include "common/qt/qt_message_host.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "common/messages.h"
#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"
#include "support_qt/modal_answer.h"
#include "support/case_names.h"

namespace vantrel {
namespace {

using testing::when_modal_appears;

class QtMessageHostTest : public ::testing::Test {
protected:
    QtMessageHostTest() { set_message_host(&host); }
    ~QtMessageHostTest() override
    {
        set_message_host(nullptr);
        platform::reset_dialog_records();
        platform::reset_main_window();
    }

    // Presses the key on the next box and keeps what the box showed.
    void press_on_next_box(Qt::Key key)
    {
        // Armed before the call under test, because that call does not return until the box has
        // been closed.
        when_modal_appears([this, key](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            shown.title = box->windowTitle();
            shown.text = box->text();
            shown.format = box->textFormat();
            shown.icon = box->icon();
            shown.parent = box->parentWidget();
            shown.buttons = box->buttons().size();
            QTest::keyClick(box, key);
        });
    }

    // Copied out of the box while it is open; parent is kept only to compare it with the expected
    // owner.
    struct Shown {
        QString title;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* parent = nullptr;
        qsizetype buttons = 0;
    } shown;
    QtMessageHost host;
};

struct KeyCase {
    const char* name;
    // Wraps each call so its bool, char or int result compares as an int; calls that return
    // nothing report 0.
    std::function<int()> ask;
    Qt::Key key;
    int expected;
};

void PrintTo(const KeyCase& key_case, std::ostream* out) { *out << key_case.name; }

class QtMessageKeys : public QtMessageHostTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(QtMessageKeys, EnterAnswersTheDefaultAndEscapeAnswersCancel)
{
    press_on_next_box(GetParam().key);
    EXPECT_EQ(GetParam().ask(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, QtMessageKeys,
    ::testing::Values(KeyCase{"ask_yn_enter_is_yes", [] { return int(ask_yn("Go on?")); }, Qt::Key_Return, 1},
                      KeyCase{"ask_ny_enter_is_no", [] { return int(ask_ny("Go on?")); }, Qt::Key_Return, 0},
                      KeyCase{"ask_ync_enter_is_yes", [] { return int(ask_ync("Save?")); }, Qt::Key_Return, 'Y'},
                      KeyCase{"ask_ync_escape_is_cancel", [] { return int(ask_ync("Save?")); }, Qt::Key_Escape, 'C'},
                      KeyCase{"iask_ync_escape_is_2", [] { return iask_ync("Save?"); }, Qt::Key_Escape, 2},
                      KeyCase{"warnc_escape_is_cancel", [] { return int(warnc("Careful")); }, Qt::Key_Escape, 1},
                      KeyCase{"warnc_enter_is_ok", [] { return int(warnc("Careful")); }, Qt::Key_Return, 0},
                      KeyCase{"errors_escape", [] { errors("Bad"); return 0; }, Qt::Key_Escape, 0},
                      KeyCase{"warn_enter", [] { warn("Note"); return 0; }, Qt::Key_Return, 0}),
    testing::NamedCases{});

TEST_F(QtMessageHostTest, ShowsPlainTextWithCarriageReturnsAsLineBreaks)
{
    press_on_next_box(Qt::Key_Return);
    // The text is shown as plain text, so markup stays literal; a lone \r and \r\n both become \n,
    // and trailing spaces are cut.
    warn("<b>not bold</b>\rsecond line\r\nthird line      ");
    EXPECT_EQ(shown.title.toStdString(), "Vantrel Message");
    EXPECT_EQ(shown.text.toStdString(), "<b>not bold</b>\nsecond line\nthird line");
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
    EXPECT_EQ(shown.buttons, 1);
}

TEST_F(QtMessageHostTest, BlankTextShowsAnEmptyBox)
{
    press_on_next_box(Qt::Key_Return);
    // 200 spaces trim to nothing, and the box is still shown with empty text.
    tell(std::string(200, ' '));
    EXPECT_EQ(shown.text.toStdString(), "");
    EXPECT_EQ(shown.title.toStdString(), "Vantrel Information");
    EXPECT_EQ(shown.icon, QMessageBox::Information);
}

TEST_F(QtMessageHostTest, QuestionsOfTheMainWindowAreOwnedByItAndWarningsByNothing)
{
    QWidget main_window;
    // Sets the shared main window handle; teardown's reset_main_window clears it for later tests.
    platform::main_window().hwnd_main = &main_window;

    press_on_next_box(Qt::Key_Return);
    // A question takes the main window as its parent and has two buttons, while the warning below
    // has no parent even with the handle set.
    EXPECT_TRUE(ask_yn("Replace?"));
    EXPECT_EQ(shown.parent, &main_window);
    EXPECT_EQ(shown.icon, QMessageBox::Question);
    EXPECT_EQ(shown.buttons, 2);

    press_on_next_box(Qt::Key_Return);
    warn("Before the main window");
    EXPECT_EQ(shown.parent, nullptr);
}

// A window manager writes the title beside the window's icon and three buttons and cuts it
// where the box is narrower: a box with a short text is still as wide as its title in bold with
// four squares of the title's line height.
TEST_F(QtMessageHostTest, ABoxIsAtLeastAsWideAsItsTitle)
{
    struct Case {
        std::function<void()> show;
        const char* title;
    };
    // For each title the minimum width is its bold advance plus four squares of line height plus
    // 8; with a line height of 16, that is 4 * 24 = 96 pixels beyond the title.
    for (const Case& c : {Case{[] { warn("Error"); }, "Vantrel Message"}, Case{[] { tell("Done"); }, "Vantrel Information"},
                          Case{[] { (void)ask_yn("Go?"); }, "Vantrel Query:"}}) {
        int width = 0;
        QFont title_font;
        // The font is read from the box itself, so the measurement uses the font the box is drawn
        // with; bold is added afterwards for the title.
        when_modal_appears([&](QWidget* box) {
            width = box->width();
            title_font = box->font();
            QTest::keyClick(box, Qt::Key_Return);
        });
        c.show();
        title_font.setBold(true);
        const QFontMetrics title(title_font);
        EXPECT_GE(width, title.horizontalAdvance(QString::fromLatin1(c.title)) + 4 * (title.height() + 8)) << c.title;
    }
}

TEST_F(QtMessageHostTest, ClosingABoxWithCancelAnswersCancel)
{
    // Closing without pressing a button counts as cancel, giving 'C' as Escape does.
    when_modal_appears([](QWidget* box) { box->close(); });
    EXPECT_EQ(ask_ync("Save?"), 'C');
}

TEST_F(QtMessageHostTest, QueryDialogsNotLoadedCannotBeShown)
{
    // With neither query template loaded, both calls return -1 at once, without a modal loop to
    // answer.
    EXPECT_EQ(ask_append_replace("The file exists"), -1);
    EXPECT_EQ(ask_ok_all("All?"), -1);
}

struct QueryCase {
    const char* name;
    std::function<void(platform::DialogRecord&)> answer;
    int expected;
};

void PrintTo(const QueryCase& query_case, std::ostream* out) { *out << query_case.name; }

class QtQueryDialogs : public QtMessageHostTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QtQueryDialogs, AppendQueryShowsTheTextAndReturnsTheButtonThatEndedIt)
{
    platform::DialogRecord& query = platform::dialog_records().query_append;
    // Loads the append query for this test; without it, the call returns -1 as checked above.
    ASSERT_TRUE(query.load(resources::query_append_template));
    std::string shown_text;
    // The hook runs once the dialog is modal: it reads the shown text first, then gives the case's
    // answer.
    query.set_modal_hook([&](platform::DialogRecord& dialog) {
        shown_text = dialog.get_text(query_dialog::text_control).value_or("?");
        GetParam().answer(dialog);
    });
    EXPECT_EQ(ask_append_replace("Spectrum file exists      "), GetParam().expected);
    // Trailing spaces of the question are cut before it is shown.
    EXPECT_EQ(shown_text, "Spectrum file exists");
    EXPECT_FALSE(query.is_shown());
}

// Activating an answer's control returns the value in the third column; Return acts as replace,
// while Escape and the close box both give 2.
INSTANTIATE_TEST_SUITE_P(
    Answers, QtQueryDialogs,
    ::testing::Values(
        QueryCase{"append", [](platform::DialogRecord& d) { d.activate(append_answer::append); }, 1050},
        QueryCase{"replace", [](platform::DialogRecord& d) { d.activate(append_answer::replace); }, 1019},
        QueryCase{"new_file", [](platform::DialogRecord& d) { d.activate(append_answer::new_file); }, 1021},
        QueryCase{"escape", [](platform::DialogRecord& d) { QTest::keyClick(d.window(), Qt::Key_Escape); }, 2},
        QueryCase{"enter_is_replace", [](platform::DialogRecord& d) { QTest::keyClick(d.window(), Qt::Key_Return); }, 1019},
        QueryCase{"close_box", [](platform::DialogRecord& d) { d.window()->close(); }, 2}),
    testing::NamedCases{});

TEST_F(QtMessageHostTest, OkAllQueryAnswersOkToAll)
{
    platform::DialogRecord& query = platform::dialog_records().query_okall;
    ASSERT_TRUE(query.load(resources::query_okall_template));
    // An activated 1004 comes back unchanged, Escape gives 2 and Return gives 1.
    query.set_modal_hook([](platform::DialogRecord& dialog) { dialog.activate(1004); });
    EXPECT_EQ(ask_ok_all("Overwrite all?"), 1004);
    query.set_modal_hook([](platform::DialogRecord& dialog) { QTest::keyClick(dialog.window(), Qt::Key_Escape); });
    EXPECT_EQ(ask_ok_all("Overwrite all?"), 2);
    query.set_modal_hook([](platform::DialogRecord& dialog) { QTest::keyClick(dialog.window(), Qt::Key_Return); });
    EXPECT_EQ(ask_ok_all("Overwrite all?"), 1);
}

} // namespace
} // namespace vantrel
