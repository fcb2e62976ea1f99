// The mouse on the graph page: the channel under the pointer, the wheel, panning and dragging
// the legend.

#include "graph_fixture.h"

#include "views/graph/graph_mouse.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QWheelEvent>

namespace vantrel::testing {
namespace {

using graph::MouseKind;
using graph::MouseMessage;
using platform::Select;

// Loads the main window and text page records, gives tab control 1074 three items and the text
// page's scroll control 1252 the range 1 to 100, and selects two stored spectra over channels 1 to
// 1000, the span the channel arithmetic below assumes.
class GraphMouse : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        auto& records = platform::dialog_records();
        ASSERT_TRUE(records.main.load(resources::main_window_template));
        records.main.set_integer(1074, 3, Select::item_count);
        ASSERT_TRUE(records.text_page.load(resources::text_page_template));
        records.text_page.set_integer(1252, 1, Select::range_min);
        records.text_page.set_integer(1252, 100, Select::range_max);
        // Counts each request to redraw the text page, so the wheel test can check that one notch
        // on the text tab asks for exactly one.
        graph::graph_hooks().scroll_text_page = [this] { ++text_redraws; };
        store_peaks(2, 1000);
        select_first(2);
        set_range(1, 1000);
    }
    // Tab 3 is the graph tab and tab 2 the text tab, as the wheel cases below use them; tab 1 is
    // neither.
    static void select_tab(int tab) { platform::dialog_records().main.set_integer(1074, tab); }
    // A drawing measures the plot box; the scroll bar shows first channel and page.
    void draw_page(int first = 1, int span = 1000)
    {
        graph::redraw_graph_page();
        page().set_integer(1295, first);
        page().set_integer(1295, span, Select::big_step);
        // Drawing may itself arm requests; clearing them leaves armed holding only what the mouse
        // messages arm.
        armed.clear();
    }
    static void send(MouseKind kind, int x, int y, bool held = false, int delta = 0)
    {
        graph::check_vantrelmouseaction(MouseMessage{kind, x, y, held, delta, true});
    }
    static std::pair<std::string, std::string> range()
    {
        // The first and last channel of the shown range, from controls 1227 and 1228; "?" marks a
        // field without text.
        return {page().get_text(1227).value_or("?"), page().get_text(1228).value_or("?")};
    }
    int text_redraws = 0;
};

TEST_F(GraphMouse, TheMouseWaitsForThePlotBox)
{
    // Before any drawing the plot box is unmeasured, so neither the hover nor the press and drag
    // take effect.
    send(MouseKind::move, 100, 100);
    send(MouseKind::left_down, 100, 100);
    send(MouseKind::move, 120, 100, true);
    EXPECT_EQ(graph::graph_view().ichan_pointer, 0);
    EXPECT_TRUE(armed.empty());
}

TEST_F(GraphMouse, HoverNamesTheChannelUnderThePointer)
{
    draw_page();
    const graph::GraphView& gv = graph::graph_view();
    const int x = (gv.plot_left + gv.plot_right) / 2;
    send(MouseKind::move, x, gv.plot_top + 40);
    // The box spans channels 1 to 1000, so for a box 800 pixels wide its middle, 400 pixels in,
    // gives 400 * 1000 / 800 + 1 = 501.
    const int expected = (x - gv.plot_left) * 1000 / (gv.plot_right - gv.plot_left) + 1;
    EXPECT_EQ(gv.ichan_pointer, expected);
    EXPECT_EQ(gv.grab_channel, expected);
    EXPECT_EQ(page().get_text(1229).value_or(""), std::to_string(expected));
    // Above the band nothing is pointed at.
    send(MouseKind::move, x + 5, gv.plot_top + 10);
    // The value from the previous move stays: being above the band clears nothing.
    EXPECT_EQ(gv.ichan_pointer, expected);
}

TEST_F(GraphMouse, WheelZoomsTheGraphScrollsTheTextAndKeepsNotchesElsewhere)
{
    draw_page();
    select_tab(3);
    struct Case {
        int level, delta, expected;
    };
    // On the graph tab a positive delta lowers level 1296 by one, any negative delta, even -15,
    // raises it by one, zero leaves it, and the ends 0 and 12 hold.
    for (const Case c : {Case{0, 120, 0}, Case{12, -120, 12}, Case{3, 120, 2}, Case{3, -15, 4}, Case{5, 0, 5}}) {
        page().set_integer(1296, c.level);
        send(MouseKind::wheel, 0, 0, false, c.delta);
        EXPECT_EQ(page().get_integer(1296).value_or(-1), c.expected) << c.level << " " << c.delta;
        // On the graph tab each notch is used at once, so none is kept in nwheel.
        EXPECT_EQ(graph::graph_view().nwheel, 0);
    }

    select_tab(2);
    platform::dialog_records().text_page.set_integer(1252, 10);
    send(MouseKind::wheel, 0, 0, false, 120);
    EXPECT_EQ(platform::dialog_records().text_page.get_integer(1252).value_or(0), 7);
    EXPECT_EQ(text_redraws, 1);

    select_tab(1);
    send(MouseKind::wheel, 0, 0, false, -120);
    send(MouseKind::wheel, 0, 0, false, -120);
    // On tab 1 the wheel is not applied; the two notches are kept, summed to -2.
    EXPECT_EQ(graph::graph_view().nwheel, -2);
    select_tab(2);
    // The two notches kept and this one leave one notch back: three lines down.
    send(MouseKind::wheel, 0, 0, false, 120);
    EXPECT_EQ(platform::dialog_records().text_page.get_integer(1252).value_or(0), 10);
}

TEST_F(GraphMouse, PanningKeepsTheGrabbedChannelUnderThePointerAndTheSpanAtTheEnd)
{
    page().set_integer(1296, 3);
    // Ranges are recomputed for zoom level 3 before drawing, so the page then shows 500 channels
    // from 301.
    graph::multispectrum_ranges_for_vantrel_sub(page(), 0, graph::recompute_event);
    draw_page(301, 500);
    graph::GraphView& gv = graph::graph_view();
    const int width = gv.plot_right - gv.plot_left;
    const int y = gv.plot_top + 40;
    const int x0 = gv.plot_left + width / 2;
    send(MouseKind::move, x0, y);
    const int grabbed = gv.grab_channel;
    send(MouseKind::left_down, x0, y);
    // Pressing inside the plot box starts a pan and shows the 'H' cursor.
    EXPECT_EQ(gv.cursor_shape, 'H');

    const int x1 = x0 - 100;
    send(MouseKind::move, x1, y, true);
    // The grabbed channel stays under the pointer, so the window starts 500 * offset / width
    // channels before it: grabbed 551 with the pointer 40% into the box gives 351 to 851.
    const int first = grabbed - 500 * (x1 - gv.plot_left) / width;
    EXPECT_EQ(range(), (std::pair<std::string, std::string>{std::to_string(first), std::to_string(first + 500)}));
    EXPECT_EQ(gv.ichan_pointer, grabbed);
    // A panning step arms one delayed redraw, recorded as 50.
    EXPECT_EQ(armed, (std::vector<int>{50}));

    // While the redraw is pending further steps wait.
    pending = true;
    send(MouseKind::move, x1 - 50, y, true);
    EXPECT_EQ(armed.size(), 1u);
    pending = false;

    // Dragged into the right end: the window stops there with its width.
    send(MouseKind::move, gv.plot_left, y, true);
    // With the grabbed channel at the left edge the window would pass channel 1000, so it is
    // clamped to end there, keeping its span of 500.
    EXPECT_EQ(range(), (std::pair<std::string, std::string>{"500", "1000"}));
}

TEST_F(GraphMouse, TheLegendMovesSidewaysBetweenItsLimits)
{
    draw_page();
    graph::GraphView& gv = graph::graph_view();
    const int y = gv.plot_top + 40;
    // Pressing 5 pixels inside the legend column grabs it; dragging to the right edge stops it 100
    // pixels before plot_right and arms one redraw recorded as 500.
    send(MouseKind::left_down, gv.legend_left + 5, y);
    send(MouseKind::move, gv.plot_right, y, true);
    EXPECT_EQ(gv.legend_left, gv.plot_right - 100);
    EXPECT_EQ(armed, (std::vector<int>{500}));
    // Repeated drags to the left move the column until it is held at plot_left + 20.
    for (int step = 0; step < 30; ++step)
        send(MouseKind::move, gv.legend_left, y, true);
    EXPECT_EQ(gv.legend_left, gv.plot_left + 20);

    // The next drawing keeps the column where it was dragged.
    graph::redraw_graph_page();
    EXPECT_EQ(gv.legend_left, gv.plot_left + 20);
}

// The graph takes what is addressed to its page, and the wheel over its plot area (graph tab)
// or over the window of text (text tab); a wheel over any other control is left to it.
TEST_F(GraphMouse, QtEventsOnThePageAndTheWheelOverThePlotOrTheTextAreTaken)
{
    draw_page();
    select_tab(3);
    QWidget* area = page().control(graph::plot_area_id);
    const QPoint inside(40, 60);
    QMouseEvent move(QEvent::MouseMove, inside, area->mapToGlobal(inside), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // A move over the plot area is taken; a move over the zoom slider 1296 is not.
    EXPECT_TRUE(graph::graph_mouse_event(area, &move));
    QWidget* slider = page().control(1296);
    QMouseEvent on_slider(QEvent::MouseMove, QPointF(2, 2), slider->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(graph::graph_mouse_event(slider, &on_slider));
    // Builds one notch up (angle delta 120) at point (2, 2) of the given widget.
    const auto wheel = [](QWidget* over) {
        return QWheelEvent(QPointF(2, 2), over->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
    };
    QWidget* text = platform::dialog_records().text_page.control(1072);
    auto* scrolled_text = qobject_cast<QAbstractScrollArea*>(text);
    ASSERT_NE(scrolled_text, nullptr);
    QWidget* lines = scrolled_text->viewport();   // what the pointer is over
    struct Case {
        int tab;
        QWidget* over;
        bool taken;
    };
    // On the graph tab only the plot area takes the wheel; on the text tab the text control and
    // its viewport take it and the plot area does not; tab 1 takes neither.
    for (const Case c : {Case{3, area, true}, Case{3, slider, false}, Case{3, text, false}, Case{2, text, true}, Case{2, lines, true},
                         Case{2, area, false}, Case{1, area, false}, Case{1, text, false}}) {
        select_tab(c.tab);
        QWheelEvent event = wheel(c.over);
        EXPECT_EQ(graph::graph_mouse_event(c.over, &event), c.taken) << c.tab << " " << c.over->objectName().toStdString();
    }
}

} // namespace
} // namespace vantrel::testing
