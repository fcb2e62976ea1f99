/*
 * Drives the shell's one-shot timers and its input filter check_vantrelmessage through the
 * fixture's pages and dialogs. The fixture replaces the graph redraw with a counter and the graph
 * mouse action with per-test lambdas, so a test sees how often each fired without drawing
 * anything. Timer tests arm, absorb, fire and kill timers and read the ids in timers(), where 0
 * means none is pending. Filter tests pass hand-built events and check whether the filter stops
 * them and how many reach the graph.
 */
#include "shell/timers.h"

#include "shell/message_filter.h"
#include "shell/shell_fixture.h"
#include "shell/tabs.h"
#include "views/graph/graph_mouse.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPaintEvent>
#include <QTest>
#include <QWheelEvent>

#include <vector>

namespace vantrel::shell::testing {
namespace {

class TimersTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Clears any timer the base fixture left pending, so a redraw counted here comes only from
        // the test.
        kill_all_timers();
        set_graph_redraw([this] { ++redraws_; });
    }
    void TearDown() override
    {
        // Drops both hooks, since their lambdas capture this fixture or a test's locals and must
        // not be called after the test ends.
        set_graph_redraw({});
        set_graph_mouse_action({});
        ShellTest::TearDown();
    }
    // Reads 0 when the selector has no value.
    int selected_tab() { return main().get_integer(1074).value_or(0); }

    int redraws_ = 0;
};

TEST_F(TimersTest, RequestsWhilePendingAreAbsorbedIntoOneAction)
{
    arm_timer(TimerKind::graph, 100);
    const std::int32_t id = timers().idt_graph;
    EXPECT_NE(id, 0);
    for (int i = 0; i < 4; ++i)
        arm_timer(TimerKind::graph, 100);
    EXPECT_EQ(timers().idt_graph, id) << "no second timer";

    // 30 ms is well inside the 100 ms period, so no redraw may have fired yet.
    QTest::qWait(30);
    EXPECT_EQ(redraws_, 0) << "not before the period";
    ASSERT_TRUE(QTest::qWaitFor([this] { return redraws_ > 0; }, 1000));
    // Waiting 150 ms past the first redraw shows that the four absorbed requests did not queue
    // further redraws.
    QTest::qWait(150);
    EXPECT_EQ(redraws_, 1);
    // Firing clears the id, which is what lets the next arm_timer start a fresh timer.
    EXPECT_EQ(timers().idt_graph, 0);

    arm_timer(TimerKind::graph, 10);
    EXPECT_NE(timers().idt_graph, id) << "a later request is a new timer";
}

TEST_F(TimersTest, AProcedureWithoutItsIdDoesNothing)
{
    // Neither procedure has an armed timer here, so neither redraws nor changes the tab.
    timerprocm();
    EXPECT_EQ(redraws_, 0);
    select_tab(2);
    timerprocu();
    EXPECT_EQ(selected_tab(), 2);
}

TEST_F(TimersTest, ExitKillsEveryPendingTimer)
{
    arm_timer(TimerKind::graph, 20);
    arm_timer(TimerKind::font, 20);
    arm_timer(TimerKind::result, 20);
    arm_timer(TimerKind::resize, 20);
    kill_all_timers();
    const Timers& t = timers();
    EXPECT_EQ(t.idt_graph + t.idt_font + t.idt_result + t.idt_resize, 0);
    // Waits well past the 20 ms period to prove that killing the timers also stopped them firing.
    QTest::qWait(80);
    EXPECT_EQ(redraws_, 0);
}

TEST_F(TimersTest, NewOutputFlipsThroughTheParameterTabBackToTheText)
{
    select_tab(2);
    update_result();
    // The switch to tab 1 happens at once; the return to tab 2 waits for the result timer, whose
    // id is cleared when it fires.
    EXPECT_EQ(selected_tab(), 1);
    EXPECT_NE(timers().idt_result, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return selected_tab() == 2; }, 1000));
    EXPECT_EQ(timers().idt_result, 0);
}

TEST_F(TimersTest, RefreshRedrawsTheGraphOnlyOnTheGraphTab)
{
    select_tab(1);
    refresh();
    EXPECT_EQ(timers().idt_graph, 0);
    select_tab(3);
    // Clears whatever the tab change may have armed, so the nonzero id seen next comes from
    // refresh.
    kill_all_timers();
    refresh();
    EXPECT_NE(timers().idt_graph, 0);
}

TEST_F(TimersTest, APaintOfThePlotAreaArmsARedraw)
{
    QWidget* plot = platform::dialog_records().graph_page.control(1322);
    ASSERT_NE(plot, nullptr);
    QPaintEvent paint(QRect(0, 0, 10, 10));
    // The filter returns false, so the paint still reaches the plot; arming the redraw is a side
    // effect.
    EXPECT_FALSE(check_vantrelmessage(plot, &paint)) << "the paint itself goes on";
    EXPECT_NE(timers().idt_graph, 0);
}

// Every mouse event of the main window is offered to the graph; a wheel event stops only where
// the graph takes it, any other goes on to the control under the pointer and its page.
TEST_F(TimersTest, TheWheelStopsOnlyWhereTheGraphTakesIt)
{
    int offered = 0;
    bool takes = false;
    set_graph_mouse_action([&offered, &takes](QObject*, QEvent*) {
        ++offered;
        return takes;
    });
    // Control 1008 lies on the page, away from the plot.
    QWidget* elsewhere = page().control(1008);
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_FALSE(check_vantrelmessage(elsewhere, &wheel)) << "left to the field and its page";
    takes = true;
    QWheelEvent taken(QPointF(3, 3), QPointF(3, 3), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_TRUE(check_vantrelmessage(elsewhere, &taken));
    // The same event at the same place is recognised as already offered, so the parent is not
    // offered it again and the count stays unchanged.
    EXPECT_FALSE(check_vantrelmessage(elsewhere->parentWidget(), &taken)) << "handed on, it is not offered again";
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(check_vantrelmessage(elsewhere, &move)) << "a move elsewhere reaches its widget";
    QMouseEvent on_page(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
    EXPECT_TRUE(check_vantrelmessage(platform::dialog_records().graph_page.handle(), &on_page));
    // Four offers: the first wheel, the taken wheel, the move and the move on the page; the
    // handed-on wheel adds none.
    EXPECT_EQ(offered, 4);
}

// Only the main window's input reaches the filter: the wheel over the selection dialog's list
// or over a modal dialog scrolls there, and the graph never hears of it.
TEST_F(TimersTest, TheWheelOverAnotherWindowIsLeftToIt)
{
    int offered = 0;
    set_graph_mouse_action([&offered](QObject*, QEvent*) {
        ++offered;
        return true;
    });
    int at = 0;
    const auto wheel = [&at] {   // each at a place of its own, or the filter takes it for a copy
        ++at;
        return QWheelEvent(QPointF(at, at), QPointF(at, at), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
    };
    auto* list = qobject_cast<QAbstractScrollArea*>(platform::dialog_records().select_spectra.control(1324));
    ASSERT_NE(list, nullptr);
    QWheelEvent over_list = wheel();
    // The list belongs to the selection dialog, not the main window, so the filter passes the
    // event on without offering it to the graph.
    EXPECT_FALSE(check_vantrelmessage(list->viewport(), &over_list));

    QDialog modal(main().window());
    auto* fonts = new QComboBox(&modal);
    fonts->addItems({"Arial", "Courier New"});
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    QWheelEvent over_dialog = wheel();
    EXPECT_FALSE(check_vantrelmessage(fonts, &over_dialog));
    QWheelEvent behind = wheel();
    // While the modal dialog is up, even a main-window field is left alone.
    EXPECT_FALSE(check_vantrelmessage(page().control(1008), &behind)) << "the modal loop runs, not the main one";
    modal.hide();
    EXPECT_EQ(offered, 0);

    // Delivered as the event loop does: the zoom stays where it was.
    select_tab(3);
    const int zoom = platform::dialog_records().graph_page.get_integer(1296).value_or(-1);
    // Switches to the real graph handler so that an actual event delivery, not a direct filter
    // call, is checked against the zoom field.
    set_graph_mouse_action(graph::graph_mouse_event);
    QWheelEvent delivered = wheel();
    QApplication::sendEvent(list->viewport(), &delivered);
    EXPECT_EQ(platform::dialog_records().graph_page.get_integer(1296).value_or(-1), zoom);
}

TEST_F(TimersTest, AClickOnThePlotIsOfferedToTheGraphOnce)
{
    std::vector<QEvent::Type> offered;
    set_graph_mouse_action([&offered](QObject*, QEvent* event) {
        offered.push_back(event->type());
        return false;
    });
    select_tab(3);
    QWidget* plot = platform::dialog_records().graph_page.control(1322);
    ASSERT_NE(plot, nullptr);
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Exactly one press and one release: delivery through the plot's parents must not offer either
    // event a second time.
    EXPECT_EQ(offered, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
}

} // namespace
} // namespace vantrel::shell::testing
