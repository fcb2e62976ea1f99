/*
 * Turns the graph page's channel fields, zoom and scroll bars and buttons into the channel window,
 * kept in GraphView and the page's fields. The sub routine starts from the typed range and adjusts
 * it for the control and event that called. It writes the first and last channel back and keeps
 * the bar's position. arm_redraw then sets the bar's maximum to the channel count and its big step
 * to the window width that the mouse code pans by.
 */
#include "views/graph/graph_ranges.h"

#include "common/messages.h"
#include "common/qt/dialog_field_values.h"
#include "simulation/loaded_spectra.h"
#include "views/graph/graph_axes.h"
#include "views/graph/graph_hooks.h"
#include "views/graph/graph_view.h"

#include <algorithm>

namespace vantrel::graph {

using platform::DialogEvent;
using platform::Select;
namespace c = graph_control;

namespace {

int position(platform::DialogRecord& page, int id) { return page.get_integer(id).value_or(0); }


struct Range {
    int c1 = 1;
    int c2 = 2;
};

// The range from the two fields, clamped: at least two channels, the last within the file.
Range typed_range(platform::DialogRecord& page, int nch)
{
    Range r;
    // Typed 300 and 300 give 300..301; 0 and 5000 in a file of 1000 give 1..1000.
    r.c1 = std::max(read_channel(page, c::first_channel), 1);
    const int last = read_channel(page, c::last_channel);
    r.c2 = last <= r.c1 ? r.c1 + 1 : std::min(last, nch);
    r.c1 = std::min(r.c1, r.c2);
    r.c2 = std::max(r.c2, r.c1 + 1);
    return r;
}

// A window of w channels starting at c1, moved back from the end of the file.
void keep_inside(Range& r, int w, int nch)
{
    // Width 100 from 950 in a file of 1000 would end at 1049, so the window becomes 901..1000.
    r.c2 = r.c1 + w - 1;
    if (r.c2 > nch) {
        r.c1 = nch - w + 1;
        r.c2 = nch;
    }
}

void arm_redraw(platform::DialogRecord& page, int nch)
{
    arm_graph_redraw(100);
    page.set_integer(c::h_scroll, nch, Select::range_max);
    page.set_integer(c::h_scroll, to_device(static_cast<float>(nch) / zoom_factor(graph_view().h_zoom)),
                     Select::big_step);
}

} // namespace

int read_channel(platform::DialogRecord& page, int id)
{
    float value = 0.0f;
    // Read as a real so a typed decimal is accepted, then converted with to_device.
    dlggetreal(page, id, value);
    return to_device(value);
}

float first_peak_channel(int k)
{
    const auto counts = loaded_spectra().counts(k);
    if (counts.empty())
        return 0.0f;
    // max_element returns the first of equal maxima, so counts 3, 9, 9 give channel 2.
    return static_cast<float>(std::max_element(counts.begin(), counts.end()) - counts.begin() + 1);
}

void show_log_label(platform::DialogRecord& page, bool logarithmic)
{
    page.set_text(c::log_label, logarithmic ? "o\rg" : "i\rn");
}

void multispectrum_ranges_for_vantrel(platform::DialogRecord& page, int id, DialogEvent event)
{
    multispectrum_ranges_for_vantrel_sub(page, id, event);
}

void multispectrum_ranges_for_vantrel_sub(platform::DialogRecord& page, int id, DialogEvent event)
{
    GraphView& gv = graph_view();
    const int nch = loaded_spectra().loaded_nchan;
    gv.log_scale = page.get_logical(c::log_switch).value_or(gv.log_scale);
    gv.h_scroll_pos = position(page, c::h_scroll);
    gv.h_zoom = position(page, c::h_zoom);
    gv.h_zoom_factor = zoom_factor(gv.h_zoom);

    Range r = typed_range(page, nch);
    const int ncount = r.c2 - r.c1 + 1;
    bool redraw = true;

    if (event == DialogEvent::changed && id == c::h_zoom) {
        // Otherwise the window holds nch / factor channels, centred on ichan_pointer when set:
        // 1000 channels, factor 4, pointer 600 give 475..724.
        if (gv.h_zoom == 0) {
            r = {1, nch};
            gv.h_zoom_factor = 1.0f;
        } else {
            const float zf = zoom_factor(gv.h_zoom);
            const int w = to_device(static_cast<float>(nch - 1) / zf);
            r.c1 = std::max(r.c1 + ncount - w / 2, 1);
            const int w2 = to_device(static_cast<float>(nch) / gv.h_zoom_factor);
            if (gv.ichan_pointer > 0)
                r.c1 = std::max(gv.ichan_pointer - w2 / 2, 1);
            keep_inside(r, w2, nch);
            page.set_integer(c::h_scroll, to_device(static_cast<float>(nch) / zf), Select::big_step);
        }
    } else if (event == DialogEvent::changed && id == c::h_scroll) {
        if (gv.h_zoom == 0) {
            r = {1, nch};
        } else {
            const int w = to_device(static_cast<float>(nch) / gv.h_zoom_factor);
            // When the bar reports the first channel the window already has, the window moves by
            // the bar's last change once more.
            const int current = r.c1 + w > nch ? nch - w + 1 : r.c1;
            // At the end already: the bar's step still moves the window.
            const int first = gv.h_scroll_pos == current ? gv.h_scroll_pos + (gv.h_scroll_pos - gv.h_scroll_prev)
                                                         : gv.h_scroll_pos;
            r = {first, first + w - 1};
            dlgsetivalue(page, c::first_channel, r.c1);
            dlgsetivalue(page, c::last_channel, r.c2);
        }
    } else if (event == DialogEvent::changed && id == c::v_zoom) {
        gv.v_scroll_pos = position(page, c::v_scroll);
        gv.v_zoom = position(page, c::v_zoom);
    } else if (event == DialogEvent::changed && id == c::v_scroll) {
        gv.v_zoom = position(page, c::v_zoom);
        if (gv.v_zoom == 1)
            return;
        gv.v_scroll_pos = position(page, c::v_scroll);
    } else if (event == DialogEvent::clicked && id == c::log_switch) {
        show_log_label(page, page.get_logical(c::log_switch).value_or(true));
    } else if (event == DialogEvent::clicked && id == c::peak) {
        // Each selected spectrum overwrites peak_channel, so the last selected one's peak becomes
        // the window's centre.
        for (int k = 1; k <= stored_spectra(); ++k)
            if (gv.lselected[static_cast<std::size_t>(k - 1)])
                gv.peak_channel = first_peak_channel(k);
        const int w = to_device(static_cast<float>(nch) / zoom_factor(gv.h_zoom));
        r.c1 = std::max(to_device(gv.peak_channel - static_cast<float>(w / 2)), 1);
        keep_inside(r, w, nch);
    } else if (event == DialogEvent::clicked && id == c::full_range) {
        gv.h_zoom = 1;
        gv.h_zoom_factor = 1.0f;
        page.set_integer(c::h_zoom, 1);
        r = {1, nch};
    } else if (event == DialogEvent::clicked) {
        warn("Not yet programmed");
        return;
    } else if (event == recompute_event && id == 0) {
        gv.h_zoom_factor = zoom_factor(gv.h_zoom);
        gv.v_zoom = position(page, c::v_zoom);
        gv.v_zoom_factor = zoom_factor(gv.v_zoom);
        page.set_integer(c::v_scroll, 999, Select::range_max);
        page.set_integer(c::v_scroll, to_device(999.0f / gv.v_zoom_factor), Select::big_step);
        redraw = false;
    } else if (event == DialogEvent::lose_focus && (id == c::first_channel || id == c::last_channel)) {
        // The typed range, clamped, is taken as it is.
    } else {
        warn("Problem in Multispectrum_Ranges_for_Vantrel !!!");
        return;
    }

    gv.h_scroll_pos = r.c1;
    // The bar is not set while it is the control that changed, so a drag of it is not overridden.
    if (id != c::h_scroll)
        page.set_integer(c::h_scroll, r.c1);
    dlgsetivalue(page, c::first_channel, r.c1);
    dlgsetivalue(page, c::last_channel, r.c2);
    // Kept for the next scroll step's difference.
    gv.h_scroll_prev = position(page, c::h_scroll);
    if (redraw)
        arm_redraw(page, nch);
}

} // namespace vantrel::graph
