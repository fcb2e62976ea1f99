#include "shell/relayout.h"

#include "common/fixed_text.h"
#include "common/qt/status_bar_widget.h"
#include "platform/dialog_records.h"
#include "shell/command_ids.h"
#include "shell/tab_state.h"
#include "shell/timers.h"
#include "shell/window_opening.h"
#include "shell/status_parts.h"

#include "platform/dialog_widgets.h"
#include "platform/host_metrics.h"
#include "platform/window_fit.h"
#include "platform/window_host.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <array>

namespace vantrel::shell {

using platform::DialogRecord;
using platform::ScreenRoom;

namespace {

// Every real-to-integer step of the layout truncates toward zero.
int t(double x)
{
    return static_cast<int>(x);
}

void place(const DialogRecord& dialog, int id, int x, int y, int width, int height)
{
    if (QWidget* control = dialog.control(id))
        control->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
}

struct Measures {
    float s;
    int W;
    int H;
    int h18, h20, w16, w30, w40, w70, w80;
};

Measures measures(float s, int W, int H)
{
    return {s, W, H, t(18 * s), t(20 * s), t(16 * s), t(30 * s), t(40 * s), t(70 * s), t(80 * s)};
}

// A number field holds the widest number it shows, with the frame and margins of its control,
// where that is wider than the rule gives it.
int number_field_width(const DialogRecord& dialog, int id, int rule_width, const QString& widest)
{
    const QWidget* control = dialog.control(id);
    if (!control)
        return rule_width;
    int needed = control->fontMetrics().horizontalAdvance(widest);
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        const QMargins margins = edit->textMargins();
        needed += margins.left() + margins.right() + 8;   // the frame and the edit's own margin
    }
    return std::max(rule_width, needed);
}

// A count field holds the widest number the selector can show (three digits); the rule's h20 is
// narrower than that in every font we have.
int count_width(const DialogRecord& main, int id, int rule_width)
{
    return number_field_width(main, id, rule_width, QStringLiteral("0000"));
}

void lay_out_header(const DialogRecord& main, const Measures& m)
{
    const DialogRecord& page = platform::dialog_records().param_page;
    const float s = m.s;
    // The selector's label is as wide as the text it shows ("Dataset number" or "Spectrum number").
    const int A = length_of_text(page, main.get_text(1220).value_or("Dataset number"));
    const int B = length_of_text(page, "Temporary analysis");
    const int y = t(38 * s);
    const int label = t(A + 4 * s);

    place(main, main_control::changed_marker, t(130 * s), y, m.w16, m.h18);
    const int xP = t(t(130 * s) + m.w16 + 4 * s);
    const int xL = m.W - label - 7 * m.h20;
    place(main, main_control::parameter_file, xP, y, t(m.W - label - 7 * m.h20 - xP - 4 * s), m.h18);
    place(main, 1220, xL, y, label, m.h18);
    const int xV = xL + label + 4;
    // What the counts need beyond the rule's h20 comes from the room the rules leave at the right.
    const int value_width = count_width(main, 1219, m.h20);
    const int value_extra = value_width - m.h20;
    place(main, 1219, xV, y, value_width, m.h18);
    place(main, main_control::dataset_updown, t(xV + 20 * s) + value_extra, y, m.w16, m.h18);
    const int xO = t(m.w16 + xV + 20 * s) + value_extra;
    place(main, 1218, xO, y, m.w40, m.h18);
    place(main, main_control::dataset_count, xO + m.w40, y, count_width(main, main_control::dataset_count, m.h20),
          m.h18);
    place(main, 1003, xO - m.h20 / 2, y, t(B + 84 * s), m.h18);
}

void lay_out_pages(const DialogRecord& main, const Measures& m)
{
    auto* tabs = qobject_cast<platform::TabHost*>(main.control(main_control::tabs));
    if (!tabs)
        return;
    const float s = m.s;
    platform::DialogRecords& r = platform::dialog_records();
    // Inside the tab control's page area. The text page's own rules run its text down to
    // [H - 120s], below the [H - 88s - 2 h20] its page would have, which would hide the last line
    // and the scroll bar's lower arrow; it takes the parameter page's height, which holds it.
    const QRect text_or_graph(t(2 * s), t(2 * s), t(m.W - 8 * s), t(m.H - 88 * s - 2 * m.h20));
    tabs->place_page(r.text_page.window(), text_or_graph.adjusted(0, 0, 0, t(m.H - 120 * s) - text_or_graph.height()));
    tabs->place_page(r.graph_page.window(), text_or_graph);
    tabs->place_page(r.param_page.window(), QRect(t(4 * s), t(4 * s), t(m.W - 10 * s), t(m.H - 120 * s)));
}

void lay_out_text_page(const Measures& m)
{
    const DialogRecord& page = platform::dialog_records().text_page;
    const float s = m.s;
    // The file-name line's 88 and 120 pixels are made for s = 1; scaled, it keeps clear of the
    // "Filename:" label and the "#" button at any unit.
    place(page, 1207, t(88 * s), 0, m.W - t(120 * s), m.h18);
    place(page, 1072, 0, t(20 * s), t(m.W - 32 * s), t(m.H - 140 * s));
    place(page, 1209, t(m.W - 28 * s), 0, m.w16, m.h18);
    place(page, 1252, t(m.W - 28 * s), t(20 * s), m.w16, t(m.H - 140 * s));
}

void lay_out_graph_page(const Measures& m)
{
    const DialogRecord& page = platform::dialog_records().graph_page;
    const float s = m.s;
    const int W = m.W;
    const int H = m.H;
    const int xG = t(W - 34 * s);
    const int xF = t(t(70 * s) + t(5 * s) + 4 * s);
    place(page, 1017, xF, t(7 * s), t(W - xF - 24 * s), m.h20);
    const int x4 = t(t(W - m.w80 - 16 * s) - m.w80 - 10 * s);
    place(page, 30004, x4, t(33 * s), m.w80, m.h20);
    const int x3 = t(x4 - m.w80 - 10 * s);
    place(page, 30003, x3, t(33 * s), t(50 * s), m.h20);
    place(page, 1239, t(x3 - m.w80 - 10 * s), t(33 * s), t(50 * s), m.h20);
    place(page, 1322, t(4 * s), t(60 * s), t(W - 40 * s), t(H - 240 * s));
    place(page, 1298, xG, t(64 * s), m.h18, t(80 * s));
    place(page, 1184, xG, t(H / 2 - 100 * s), m.h18, m.h18);
    place(page, 1300, xG, t(H / 2 - 80 * s), m.h18, t(50 * s));
    place(page, 1297, xG, t(H - 290 * s), m.h18, t(80 * s));
    place(page, 1287, xG, t(H - 200 * s), m.h18, m.h18);
    place(page, 1230, t(W - 54 * s), t(H - 178 * s), m.w40, m.h20);
    // The channel fields hold seven digits, as many as a spectrum has channels; wider than the
    // rule's w40, the first keeps its left edge and the last its right edge.
    const int channel_width = number_field_width(page, 1228, m.w40, QStringLiteral("0000000"));
    place(page, 1228, t(W - 54 * s) + m.w40 - channel_width, t(H - 154 * s), channel_width, m.h20);
    place(page, 1229, t(5 * s), t(H - 178 * s), m.w40, m.h18);
    place(page, 1227, t(5 * s), t(H - 154 * s), channel_width, m.h18);
    place(page, 1295, t(60 * s), t(H - 178 * s), t(100 * s), m.h18);
    place(page, 1296, t(W - 168 * s), t(H - 178 * s), t(100 * s), m.h18);
    place(page, 1245, 2 * W / 3, t(H - 178 * s), m.w30, m.h18);
    place(page, 1251, 2 * W / 3 + m.w40, t(H - 178 * s), m.w30, m.h18);
}

void lay_out_parameter_page(const Measures& m)
{
    const DialogRecord& page = platform::dialog_records().param_page;
    const float s = m.s;
    const int W = m.W;
    const int group_width = t(W - 22 * s);
    place(page, 1332, t(4 * s), t(30 * s), group_width, t(134 * s));
    const int yR = t(t(30 * s) + t(134 * s) + 2 * s);
    place(page, 1303, t(4 * s), yR, group_width, t(136 * s));
    place(page, 1313, t(4 * s), t(t(136 * s) + yR + 2 * s), group_width, t(132 * s));
    place(page, 1016, t(5 * s), t(7 * s), t(130 * s), m.h20);
    const int xS = t(t(5 * s) + t(130 * s) + 4 * s);
    place(page, 1017, xS, t(7 * s), t(W - xS - 30 * s), m.h20);
    // The title row keeps the template's left edges: the rules' [300s - T] and [305s] would lay
    // "Title" over "Auto #", which the template keeps where it stands. The field runs to the
    // rules' right end.
    const QWidget* number = page.control(1012);
    const QWidget* label = page.control(1498);
    const QWidget* title = page.control(1055);
    if (number && label && title) {
        const int y12 = number->y();
        place(page, 1498, label->x(), y12, label->width(), m.h20);
        place(page, 1055, title->x(), y12, W - title->x() - m.w30, m.h20);
    }
    const int xC = t(W - m.w70 - 26 * s);
    place(page, 1086, xC, t(180 * s), m.w70, m.h20);
    place(page, 1288, xC, t(318 * s), m.w70, m.h20);
}

// The status bar's parts end where they do at 96 dpi times the unit, so their texts fit at any
// dpi as the rest of the layout does; the first is widened, and the second moved on with it,
// where its longer text needs more in the bar's font.
void lay_out_status_parts(float s)
{
    auto* bar = qobject_cast<StatusBarWidget*>(platform::main_window().hwnd_statusbar.data());
    if (!bar)
        return;
    const int extra = std::max(0, bar->part_width_for(parameters_changed_text) - t(status_part_edges[0] * s));
    std::array<int, status_part_edges.size()> edges{};
    std::transform(status_part_edges.begin(), status_part_edges.end(), edges.begin(),
                   [s, extra](int edge) { return edge < 0 ? edge : t(edge * s) + extra; });
    bar->set_parts(edges);
}

} // namespace

void lay_out_main_header()
{
    const DialogRecord& main = platform::dialog_records().main;
    const platform::MainWindow& record = platform::main_window();
    const float s = record.unit_layout;
    if (s <= 0.0f || !main.client())
        return;
    lay_out_header(main, measures(s, record.iw_main, record.ih_main));
}

float layout_unit(const QWidget* window)
{
    return static_cast<float>(platform::system_text_height(platform::logical_dpi_of(window))) * 0.0625f;
}

int minimum_width(float s)
{
    return t(820 * s);
}

int minimum_height(float s)
{
    return t(610 * s);
}

int length_of_text(const DialogRecord& dialog, std::string_view text)
{
    const QWidget* window = dialog.client() ? dialog.client() : dialog.window();
    if (!window)
        return 0;
    return QFontMetrics(window->font()).horizontalAdvance(platform::to_qstring(trimmed(text)));
}

void resizing_vantrel(DialogRecord&)
{
    arm_timer(TimerKind::resize, 100);
}

void resize_vantrel()
{
    DialogRecord& main = platform::dialog_records().main;
    QWidget* window = main.window();
    QWidget* client = main.client();
    if (!window || !client || window->isMinimized())
        return;
    platform::MainWindow& record = platform::main_window();

    // The unit: a sixteenth of the height of a text on the window's device context, whose font
    // is the system font at the screen's dpi.
    const float s = layout_unit(window);
    record.unit_layout = s;

    // The window is kept at the layout's minimum size, or on a screen too small for that at the
    // room the screen has; there the client keeps the minimum and scrolls. While the window
    // opens, its opening fits it to the room the screen and the window manager report, and
    // places it. A maximised window keeps the size it was given.
    const QSize layout_minimum(minimum_width(s), minimum_height(s));
    QSize outer;
    if (WindowOpening* opening = WindowOpening::of(*window)) {
        outer = opening->fit(layout_minimum).size();
    } else {
        const ScreenRoom room = platform::screen_room(*window);
        outer = platform::fitted_window_size(window->size(), layout_minimum, room, false);
        if (window->size() != outer && !window->isMaximized() && !window->isFullScreen())
            platform::window_host().request_geometry(
                *window, platform::kept_in_room(QRect(window->geometry().topLeft(), outer), room));
    }
    record.iw_main = outer.width();
    record.ih_main = outer.height();
    record.last_size[0] = record.iw_main;
    record.last_size[1] = record.ih_main;
    const QWidget* frame = main.frame() ? main.frame() : client;
    main.set_client_minimum(layout_minimum - (window->size() - frame->size()));
    record.iw_main = client->width();
    record.ih_main = client->height();

    if (QWidget* label = main.control(main_control::parameter_file))
        label->setFont(platform::host_font("MS Sans Serif", 8, platform::logical_dpi_of(window)));

    const Measures m = measures(s, record.iw_main, record.ih_main);
    place(main, main_control::tabs, 0, t(65 * s), t(m.W - 4 * s), t(m.H - 90 * s));
    // The two bars span the window, outside what scrolls; where nothing scrolls the window's
    // width is the client's. The status bar takes the place it is given for the bottom of the
    // window with its own height, as the host's does, so it never lies over the tab control.
    if (QWidget* bar = record.hwnd_toolbar)
        bar->setGeometry(0, bar->y(), frame->width(), bar->height());
    if (QWidget* bar = record.hwnd_statusbar)
        bar->setGeometry(2, frame->height() - 30, frame->width() - 4, bar->height());
    lay_out_status_parts(s);
    lay_out_header(main, m);
    lay_out_pages(main, m);
    lay_out_text_page(m);
    lay_out_graph_page(m);
    lay_out_parameter_page(m);

    arm_timer(TimerKind::font, 10);
    const TabState& tabs = tab_state();
    if (main.get_integer(main_control::tabs).value_or(0) == tabs.itab_graph) {
        if (QWidget* graph = platform::dialog_records().graph_page.window())
            graph->update();
        arm_timer(TimerKind::graph, 100);
    }
}

} // namespace vantrel::shell
