/*
 * Exercises DialogRecord: a dialog built from a constant template of controls, read and written
 * through get and set calls whose selector picks the value, with callbacks keyed by control id and
 * event. The sample template holds one control of most kinds; the fixture loads it before each
 * test and releases it after. Values set from code call no callback, while simulated user input on
 * a shown dialog does. The recorded strings pair a control id with the event's integer value.
 * Further tests cover how a modal run ends, tab pages, a main-window template, and dialog units.
 */
#include "platform/dialog.h"
#include "platform/dialog_records.h"
#include "support/case_names.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vantrel::platform {
namespace {

using namespace std::string_view_literals;

// Each entry gives id, kind, text, then x, y, width and height in dialog units and an optional
// style; control 1 is the default button that Enter presses.
constexpr std::array sample_controls{
    ControlTemplate{1, ControlKind::push_button, "OK", 10, 80, 50, 14, style::default_button},
    ControlTemplate{2, ControlKind::push_button, "Cancel", 70, 80, 50, 14},
    ControlTemplate{10, ControlKind::edit, "", 10, 10, 60, 12},
    ControlTemplate{11, ControlKind::up_down, "", 70, 10, 10, 12, style::buddy_int},
    ControlTemplate{12, ControlKind::check_box, "Check", 10, 25, 60, 10},
    ControlTemplate{13, ControlKind::static_text, "Label", 10, 40, 60, 20},
    ControlTemplate{14, ControlKind::combo_box, "", 90, 10, 60, 60, style::sorted},
    ControlTemplate{15, ControlKind::list_box, "", 90, 25, 60, 40},
    ControlTemplate{16, ControlKind::slider, "", 160, 10, 60, 14, style::ticks},
    ControlTemplate{17, ControlKind::scroll_bar, "", 160, 30, 60, 10},
    ControlTemplate{18, ControlKind::progress_bar, "", 160, 45, 60, 10},
    ControlTemplate{19, ControlKind::push_button, "Apply", 130, 80, 50, 14},
    ControlTemplate{20, ControlKind::radio_button, "A", 10, 62, 30, 10, style::group},
    ControlTemplate{21, ControlKind::radio_button, "B", 40, 62, 30, 10},
};
// Id 300 is the dialog's own id, used below for dialog-level callbacks; 230 by 100 is its size in
// dialog units, so its pixel width is du_to_x(230).
constexpr DialogTemplate sample{300, DialogKind::dialog, "Sample", 230, 100, sample_controls};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.load(sample)); }
    void TearDown() override { dialog.release(); }

    // Records every callback call as "id:event".
    void record_calls(int id, DialogEvent event)
    {
        dialog.set_callback(id, event, [this](DialogRecord&, int control, DialogEvent e) {
            // The event enters as its integer value, so expected lists hold numbers rather than
            // names.
            calls.push_back(std::to_string(control) + ":" + std::to_string(static_cast<int>(e)));
        });
    }

    DialogRecord dialog;
    std::vector<std::string> calls;
};

TEST_F(DialogTest, ValuesRoundTripThroughSelectors)
{
    EXPECT_TRUE(dialog.set_text(10, "12.5"));
    EXPECT_EQ(dialog.get_text(10), "12.5");

    EXPECT_TRUE(dialog.set_integer(11, 1, Select::range_min));
    EXPECT_TRUE(dialog.set_integer(11, 8, Select::range_max));
    EXPECT_TRUE(dialog.set_integer(11, 5));
    EXPECT_EQ(dialog.get_integer(11), 5);
    EXPECT_EQ(dialog.get_integer(11, Select::range_max), 8);
    EXPECT_EQ(dialog.get_text(10), "5") << "the up-down writes its position into its buddy";
    EXPECT_TRUE(dialog.set_integer(11, 20, Select::position));
    // The range was set to 1..8, so a position of 20 is clamped to 8.
    EXPECT_EQ(dialog.get_integer(11), 8) << "a position stays inside the range";

    EXPECT_TRUE(dialog.set_logical(12, true));
    EXPECT_EQ(dialog.get_logical(12), true);
    EXPECT_EQ(dialog.get_logical(12, Select::enabled), true);
    EXPECT_TRUE(dialog.set_logical(13, false));
    EXPECT_EQ(dialog.get_logical(13), false) << "a logical set on a static text is its enabled flag";
    EXPECT_FALSE(dialog.control(13)->isEnabled());
    EXPECT_TRUE(dialog.set_logical(1, false));
    EXPECT_FALSE(dialog.control(1)->isEnabled());

    for (const char* item : {"b", "C", "a"})
        EXPECT_TRUE(dialog.set_text(14, item, Select::append_item));
    EXPECT_EQ(dialog.get_integer(14, Select::item_count), 3);
    // Items are numbered from 1 and sorted ignoring case: b, C, a are kept as a, b, C, so item 1
    // is a and item 3 is C.
    EXPECT_EQ(dialog.get_text(14, Selector::item(1)), "a") << "a sorted combo keeps its items in order";
    EXPECT_EQ(dialog.get_text(14, Selector::item(3)), "C");
    // The state selector takes a 1-based item number; 2 picks b.
    EXPECT_TRUE(dialog.set_integer(14, 2, Select::state));
    EXPECT_EQ(dialog.get_text(14), "b");
    // The combo's text need not be one of its items.
    EXPECT_TRUE(dialog.set_text(14, "not in the list"));
    EXPECT_EQ(dialog.get_text(14), "not in the list");
    // An item count of 0 empties the combo.
    EXPECT_TRUE(dialog.set_integer(14, 0, Select::item_count));
    EXPECT_EQ(dialog.get_integer(14, Select::item_count), 0);

    for (const char* item : {"z", "y"})
        EXPECT_TRUE(dialog.set_text(15, item, Select::append_item));
    EXPECT_EQ(dialog.get_text(15, Selector::item(1)), "z") << "an unsorted list keeps the order of appending";
    // With nothing selected the list reads 0.
    EXPECT_EQ(dialog.get_integer(15), 0);
    EXPECT_TRUE(dialog.set_integer(15, 2));
    EXPECT_EQ(dialog.get_integer(15, Select::state), 2);
    EXPECT_EQ(dialog.get_text(15), "y");

    EXPECT_TRUE(dialog.set_integer(16, 10, Select::range_max));
    EXPECT_TRUE(dialog.set_integer(16, 2, Select::tick_freq));
    EXPECT_TRUE(dialog.set_integer(16, 7));
    EXPECT_EQ(dialog.get_integer(16, Select::position), 7);
    EXPECT_EQ(dialog.get_integer(16, Select::tick_freq), 2);
    EXPECT_TRUE(dialog.set_integer(17, 5, Select::big_step));
    EXPECT_TRUE(dialog.set_integer(17, 2, Select::small_step));
    EXPECT_EQ(dialog.get_integer(17, Select::big_step), 5);
    EXPECT_EQ(dialog.get_integer(17, Select::small_step), 2);

    EXPECT_TRUE(dialog.set_integer(18, 42));
    EXPECT_EQ(dialog.get_integer(18), 42);
    EXPECT_TRUE(dialog.set_integer(18, 250));
    EXPECT_EQ(dialog.get_integer(18), 100) << "the bar never goes out of its range";

    EXPECT_TRUE(dialog.set_logical(21, true));
    EXPECT_EQ(dialog.get_logical(20), false) << "radio buttons of one group exclude each other";
}

// A scroll bar with a page stops where the page ends on the range's maximum, as the host's
// does; the range and page read back as they were set.
TEST_F(DialogTest, ScrollBarStopsWhereItsPageEndsOnTheMaximum)
{
    struct Case {
        int minimum, maximum, page;
        int last_position;
    };
    auto* bar = static_cast<QScrollBar*>(dialog.control(17));
    // last_position is maximum - page + 1, but never below minimum: 1..1024 with page 512 gives
    // 513, 0..999 with page 249 gives 751, 1..3 with page 20 would give -16 and stays at 1, and a
    // page of 0 or 1 leaves the maximum reachable.
    for (const Case& c : {Case{1, 1024, 512, 513}, Case{1, 1024, 1024, 1}, Case{0, 999, 249, 751},
                          Case{0, 999, 999, 1}, Case{1, 30, 20, 11}, Case{1, 3, 20, 1}, Case{0, 100, 0, 100},
                          Case{0, 100, 1, 100}}) {
        SCOPED_TRACE(::testing::Message() << c.minimum << ".." << c.maximum << " page " << c.page);
        EXPECT_TRUE(dialog.set_integer(17, c.minimum, Select::range_min));
        EXPECT_TRUE(dialog.set_integer(17, c.maximum, Select::range_max));
        EXPECT_TRUE(dialog.set_integer(17, c.page, Select::big_step));
        EXPECT_EQ(dialog.get_integer(17, Select::range_max), c.maximum);
        EXPECT_EQ(dialog.get_integer(17, Select::big_step), c.page);
        EXPECT_TRUE(dialog.set_integer(17, c.maximum));
        EXPECT_EQ(dialog.get_integer(17), c.last_position) << "a position set from code";
        dialog.set_integer(17, c.minimum);
        // triggerAction moves the thumb as the user would, so code and user must stop at the same
        // last position.
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(dialog.get_integer(17), c.last_position) << "the thumb dragged to its end";
    }
    // A new page moves a position that no longer fits back to the last one.
    dialog.set_integer(17, 1, Select::range_min);
    dialog.set_integer(17, 1024, Select::range_max);
    dialog.set_integer(17, 100, Select::big_step);
    dialog.set_integer(17, 900);
    dialog.set_integer(17, 512, Select::big_step);
    // 900 fitted a page of 100, whose last position is 925; with a page of 512 the last is 1024 -
    // 512 + 1 = 513.
    EXPECT_EQ(dialog.get_integer(17), 513);
}

TEST_F(DialogTest, UnknownIdsAndSelectorsFail)
{
    EXPECT_FALSE(dialog.set_text(999, "x"));
    EXPECT_EQ(dialog.get_integer(999), std::nullopt);
    // An edit has no tick frequency, so that selector fails on it.
    EXPECT_FALSE(dialog.set_integer(10, 3, Select::tick_freq));
    // The fixture's combo is freshly loaded and empty, so there is no item 5.
    EXPECT_EQ(dialog.get_text(14, Selector::item(5)), std::nullopt);
}

TEST_F(DialogTest, CarriageReturnBreaksLinesOnScreenOnly)
{
    EXPECT_TRUE(dialog.set_text(13, "elapsed (m:s)\r0:07"));
    EXPECT_EQ(static_cast<QLabel*>(dialog.control(13))->text(), QStringLiteral("elapsed (m:s)\n0:07"));
    EXPECT_EQ(dialog.get_text(13), "elapsed (m:s)\r0:07");
    EXPECT_EQ(static_cast<QLabel*>(dialog.control(13))->textFormat(), Qt::PlainText);
}

TEST_F(DialogTest, TextsKeepTheirBytes)
{
    EXPECT_TRUE(dialog.set_text(10, "Gr\xc3\xbc\xc3\x9f" "e"));
    // The UTF-8 bytes come back unchanged, while the line edit shows them decoded.
    EXPECT_EQ(dialog.get_text(10), "Gr\xc3\xbc\xc3\x9f" "e");
    EXPECT_EQ(static_cast<QLineEdit*>(dialog.control(10))->text(), QString::fromUtf8("Grüße"));
}

TEST_F(DialogTest, CodeSetsCallNoCallbacksButUserActionsDo)
{
    // Four events on seven controls are registered, so any callback raised by the sets from code
    // below would appear in calls.
    for (int id : {10, 11, 12, 14, 15, 16, 17})
        for (DialogEvent e : {DialogEvent::clicked, DialogEvent::changed, DialogEvent::updated,
                              DialogEvent::selection_changed})
            record_calls(id, e);
    dialog.set_text(10, "1");
    dialog.set_integer(11, 3);
    dialog.set_logical(12, true);
    dialog.set_text(14, "x", Select::append_item);
    dialog.set_integer(14, 1, Select::state);
    dialog.set_text(15, "x", Select::append_item);
    dialog.set_integer(15, 1);
    dialog.set_integer(16, 4);
    dialog.set_integer(17, 4);
    EXPECT_EQ(calls, std::vector<std::string>{});

    // Shown modeless so simulated keys and clicks are delivered; exit ends it at the end of the
    // test.
    dialog.modeless();
    QTest::keyClicks(dialog.control(10), "7");
    QTest::mouseClick(dialog.control(12), Qt::LeftButton);
    static_cast<QScrollBar*>(dialog.control(17))->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One typed character gives two edit events, 3 then 2; the check box click gives one, and a
    // single scroll step gives one.
    EXPECT_EQ(calls, (std::vector<std::string>{"10:3", "10:2", "12:1", "17:2"}));
    dialog.exit();
}

TEST_F(DialogTest, ListAndComboChoicesOfTheUserReachTheirCallbacks)
{
    for (const char* item : {"one", "two"}) {
        dialog.set_text(14, item, Select::append_item);
        dialog.set_text(15, item, Select::append_item);
    }
    record_calls(14, DialogEvent::selection_changed);
    record_calls(15, DialogEvent::selection_changed);
    record_calls(15, DialogEvent::double_clicked);
    // A selection set from code before the dialog is shown adds nothing.
    dialog.set_integer(15, 1);
    EXPECT_EQ(calls, std::vector<std::string>{});

    dialog.modeless();
    auto* combo = static_cast<QComboBox*>(dialog.control(14));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);   // the user picks the next item
    auto* list = static_cast<QListWidget*>(dialog.control(15));
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    // At least three entries: the double click may add selection events of its own, so only the
    // first two and the last are checked.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "14:4");
    EXPECT_EQ(calls[1], "15:4");
    EXPECT_EQ(calls.back(), "15:5");
    // The clicked second row is item 2 in the 1-based numbering.
    EXPECT_EQ(dialog.get_integer(15), 2);
    dialog.exit();
}

TEST_F(DialogTest, FocusChangesBetweenControlsReachTheirCallbacks)
{
    record_calls(10, DialogEvent::gain_focus);
    record_calls(10, DialogEvent::lose_focus);
    dialog.modeless();
    // The dialog is made the active window so that setFocus moves focus and gives the gain and
    // lose events.
    QApplication::setActiveWindow(dialog.window());
    dialog.control(10)->setFocus(Qt::TabFocusReason);
    dialog.control(12)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(calls, (std::vector<std::string>{"10:7", "10:8"}));
    dialog.exit();
}

struct ModalEnd {
    const char* name;
    // Run inside the modal hook while the dialog is shown.
    std::function<void(DialogRecord&)> act;
    // Value modal() must return after that action.
    int expected;
};

void PrintTo(const ModalEnd& c, std::ostream* os) { *os << c.name; }

class ModalEndTest : public ::testing::TestWithParam<ModalEnd> {};

TEST_P(ModalEndTest, ModalRunReturnsHowItEnded)
{
    DialogRecord dialog;
    ASSERT_TRUE(dialog.load(sample));
    dialog.set_callback(19, DialogEvent::clicked, [](DialogRecord& d, int, DialogEvent) {
        d.set_result(77);
        d.exit();
    });
    std::vector<int> dialog_events;
    // Although registered only under dialog_init, this routine is called with two distinct event
    // values, as the check after modal() expects.
    dialog.set_callback(300, DialogEvent::dialog_init, [&](DialogRecord&, int, DialogEvent e) {
        dialog_events.push_back(static_cast<int>(e));
    });
    dialog.set_text(10, "before");
    std::string text_when_shown;
    // The hook runs inside modal() once the dialog is shown, so the test can read its state and
    // drive it before the run ends.
    dialog.set_modal_hook([&](DialogRecord& d) {
        text_when_shown = d.get_text(10).value_or("?");
        EXPECT_TRUE(d.is_shown());
        GetParam().act(d);
    });
    EXPECT_EQ(dialog.modal(), GetParam().expected);
    EXPECT_EQ(text_when_shown, "before");
    EXPECT_EQ(dialog_events, (std::vector<int>{0, 6})) << "init when shown, destroy when ended";
    EXPECT_FALSE(dialog.is_shown());
    // After the run the window no longer exists, so handle() is null.
    EXPECT_EQ(dialog.handle(), nullptr);
}

// A button without a callback ends the run with its own id, 1 for OK and 2 for Cancel; Enter
// presses the default OK; Escape and the close box give 2; a callback may set another result
// before exit.
INSTANTIATE_TEST_SUITE_P(
    Ends, ModalEndTest,
    ::testing::Values(
        ModalEnd{"button_without_callback", [](DialogRecord& d) { QTest::mouseClick(d.control(1), Qt::LeftButton); }, 1},
        ModalEnd{"cancel", [](DialogRecord& d) { QTest::mouseClick(d.control(2), Qt::LeftButton); }, 2},
        ModalEnd{"enter_presses_default", [](DialogRecord& d) { QTest::keyClick(d.control(10), Qt::Key_Return); }, 1},
        ModalEnd{"escape", [](DialogRecord& d) { QTest::keyClick(d.control(10), Qt::Key_Escape); }, 2},
        ModalEnd{"close_box", [](DialogRecord& d) { d.window()->close(); }, 2},
        ModalEnd{"callback_sets_result", [](DialogRecord& d) { QTest::mouseClick(d.control(19), Qt::LeftButton); }, 77}),
    vantrel::testing::NamedCases{});

TEST(DialogModal, EscapeGoesToTheCallbackOfCancelWhenThereIsOne)
{
    DialogRecord dialog;
    ASSERT_TRUE(dialog.load(sample));
    int cancel_calls = 0;
    dialog.set_callback(2, DialogEvent::clicked, [&](DialogRecord& d, int, DialogEvent) {
        // The first Escape calls this routine without ending the dialog; the second ends it with
        // 2.
        if (++cancel_calls == 2)
            d.exit(2);
    });
    dialog.set_modal_hook([](DialogRecord& d) {
        QTest::keyClick(d.control(10), Qt::Key_Escape);   // the routine keeps the dialog open
        QTest::keyClick(d.control(10), Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.modal(), 2);
    EXPECT_EQ(cancel_calls, 2);
}

TEST(DialogModal, NotLoadedGivesMinusOne)
{
    DialogRecord dialog;
    EXPECT_EQ(dialog.modal(), -1);
    EXPECT_FALSE(dialog.modeless());
    dialog.release();   // releasing a record never loaded does nothing
}

// The hidden button with id 2 is what the main-window test's close box and Escape reach; control
// 30 is the tab control hosting the pages.
constexpr std::array host_controls{
    ControlTemplate{2, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30, ControlKind::tab_control, "", 5, 5, 200, 120},
};
constexpr DialogTemplate host_dialog{400, DialogKind::main_window, "Host", 210, 130, host_controls};
constexpr std::array page_controls{ControlTemplate{31, ControlKind::edit, "", 5, 5, 50, 12}};
// The two pages share one control list but have their own ids, 401 and 402, which the tab items
// refer to.
constexpr DialogTemplate page_a{401, DialogKind::page, "", 200, 100, page_controls};
constexpr DialogTemplate page_b{402, DialogKind::page, "", 200, 100, page_controls};

TEST(DialogTabs, SelectedTabShowsItsPageAndCodeSelectionCallsNothing)
{
    DialogRecord host, a, b;
    ASSERT_TRUE(host.load(host_dialog));
    ASSERT_TRUE(a.load(page_a));
    ASSERT_TRUE(b.load(page_b));
    std::vector<std::string> calls;
    for (DialogEvent e : {DialogEvent::tab_changing, DialogEvent::selection_changed})
        host.set_callback(30, e, [&](DialogRecord& d, int, DialogEvent ev) {
            calls.push_back(std::to_string(static_cast<int>(ev)) + "@" + std::to_string(*d.get_integer(30, Select::state)));
        });
    // Two tabs; each item's integer is the id of its page, so tab 1 shows page 402 and tab 2 page
    // 401.
    host.set_integer(30, 2, Select::item_count);
    host.set_integer(30, 402, Selector::item(1));
    host.set_integer(30, 401, Selector::item(2));
    host.set_text(30, "First", Selector::item(1));
    host.set_text(30, "Second", Selector::item(2));
    ASSERT_TRUE(host.modeless());
    // Pages are created hidden inside the tab control; the selected tab decides which one is
    // visible.
    ASSERT_TRUE(a.modeless(host.control(30), ShowState::hidden));
    ASSERT_TRUE(b.modeless(host.control(30), ShowState::hidden));
    // Choosing tab 2 from code shows page a (401) and hides b, with no callback.
    host.set_integer(30, 2, Select::state);
    EXPECT_TRUE(a.window()->isVisible());
    EXPECT_FALSE(b.window()->isVisible());
    EXPECT_EQ(host.get_integer(30, Selector::item(2)), 401);
    EXPECT_EQ(host.get_text(30, Selector::item(1)), "First");
    EXPECT_EQ(calls, std::vector<std::string>{});

    auto* bar = static_cast<QTabBar*>(host.control(30)->findChild<QTabBar*>());
    // Tab index 0 in QTabBar is tab 1 in the record's numbering, the tab holding page b.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_TRUE(b.window()->isVisible());
    EXPECT_FALSE(a.window()->isVisible());
    // Each entry is event@state; both read state 1, so the state already names the clicked tab
    // when the first event arrives.
    EXPECT_EQ(calls, (std::vector<std::string>{"9@1", "4@1"}));

    b.release();   // a page released before its tab control
    a.release();
    host.release();
}

TEST(DialogMainWindow, CloseBoxAndEscapeOnlyReachTheCallback)
{
    DialogRecord host;
    ASSERT_TRUE(host.load(host_dialog));
    int closes = 0;
    host.set_callback(2, DialogEvent::clicked, [&](DialogRecord&, int, DialogEvent) { ++closes; });
    host.modeless();
    host.window()->close();
    QTest::keyClick(host.window(), Qt::Key_Escape);
    // Close and Escape together are expected to reach the hidden button's callback once, and the
    // window stays shown.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(host.is_shown());
    host.exit();
    EXPECT_FALSE(host.is_shown());
}

TEST(DialogMainWindow, SizeChangesReachTheDialogCallbackWhileShown)
{
    DialogRecord host;
    ASSERT_TRUE(host.load(host_dialog));
    int sized = 0;
    std::vector<int> events;
    host.set_callback(400, DialogEvent::dialog_sized, [&](DialogRecord&, int, DialogEvent) { ++sized; });
    host.set_callback(400, DialogEvent::dialog_init, [&](DialogRecord& d, int, DialogEvent e) {
        events.push_back(static_cast<int>(e));
        if (e == DialogEvent::dialog_init) {
            EXPECT_NE(d.handle(), nullptr) << "the window exists when its init routine runs";
        }
    });
    host.window()->resize(300, 200);
    EXPECT_EQ(sized, 0) << "not before it is shown";
    host.modeless();
    // Showing may raise size events itself, so the count is taken after modeless and only growth
    // is required.
    const int after_show = sized;
    host.window()->resize(500, 400);
    EXPECT_GT(sized, after_show);
    host.exit();
    EXPECT_EQ(events, (std::vector<int>{0, 6}));
    host.release();
    EXPECT_FALSE(host.is_loaded());
    EXPECT_FALSE(host.has_callback(400, DialogEvent::dialog_sized)) << "release forgets the routines";
}

// The classic dialog face at 8 points: the host's 6 x 13 pixels at 96 dpi, following the dpi as
// the relayout's unit does, and its pixel height the host's MulDiv(8, dpi, 72).
TEST(DialogUnits, FollowTheHostsDialogFontAtTheScreensDpi)
{
    DialogRecord dialog;
    ASSERT_TRUE(dialog.load(sample));
    const int dpi = dialog.window()->logicalDpiY();
    // 4 horizontal units are 6 pixels and 8 vertical units 13 pixels at 96 dpi, scaled by dpi / 96
    // with integer division; at 120 dpi they become 7 and 16.
    EXPECT_EQ(dialog.du_to_x(4), 6 * dpi / 96);
    EXPECT_EQ(dialog.du_to_y(8), 13 * dpi / 96);
    // Adding 36 before dividing by 72 rounds to nearest: at 96 dpi, 804 / 72 gives 11 pixels.
    EXPECT_EQ(dialog.window()->font().pixelSize(), (8 * dpi + 36) / 72);
    EXPECT_EQ(dialog.window()->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(dialog.window()->width(), dialog.du_to_x(230));
    // Control 1's template rectangle, x 10, y 80, 50 by 14 units, maps to pixels one coordinate at
    // a time.
    EXPECT_EQ(dialog.control(1)->geometry(), QRect(dialog.du_to_x(10), dialog.du_to_y(80), dialog.du_to_x(50), dialog.du_to_y(14)));
}

} // namespace
} // namespace vantrel::platform
