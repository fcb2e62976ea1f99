/*
 * Turns Qt mouse and wheel events into MouseMessage values and acts on them for the graph and text
 * pages. graph_mouse_event filters the event, maps the pointer into the graph page's client
 * coordinates and hands the message to check_vantrelmouseaction. That routine stores the pointer
 * in the shared GraphView and sends wheels to wheel(). Otherwise it tests the plot and legend
 * boxes that the last drawing measured. A hover sets grab_channel, a left press starts a drag, and
 * held moves pan the window or slide the legend. Each change goes through the page's fields and
 * arm_graph_redraw.
 */
#include "views/graph/graph_mouse.h"

#include "common/qt/dialog_field_values.h"
#include "platform/dialog_records.h"
#include "simulation/loaded_spectra.h"
#include "views/graph/draw_multispectra.h"
#include "views/graph/graph_hooks.h"
#include "views/graph/graph_ranges.h"
#include "views/graph/graph_view.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace vantrel::graph {

using platform::DialogEvent;
using platform::DialogRecord;
using platform::Select;
namespace c = graph_control;

namespace {

// Control ids and the two tab values that the tab control's integer is compared with; a missing
// value reads as 0, which matches neither tab.
constexpr int main_tabs_id = 1074;
constexpr int text_tab = 2;
constexpr int graph_tab = 3;
constexpr int text_scroll_id = 1252;
constexpr int text_view_id = 1072;

// The drag cursor is made on first use. set_drag_cursor assigns through this reference, so drags
// after that call show its cursor.
QCursor& drag_cursor()
{
    static QCursor cursor(Qt::SizeAllCursor);
    return cursor;
}

DialogRecord& page() { return platform::dialog_records().graph_page; }

// True when widget is the control itself or any widget below it, so a wheel over a child still
// counts; false when either pointer is null.
bool within(const QWidget* widget, const QWidget* control)
{
    return widget != nullptr && control != nullptr && (widget == control || control->isAncestorOf(widget));
}

// The wheel is the graph's over its plot area, where it zooms, and the text page's over its
// window of text, where it scrolls the text. Over any other control it is that control's, or it
// goes on to the page, which scrolls.
bool wheel_is_ours(const QWidget* widget)
{
    const int tab = platform::dialog_records().main.get_integer(main_tabs_id).value_or(0);
    if (tab == graph_tab)
        return within(widget, page().control(plot_area_id));
    if (tab == text_tab)
        return within(widget, platform::dialog_records().text_page.control(text_view_id));
    return false;
}

void show_drag_cursor()
{
    if (QWidget* w = page().window())
        w->setCursor(drag_cursor());
    // 'H' tells check_vantrelmouseaction that the drag cursor is up and must go back to the arrow
    // once the pointer leaves the plot area.
    graph_view().cursor_shape = 'H';
}

void show_arrow()
{
    if (QWidget* w = page().window())
        w->unsetCursor();
    graph_view().cursor_shape = ' ';
}

void wheel(const MouseMessage& m)
{
    // Some devices send a wheel message without any turn (the start or end of a gesture).
    if (m.wheel_delta == 0)
        return;
    GraphView& gv = graph_view();
    // Each message counts one step, whatever the size of its delta.
    gv.nwheel += m.wheel_delta > 0 ? 1 : -1;
    const int tab = platform::dialog_records().main.get_integer(main_tabs_id).value_or(0);
    if (tab == text_tab) {
        DialogRecord& text = platform::dialog_records().text_page;
        const int p = text.get_integer(text_scroll_id).value_or(1);
        text.set_integer(text_scroll_id, std::max(p - 3 * gv.nwheel, 1));
        gv.nwheel = 0;
        if (graph_hooks().scroll_text_page)
            graph_hooks().scroll_text_page();
    } else if (tab == graph_tab) {
        // Turning away lowers the zoom level and turning towards the user raises it, kept in
        // 0..12. The ranges routine then centres the window on ichan_pointer.
        gv.h_zoom = std::clamp(page().get_integer(c::h_zoom).value_or(1) - gv.nwheel, 0, 12);
        gv.nwheel = 0;
        page().set_integer(c::h_zoom, gv.h_zoom);
        multispectrum_ranges_for_vantrel_sub(page(), c::h_zoom, DialogEvent::changed);
    }
}

void pan(int first, int span)
{
    GraphView& gv = graph_view();
    const int nch = loaded_spectra().loaded_nchan;
    const std::int64_t width = gv.plot_right - gv.plot_left;
    // Keeps grab_channel under the pointer; the product is taken in 64 bits. Grab 500, span 200,
    // pointer 100 of 400 pixels in: 500 - 50 = 450, so the window is 450..650.
    first = static_cast<int>(std::max<std::int64_t>(
        gv.grab_channel - std::int64_t{span} * (gv.mouse_x - gv.plot_left) / width, 1));
    int last = first + span;
    if (last >= nch) {
        // At the right end the window stops there and keeps its width.
        last = nch;
        first = std::max(nch - span, 1);
    }
    gv.ichan_pointer = gv.grab_channel;
    dlgsetivalue(page(), c::first_channel, first);
    dlgsetivalue(page(), c::last_channel, last);
    show_drag_cursor();
    arm_graph_redraw(50);
    // Later moves are compared with this point, so a message at the same position is dropped.
    gv.drag_x = gv.mouse_x;
    gv.drag_y = gv.mouse_y;
}

void drag_legend()
{
    GraphView& gv = graph_view();
    // Without a start point (drag_x 0 or less) the legend stays. Otherwise its edge follows the
    // pointer, kept 20 pixels inside the left edge and 100 inside the right. Plot 50..450, legend
    // at 300, a move of 200 gives 350 and fraction 0.75.
    if (gv.drag_x > 0) {
        const int x = std::min(gv.legend_left + gv.mouse_x - gv.drag_x, gv.plot_right - 100);
        gv.legend_left = x > gv.plot_left + 20 ? x : gv.plot_left + 20;
        gv.legend_fraction = static_cast<float>(gv.legend_left - gv.plot_left) /
                             static_cast<float>(gv.plot_right - gv.plot_left);
    }
    show_drag_cursor();
    gv.drag_x = gv.mouse_x;
    gv.drag_y = gv.mouse_y;
    arm_graph_redraw(500);
}

} // namespace

void set_drag_cursor(const QCursor& cursor) { drag_cursor() = cursor; }

void check_vantrelmouseaction(const MouseMessage& m)
{
    GraphView& gv = graph_view();
    gv.mouse_x = m.x;
    gv.mouse_y = m.y;
    // Wheels go out before the graph-page test, since they also serve the text page.
    if (m.kind == MouseKind::wheel) {
        wheel(m);
        return;
    }
    if (!m.to_graph_page)
        return;
    const QWidget* area = page().control(plot_area_id);
    const bool inside = area != nullptr && m.x >= 0 && m.y >= 0 && m.x <= area->width() && m.y <= area->height();
    if (!inside) {
        if (gv.cursor_shape == 'H')
            show_arrow();
        return;
    }
    // Until a drawing has measured the plot box there is nothing to point at.
    if (!gv.has_plot_box())
        return;

    gv.h_zoom = page().get_integer(c::h_zoom).value_or(1);
    // The legend box spans from its left edge to the plot's right edge, and from 30 pixels below
    // the plot top to 40 below the legend bottom.
    gv.on_legend = gv.legend_left <= m.x && m.x <= gv.plot_right && gv.plot_top + 30 <= m.y &&
                   m.y <= gv.legend_bottom + 40;
    const bool in_band = gv.plot_left <= m.x && m.x <= gv.plot_right && gv.plot_top + 30 <= m.y &&
                         m.y <= gv.plot_bottom + 30;
    if (!in_band) {
        for (const int id : {c::pointer_channel, c::pointer_count})
            if (QWidget* w = page().control(id))
                w->hide();
        return;
    }
    const int first = page().get_integer(c::h_scroll).value_or(1);
    // The window width is the bar's big step, which arm_redraw sets to the channel count over the
    // zoom factor.
    const int span = page().get_integer(c::h_scroll, Select::big_step).value_or(0);
    const int last = first + span;

    if (m.left_held && m.kind == MouseKind::move) {
        // A pending drawing or an unmoved pointer drops the move, so panning never runs ahead of
        // the redraws.
        if (graph_redraw_pending() || (m.x == gv.drag_x && m.y == gv.drag_y))
            return;
        if (!gv.on_legend && gv.h_zoom_factor > 1.0f)
            pan(first, span);
        else if (gv.on_legend)
            drag_legend();
        return;
    }
    // A press only records the start. grab_channel keeps its value from the last hover, and pan
    // holds that channel under the pointer.
    if (m.kind == MouseKind::left_down && (gv.h_zoom > 1 || gv.on_legend)) {
        gv.drag_x = m.x;
        gv.drag_y = m.y;
        show_drag_cursor();
        return;
    }
    const std::int64_t width = gv.plot_right - gv.plot_left;
    // Plot left 50, width 400, channels 100..300, x 250: 200*200/400 + 100 = 200.
    gv.grab_channel = static_cast<int>(std::int64_t{m.x - gv.plot_left} * (last - first) / width + first);
    gv.ichan_pointer = gv.grab_channel;
    dlgsetivalue(page(), c::pointer_channel, gv.grab_channel);
    show_arrow();
}

bool graph_mouse_event(QObject* receiver, QEvent* event)
{
    MouseMessage m;
    QPointF global;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* e = static_cast<QMouseEvent*>(event);
        global = e->globalPosition();
        m.left_held = (e->buttons() & Qt::LeftButton) != 0;
        if (event->type() == QEvent::MouseMove)
            m.kind = MouseKind::move;
        else if (event->type() == QEvent::MouseButtonPress && e->button() == Qt::LeftButton)
            m.kind = MouseKind::left_down;
        else if (event->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton)
            m.kind = MouseKind::left_up;
        else
            m.kind = MouseKind::other;
        break;
    }
    case QEvent::Wheel: {
        // A wheel over anything else returns false at once, so Qt delivers it to the control
        // beneath or to the page.
        if (!wheel_is_ours(qobject_cast<const QWidget*>(receiver)))
            return false;
        const auto* e = static_cast<QWheelEvent*>(event);
        global = e->globalPosition();
        m.kind = MouseKind::wheel;
        m.wheel_delta = e->angleDelta().y();
        m.left_held = (e->buttons() & Qt::LeftButton) != 0;
        break;
    }
    default:
        return false;
    }
    const QWidget* client = page().client();
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    const QWidget* area = page().control(plot_area_id);
    m.to_graph_page = client != nullptr && widget != nullptr &&
                      (widget == client || widget == page().window() || widget == area ||
                       (area != nullptr && widget->parentWidget() == area));
    // Positions come from the global point, whichever widget received the event, and stay 0
    // without a client.
    if (client != nullptr) {
        const QPoint local = client->mapFromGlobal(global.toPoint());
        m.x = local.x();
        m.y = local.y();
    }
    if (m.kind != MouseKind::wheel && !m.to_graph_page)
        return false;
    check_vantrelmouseaction(m);
    return true;
}

} // namespace vantrel::graph
