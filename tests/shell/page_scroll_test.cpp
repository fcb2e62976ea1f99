// The pages of a main window smaller than its layout scroll when the user scrolls them, and only
// then: the wheel scrolls a page wherever the control under the pointer does not use the wheel
// itself, and a run, a tab switch, a closing dialog or a message box leave the page where it is.
// The same tests run on the small screens of tests/CMakeLists.txt; on a screen that holds the
// whole layout the window is made smaller than it, so that the pages scroll there too.

#include "shell/shell_fixture.h"

#include "common/messages.h"
#include "common/qt/qt_message_host.h"
#include "shell/command_ids.h"
#include "shell/relayout.h"
#include "shell/timers.h"
#include "support/case_names.h"
#include "support_qt/modal_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <ostream>

namespace vantrel::shell::testing {
namespace {

constexpr int text_tab = 2;
int t(double x) { return static_cast<int>(x); }
constexpr int graph_tab = 3;

class PageScrollTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NE(area(), nullptr);
        QApplication::processEvents();   // the scroll bars as the window shows them
        if (!scrolls()) {
            // A window smaller than the layout, left so: no relayout grows it back.
            const float s = platform::main_window().unit_layout;
            window()->resize(minimum_width(s) - t(150 * s), minimum_height(s) - t(150 * s));
            kill_all_timers();
            QApplication::processEvents();
        }
        ASSERT_TRUE(scrolls()) << "the pages scroll both ways";
    }

    QWidget* window() { return main().window(); }
    QScrollArea* area() { return main().scroll_area(); }
    QScrollBar* across() { return area()->horizontalScrollBar(); }
    QScrollBar* down() { return area()->verticalScrollBar(); }
    bool scrolls() { return across()->maximum() > 0 && down()->maximum() > 0; }
    QPoint scrolled() { return {across()->value(), down()->value()}; }
    void scroll_to(QPoint at)
    {
        across()->setValue(at.x());
        down()->setValue(at.y());
    }
    // The rectangle of a control as the window shows it, and the part of the window in which the
    // pages show.
    QRect shown_rect(const QWidget* control) { return QRect(control->mapTo(window(), QPoint(0, 0)), control->size()); }
    QRect visible_part() { return shown_rect(area()->viewport()); }
    // In view: whole, or where the control is larger than the view, its middle.
    bool in_view(const QWidget* control)
    {
        const QRect shown = shown_rect(control);
        const QRect visible = visible_part();
        if (shown.width() <= visible.width() && shown.height() <= visible.height())
            return visible.contains(shown);
        return visible.contains(shown.center());
    }
    void bring_into_view(QWidget* control)
    {
        const QRect in_client(control->mapTo(area()->widget(), QPoint(0, 0)), control->size());
        area()->ensureVisible(in_client.center().x(), in_client.center().y(), in_client.width() / 2 + 1,
                              in_client.height() / 2 + 1);
        QApplication::processEvents();
        ASSERT_TRUE(in_view(control)) << control->objectName().toStdString();
    }
    void select_tab(int tab)
    {
        main().set_integer(main_control::tabs, tab);
        QApplication::processEvents();
    }
    // The graph page in front with a spectrum to show, zoomed to a level.
    platform::DialogRecord& graph_zoomed_to(int level)
    {
        select_one_loaded_spectrum();
        select_tab(graph_tab);
        platform::DialogRecord& graph = platform::dialog_records().graph_page;
        graph.set_integer(1296, level);
        return graph;
    }

    // A notch of the wheel at a place of the window, as the window system delivers it: to the
    // window, which gives it to the widget under the pointer, which hands it on to its parents
    // while none of them takes it. A notch a while after the last one.
    void wheel_at(QPoint at, int notches, quint64 after_milliseconds = 1000)
    {
        QWheelEvent wheel(QPointF(at), QPointF(window()->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        time_ += after_milliseconds;
        wheel.setTimestamp(time_);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        ASSERT_NE(window()->windowHandle(), nullptr);
        qApp->notify(window()->windowHandle(), &wheel);
        QApplication::processEvents();
    }
    // The same over the middle of a control.
    void wheel_over(QWidget* control, int notches)
    {
        const QPoint at = control->mapTo(window(), control->rect().center());
        ASSERT_TRUE(is_under(control, at));
        wheel_at(at, notches);
    }
    bool is_under(const QWidget* control, QPoint at)
    {
        const QWidget* under = window()->childAt(at);
        return under != nullptr && (under == control || control->isAncestorOf(under));
    }

    quint64 time_ = 1000;
};

TEST_F(PageScrollTest, TheWheelOverAPageFieldScrollsThePage)
{
    QWidget* field = page().control(1008);
    bring_into_view(field);
    scroll_to({across()->value(), 0});
    wheel_over(field, -1);
    EXPECT_GT(down()->value(), 0) << "a notch toward the user scrolls the page down";
    const int below = down()->value();
    wheel_over(page().control(1008), 1);
    EXPECT_LT(down()->value(), below) << "and away from the user back up";
}

TEST_F(PageScrollTest, TheWheelOverTheHeaderScrollsThePageToo)
{
    QWidget* label = main().control(main_control::parameter_file);
    scroll_to({0, 0});
    bring_into_view(label);
    const int before = down()->value();
    wheel_over(label, -1);
    EXPECT_GT(down()->value(), before);
}

TEST_F(PageScrollTest, TheWheelOverThePlotZoomsTheGraphAndLeavesThePage)
{
    platform::DialogRecord& graph = graph_zoomed_to(4);
    QWidget* plot = graph.control(1322);
    bring_into_view(plot);
    const QPoint before = scrolled();
    wheel_over(plot, -1);
    EXPECT_EQ(graph.get_integer(1296).value_or(-1), 5) << "a notch toward the user zooms in";
    EXPECT_EQ(scrolled(), before);
}

// The page moves under the pointer while the wheel turns; the plot that comes under it does not
// take the rest of the turn, only a turn of its own.
TEST_F(PageScrollTest, ATurnThatScrollsThePageGoesOnWhenThePlotComesUnderThePointer)
{
    platform::DialogRecord& graph = graph_zoomed_to(4);
    QWidget* select = graph.control(30003);
    bring_into_view(select);
    scroll_to({across()->value(), 0});
    ASSERT_TRUE(in_view(select));
    const QPoint at = select->mapTo(window(), select->rect().center());
    wheel_at(at, -1);
    ASSERT_GT(down()->value(), 0);
    for (int notch = 0; notch < 20 && !is_under(graph.control(1322), at); ++notch)
        wheel_at(at, -1, 100);
    ASSERT_TRUE(is_under(graph.control(1322), at)) << "the plot came under the pointer";
    const int scrolled_down = down()->value();
    ASSERT_LT(scrolled_down, down()->maximum()) << "room to scroll on";
    wheel_at(at, -1, 100);
    EXPECT_GT(down()->value(), scrolled_down) << "the turn goes on scrolling the page";
    EXPECT_EQ(graph.get_integer(1296).value_or(-1), 4) << "and does not zoom";
    wheel_at(at, -1, 1000);
    EXPECT_EQ(graph.get_integer(1296).value_or(-1), 5) << "a turn of its own over the plot zooms";
}

TEST_F(PageScrollTest, TheWheelOverTheTextScrollsTheTextAndLeavesThePage)
{
    select_tab(text_tab);
    platform::DialogRecord& text = platform::dialog_records().text_page;
    text.set_integer(1252, 1, platform::Select::range_min);
    text.set_integer(1252, 100, platform::Select::range_max);
    text.set_integer(1252, 10);
    QWidget* view = text.control(1072);
    bring_into_view(view);
    const QPoint before = scrolled();
    wheel_over(view, 1);
    EXPECT_EQ(text.get_integer(1252).value_or(0), 7) << "a notch away from the user: three lines up";
    EXPECT_EQ(scrolled(), before);
}

TEST_F(PageScrollTest, TheWheelOverTheDatasetSelectorTurnsItAndLeavesThePage)
{
    command(CMD_ADD_DATASET);
    ASSERT_EQ(main().get_integer(main_control::dataset_updown).value_or(0), 2);
    QWidget* selector = main().control(main_control::dataset_updown);
    bring_into_view(selector);
    const QPoint before = scrolled();
    wheel_over(selector, -1);
    EXPECT_EQ(main().get_integer(main_control::dataset_updown).value_or(0), 1);
    EXPECT_EQ(scrolled(), before);
}

TEST_F(PageScrollTest, TheWheelOverTheGraphsZoomSliderMovesItAndLeavesThePage)
{
    platform::DialogRecord& graph = graph_zoomed_to(4);
    QWidget* slider = graph.control(1296);
    bring_into_view(slider);
    const QPoint before = scrolled();
    wheel_over(slider, 1);
    EXPECT_NE(graph.get_integer(1296).value_or(4), 4);
    EXPECT_EQ(scrolled(), before);
}

// What happens to the window while a field of the page, in view, has the focus: none of it moves
// the page.
struct StillCase {
    const char* name;
    std::function<void(PageScrollTest&)> act;
};

void PrintTo(const StillCase& c, std::ostream* out) { *out << c.name; }

class ThePageStaysWhere : public PageScrollTest, public ::testing::WithParamInterface<StillCase> {
public:
    void save_and_run()
    {
        files_.answer(folder_.file("run.sim"));
        command(CMD_SAVE_AS);
        messages_.clear();
        command(CMD_SIMULATE);
        QTest::qWait(300);   // the text page comes and goes
    }
    void switch_tabs()
    {
        auto* tabs = main().control(main_control::tabs)->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        for (int index : {1, 2, 0}) {
            tabs->setCurrentIndex(index);   // as a click on the tab does
            QApplication::processEvents();
        }
    }
    void cancel_the_lifetime_dialog()
    {
        platform::dialog_records().lifetimes.set_modal_hook([](platform::DialogRecord& shown) { shown.exit(2); });
        QTest::mouseClick(page().control(CMD_CHANGE_LIFETIMES), Qt::LeftButton);
        QApplication::processEvents();
    }
    void answer_a_message_box()
    {
        QtMessageHost boxes;
        set_message_host(&boxes);
        bool answered = false;
        ::vantrel::testing::when_modal_appears([&answered](QWidget* box) {
            answered = qobject_cast<QMessageBox*>(box) != nullptr;
            QTest::keyClick(box, Qt::Key_Return);
        });
        warn("Sum is not 100% - click on value to change");
        set_message_host(&messages_);
        EXPECT_TRUE(answered);
        QApplication::processEvents();
    }
};

TEST_P(ThePageStaysWhere, ItWasWhileTheProgramWorks)
{
    // The field at the right end of the page has the focus; the page shows it, scrolled halfway
    // down.
    QWidget* field = page().control(1055);
    bring_into_view(field);
    field->setFocus(Qt::MouseFocusReason);
    scroll_to({across()->value(), down()->maximum() / 2});
    ASSERT_TRUE(visible_part().intersects(shown_rect(field)));
    const QPoint before = scrolled();
    GetParam().act(*this);
    EXPECT_EQ(scrolled(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ThePageStaysWhere,
    ::testing::Values(StillCase{"a_run", [](PageScrollTest& t) { static_cast<ThePageStaysWhere&>(t).save_and_run(); }},
                      StillCase{"a_tab_switch", [](PageScrollTest& t) { static_cast<ThePageStaysWhere&>(t).switch_tabs(); }},
                      StillCase{"a_closing_dialog",
                                [](PageScrollTest& t) { static_cast<ThePageStaysWhere&>(t).cancel_the_lifetime_dialog(); }},
                      StillCase{"a_message_box",
                                [](PageScrollTest& t) { static_cast<ThePageStaysWhere&>(t).answer_a_message_box(); }}),
    ::vantrel::testing::NamedCases{});

// The user's Tab is another matter: a field it moves into comes into view.
TEST_F(PageScrollTest, TabIntoAFieldOutOfViewBringsItIntoView)
{
    scroll_to({0, 0});
    page().control(1012)->setFocus(Qt::MouseFocusReason);
    int out_of_view = 0;
    for (int press = 0; press < 60; ++press) {
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        QTest::keyClick(from, Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        if (to == from)
            continue;
        // A field shows where its text cursor stands: at least a part of it is in view.
        EXPECT_TRUE(visible_part().intersects(shown_rect(to)))
            << to->metaObject()->className() << " " << to->objectName().toStdString();
        if (!visible_part().intersects(shown_rect(to)))
            ++out_of_view;
    }
    EXPECT_EQ(out_of_view, 0);
    EXPECT_GT(scrolled().manhattanLength(), 0) << "the fields beyond the view came into it";
}

} // namespace
} // namespace vantrel::shell::testing
