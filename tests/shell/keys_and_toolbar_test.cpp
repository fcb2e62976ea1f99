/*
 * Tests the main window's key routing and its toolbar, using Qt's test events on the real widgets.
 * KeysTest replaces the key routes with two recorders that log each command or search id a key
 * reaches, and it clears the routes again in tear-down. Key presses go to the focused widget, or
 * to the main window when nothing has focus. The paging tests put a numbered file on the text page
 * through a unit and read back its first shown line. The toolbar tests read the toolbar record for
 * tips, states, separators, icons and the commands the buttons send.
 */
#include "shell/keys_and_toolbar.h"

#include "platform/recording_clipboard_host.h"
#include "shell/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tabs.h"
#include "views/text_page.h"
#include "support/case_names.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include <string>
#include <vector>

namespace vantrel::shell::testing {
namespace {

using platform::DialogEvent;
using platform::DialogRecord;

// One routed key: the route that got it and the id it carried. An empty route with id 0 means
// nothing was reached, and defaulted equality lets whole vectors be compared.
struct Reached {
    std::string route;   // "command", "search" or "" for nothing
    int id = 0;
    bool operator==(const Reached&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reached& r)
{
    return out << (r.route.empty() ? "nothing" : r.route) << ' ' << r.id;
}

class KeysTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The first function receives command ids and the second search ids; both only append, so
        // reached_ keeps the order of the presses.
        set_key_routes({[this](DialogRecord&, int id, DialogEvent) { reached_.push_back({"command", id}); },
                        [this](DialogRecord&, int id, DialogEvent) { reached_.push_back({"search", id}); }});
    }
    void TearDown() override
    {
        // The routes are cleared before the base tear-down because both lambdas capture this and
        // must not outlive the fixture.
        set_key_routes({});
        ShellTest::TearDown();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Keys go where a user's keys would go: to the focused widget, or to the main window when
        // nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : main().window();
        QTest::keyClick(target, key, modifiers);
    }

    // A file of n numbered lines on the text page.
    void show_lines(int n)
    {
        std::string bytes;
        for (int i = 1; i <= n; ++i)
            bytes += "line " + std::to_string(i) + "\r\n";
        ::vantrel::testing::write_bytes(folder_.path() / "run.out", bytes);
        // Opened as an existing, read-only file on unit::write_files, then shown on the text page
        // with the title Simulation report.
        OpenMode mode;
        mode.status = OpenStatus::old;
        mode.read_only = true;
        ASSERT_EQ(open_unit(unit::write_files, folder_.file("run.out"), mode), 0);
        ASSERT_TRUE(views::show_result(unit::write_files, "Simulation report", " "));
    }

    // Reads the text page's integer 1252, or -1 when it has none, so a missing value fails every
    // expectation that uses it.
    int first_line() { return platform::dialog_records().text_page.get_integer(1252).value_or(-1); }

    std::vector<Reached> reached_;
};

// A key with its modifiers, the tab selected before the press, and the route and id expected; an
// empty expected route means no route may be reached.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int tab;
    Reached expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class AcceleratorKeys : public KeysTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AcceleratorKeys, ReachTheirCommand)
{
    const KeyCase& c = GetParam();
    select_tab(c.tab);
    press(c.key, c.modifiers);
    // An empty expected route becomes an empty list, so the test also fails when a key reaches a
    // route it should not.
    const std::vector<Reached> expected = c.expected.route.empty() ? std::vector<Reached>{}
                                                                   : std::vector<Reached>{c.expected};
    EXPECT_EQ(reached_, expected);
}

// Tab numbers as select_tab takes them; the tip test below indexes its rows by tab minus one.
constexpr int param_tab = 1;
constexpr int text_tab = 2;

// Ctrl S and Alt S reach different commands, F5 reaches the same command from both tabs, the
// search keys reach their route only on the text tab, and Alt P and Ctrl Shift S reach nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceleratorKeys,
    ::testing::Values(
        KeyCase{"CtrlP", Qt::Key_P, Qt::ControlModifier, param_tab, {"command", CMD_PRINT}},
        KeyCase{"CtrlSSavesTheResult", Qt::Key_S, Qt::ControlModifier, param_tab, {"command", CMD_SAVE_RESULT}},
        KeyCase{"AltSSavesTheParameters", Qt::Key_S, Qt::AltModifier, text_tab, {"command", CMD_SAVE_AS}},
        KeyCase{"F5OnTheParameterPage", Qt::Key_F5, Qt::NoModifier, param_tab, {"command", CMD_SIMULATE}},
        KeyCase{"F5OnTheTextPage", Qt::Key_F5, Qt::NoModifier, text_tab, {"command", CMD_SIMULATE}},
        KeyCase{"CtrlFOnTheTextPage", Qt::Key_F, Qt::ControlModifier, text_tab, {"search", 1198}},
        KeyCase{"CtrlFElsewhere", Qt::Key_F, Qt::ControlModifier, param_tab, {}},
        KeyCase{"F3OnTheTextPage", Qt::Key_F3, Qt::NoModifier, text_tab, {"search", 30044}},
        KeyCase{"ShiftF3OnTheTextPage", Qt::Key_F3, Qt::ShiftModifier, text_tab, {"search", 30030}},
        KeyCase{"ShiftF3Elsewhere", Qt::Key_F3, Qt::ShiftModifier, param_tab, {}},
        KeyCase{"AltPIsNoEntry", Qt::Key_P, Qt::AltModifier, param_tab, {}},
        KeyCase{"CtrlShiftSIsNoEntry", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, param_tab, {}}),
    vantrel::testing::NamedCases{});

TEST_F(KeysTest, CtrlHomeAndCtrlEndPageTheTextFromAnyTab)
{
    // Ctrl End pages the text even while the parameter tab is in front: with 30 lines the first
    // shown line becomes 10, and with 15 lines, fewer than a page, it stays at 1.
    show_lines(30);
    select_tab(param_tab);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(first_line(), 10) << "the last 20 lines";
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(first_line(), 1);

    show_lines(15);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(first_line(), 1) << "a short text starts at its first line";
    // The paging keys are handled without reaching either recorded route.
    EXPECT_EQ(reached_, std::vector<Reached>{});
}

TEST_F(KeysTest, CtrlCCopiesTheSelectionOnTheTextTabOnly)
{
    // Records each clipboard write, in order, for as long as it lives.
    platform::RecordingClipboardHost clipboard;
    show_lines(3);
    select_tab(param_tab);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.writes, std::vector<std::string>{}) << "nothing on another tab";

    select_tab(text_tab);
    auto* edit = qobject_cast<QPlainTextEdit*>(platform::dialog_records().text_page.control(1072));
    ASSERT_NE(edit, nullptr);
    // Clears any selection left after showing the file, so the first copy on the text tab has
    // nothing selected.
    QTextCursor none = edit->textCursor();
    none.clearSelection();
    edit->setTextCursor(none);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.writes, std::vector<std::string>{""}) << "nothing selected gives an empty text";

    const QString shown = edit->toPlainText();
    const int at = shown.indexOf("line 2");
    ASSERT_GE(at, 0);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(at + 6, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    press(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(clipboard.writes.size(), 2u);
    EXPECT_EQ(clipboard.writes[1], "line 2");
}

TEST_F(KeysTest, PagingKeysMoveTheTextOnTheTextTabOnly)
{
    show_lines(30);
    select_tab(param_tab);
    press(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(first_line(), 1) << "another tab keeps the view";

    select_tab(text_tab);
    // On the text tab, PageDown moves to 10 for 30 lines and stops there; Down then goes one
    // further, to 11, and PageUp goes back to 1.
    press(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(first_line(), 10);
    press(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(first_line(), 10) << "never past the last 20 lines";
    press(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(first_line(), 11);
    press(Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(first_line(), 1);
    press(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(first_line(), 1) << "never above line 1";
}

// The toolbar.

constexpr std::array<const char*, toolbar_button_count> initial_tips{
    "New simulation parameters", "Add a dataset", "Remove selected dataset", "",
    "Load simulation parameters", "Save  simulation parameters", "", "Simulate", "",
    "Setup page and print font", "Nothing to print", "Save last output"};

TEST_F(KeysTest, ButtonsStartWithTheirTipsAndSeparatorsHaveNone)
{
    // The start-up has already renamed some tips; a fresh record shows the initial ones.
    const Toolbar fresh = [] { reset_toolbar(); return toolbar(); }();
    // Empty strings in initial_tips mark the separators, here buttons 4, 7 and 9, whose tip text
    // is a single blank.
    for (int i = 1; i <= toolbar_button_count; ++i) {
        const bool separator = fresh.tb_buttons[i - 1].separator;
        EXPECT_EQ(separator, std::string(initial_tips[i - 1]).empty()) << i;
        EXPECT_EQ(fresh.tb_tiptext[i - 1], separator ? std::string(" ") : std::string(initial_tips[i - 1])) << i;
    }
    // Button 8, Simulate, starts indeterminate; the array index is the button number minus one.
    EXPECT_EQ(fresh.tb_buttons[7].state, button_state::indeterminate);
}

TEST_F(KeysTest, TipsFollowTheTabAndTheTipTableStays)
{
    // Row tab minus one: the parameter and text tabs give the same tips, and tab 3 gives the
    // graphics tips.
    const std::array<std::array<std::string, 3>, 3> expected{{
        {"New Simulation parameter file", "Print last result", "Nothing to save"},
        {"New Simulation parameter file", "Print last result", "Nothing to save"},
        {"New Simulation parameter file", "Print graphics window", "Save graphics window"},
    }};
    // The tabs are visited out of order, so a tip left over from the previous tab cannot pass by
    // chance.
    for (int tab : {text_tab, 3, param_tab}) {
        select_tab(tab);
        EXPECT_EQ(toolbar_button_tip(1), expected[tab - 1][0]) << tab;
        EXPECT_EQ(toolbar_button_tip(11), expected[tab - 1][1]) << tab;
        EXPECT_EQ(toolbar_button_tip(12), expected[tab - 1][2]) << tab;
        for (int separator : {4, 7, 9})
            EXPECT_EQ(toolbar_button_tip(separator), "") << separator;
        const bool parameter_tab = tab == param_tab;
        // Buttons 5 and 6, which load and save the parameters, can be clicked only on the
        // parameter tab; Simulate can be clicked on every tab.
        EXPECT_EQ(toolbar_button_clickable(5), parameter_tab) << tab;
        EXPECT_EQ(toolbar_button_clickable(6), parameter_tab) << tab;
        EXPECT_TRUE(toolbar_button_clickable(8)) << tab;
    }
    // The per-tab tips leave the record's stored tip text unchanged.
    EXPECT_EQ(toolbar().tb_tiptext[0], "New simulation parameters");

    // A tip set through toolbarbuttontext is read back without its trailing blanks.
    toolbarbuttontext(12, "Save report   ");
    EXPECT_EQ(toolbar_button_tip(12), "Save report") << "trimmed";
}

// Every button shows a picture of its own: drawn, in colour (a grey one reads as disabled) and
// never blank; only the two save buttons share theirs.
TEST_F(KeysTest, EveryButtonHasAPictureInColour)
{
    std::vector<QImage> pictures;
    for (int i = 1; i <= toolbar_button_count; ++i) {
        if (toolbar().tb_buttons[i - 1].separator)
            continue;
        // Renders at 16 by 15 pixels; drawn counts pixels that are not transparent, and coloured
        // counts those whose HSV saturation is above 100 out of 255.
        const QImage image = toolbar().widgets[i - 1]->icon().pixmap(QSize(16, 15)).toImage();
        ASSERT_FALSE(image.isNull()) << i;
        int drawn = 0, coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                drawn += c.alpha() > 0;
                coloured += c.alpha() > 0 && c.hsvSaturation() > 100;
            }
        EXPECT_GT(drawn, 40) << "button " << i;
        EXPECT_GT(coloured, 4) << "button " << i;
        pictures.push_back(image);
    }
    // Nine pictures: the twelve buttons minus the three separators.
    ASSERT_EQ(pictures.size(), 9u);
    // Indexes here skip the separators, so only pair 4 and 8, the buttons numbered 6 and 12 that
    // save, may be equal.
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_EQ(pictures[a] == pictures[b], a == 4 && b == 8) << "buttons " << a << " and " << b;
}

TEST_F(KeysTest, ActivateClearsIndeterminateAndDeactivateKeepsIt)
{
    // Button 8 by its one-based number, which is index 7 in the array.
    ToolbarButton& simulate = toolbar().tb_buttons[7];
    simulate.state = button_state::indeterminate;
    // Deactivating clears only the enabled bit, so indeterminate stays; activating replaces the
    // whole state with enabled.
    toolbarbuttondeactivate(8);
    EXPECT_EQ(simulate.state, button_state::indeterminate);
    toolbarbuttonactivate(8);
    EXPECT_EQ(simulate.state, button_state::enabled);
    EXPECT_TRUE(toolbar_button_clickable(8));

    simulate.state = button_state::enabled | button_state::indeterminate;
    toolbarbuttondeactivate(8);
    EXPECT_EQ(simulate.state, button_state::indeterminate) << "only the enabled bit goes";
    EXPECT_FALSE(toolbar_button_clickable(8));
}

TEST_F(KeysTest, EveryButtonSendsItsCommandToTheMainWindow)
{
    std::vector<int> clicked;
    // The commands are in button order with the separators left out, so the clicked list must
    // match this order exactly.
    const std::array<int, 9> commands{CMD_NEW_PROJECT, CMD_ADD_DATASET, CMD_REMOVE_DATASET, CMD_LOAD, CMD_SAVE_AS,
                                      CMD_SIMULATE, CMD_PAGE_SETUP, CMD_PRINT, CMD_SAVE_RESULT};
    for (int command : commands)
        main().set_callback(command, DialogEvent::clicked,
                            [&clicked](DialogRecord&, int id, DialogEvent) { clicked.push_back(id); });
    for (int i = 1; i <= toolbar_button_count; ++i) {
        QToolButton* widget = toolbar().widgets[i - 1];
        if (toolbar().tb_buttons[i - 1].separator) {
            // Separators have no widget at all, so there is nothing to click.
            EXPECT_EQ(widget, nullptr) << i;
            continue;
        }
        ASSERT_NE(widget, nullptr) << i;
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    EXPECT_EQ(clicked, std::vector<int>(commands.begin(), commands.end()));
}

} // namespace
} // namespace vantrel::shell::testing
