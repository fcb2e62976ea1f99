/*
 * Binds the graph page and the spectrum-selection dialog to their handlers, and resets the graph
 * page when its tab opens. set_up_graph_page reads the named spectrum file only when it differs
 * from the loaded one. It then refills the shared GraphView and the page's bars and fields, and
 * arms a redraw. redraw_graph_page, run by that timer, updates the ranges without re-arming and
 * then draws the plot area.
 */
#include "views/graph/graph_page.h"

#include "common/fixed_text.h"
#include "common/qt/dialog_field_values.h"
#include "platform/dialog_records.h"
#include "simulation/load_spectrum_file.h"
#include "simulation/loaded_spectra.h"
#include "simulation/run_files.h"
#include "views/graph/draw_multispectra.h"
#include "views/graph/graph_hooks.h"
#include "views/graph/graph_mouse.h"
#include "views/graph/graph_output.h"
#include "views/graph/graph_ranges.h"
#include "views/graph/graph_view.h"
#include "views/graph/spectrum_selection.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace vantrel::graph {

using platform::DialogEvent;
using platform::DialogRecord;
using platform::Select;
namespace c = graph_control;
namespace s = selection_control;

void bind_graph_page_callbacks(DialogRecord& record, const QCursor& drag_cursor)
{
    if (record.id() == platform::dialog_id::graph_page) {
        // Opening the page and its select, select-all and setup buttons all share one routine.
        record.set_callback(platform::dialog_id::graph_page, DialogEvent::dialog_init, setupvantrelmultispectrum);
        record.set_callback(redraw_button_id, DialogEvent::clicked, multispectrumvantreldisplay);
        for (const int id : {s::select, s::select_all, s::setup})
            record.set_callback(id, DialogEvent::clicked, setupvantrelmultispectrum);
        for (const int id : {c::first_channel, c::last_channel}) {
            record.set_callback(id, DialogEvent::lose_focus, multispectrum_ranges_for_vantrel);
            // Enter applies the typed channel at once, as leaving the field does.
            if (auto* edit = qobject_cast<QLineEdit*>(record.control(id)))
                QObject::connect(edit, &QLineEdit::returnPressed, edit, [&record, id] {
                    multispectrum_ranges_for_vantrel(record, id, DialogEvent::lose_focus);
                });
        }
        for (const int id : {c::h_scroll, c::v_scroll, c::h_zoom, c::v_zoom})
            record.set_callback(id, DialogEvent::changed, multispectrum_ranges_for_vantrel);
        for (const int id : {c::peak, c::full_range, c::log_switch})
            record.set_callback(id, DialogEvent::clicked, multispectrum_ranges_for_vantrel);
        // The canvas is made here, so the first drawing has a place to go.
        plot_canvas(record, plot_area_id);
        set_drag_cursor(drag_cursor);
    } else if (record.id() == platform::dialog_id::select_spectra) {
        record.set_callback(platform::dialog_id::select_spectra, DialogEvent::dialog_init,
                            setupvantrelmultispectrum);
        for (const int id : {s::ok, s::all, s::cancel})
            record.set_callback(id, DialogEvent::clicked, setupvantrelmultispectrum);
    }
}

void set_up_graph_page()
{
    DialogRecord& page = platform::dialog_records().graph_page;
    GraphView& gv = graph_view();
    LoadedSpectra& store = loaded_spectra();
    std::string& file = shown_spectrum_file();

    page.set_text(spectrum_file_line_id, trimmed(file));
    // The settings may have switched the count axis since the label was last written.
    show_log_label(page, page.get_logical(c::log_switch).value_or(true));
    page.set_integer(c::h_scroll, 1, Select::range_min);
    page.set_integer(c::h_scroll, 1000, Select::range_max);
    page.set_integer(c::h_scroll, 10, Select::small_step);
    page.set_integer(c::h_scroll, 1);
    page.set_integer(c::h_zoom, 1);

    const bool named = !is_blank(file);
    if (named && file != store.loaded_spectrum_file) {
        // The reader may switch the name to the converted copy it writes.
        std::string layout(20, ' ');
        load_spectrum_file(1, file, store.loaded_nchan, layout, true);
        // The name is recorded only after the read, so the next tab switch with the same name does
        // not read the file again.
        store.loaded_spectrum_file = file;
    }
    if (!named)
        store.loaded_nspec = 0;

    // With no spectra to show none is selected: a count left from the file before would draw
    // that file's frame and axes, and offer to save a graph that is not there.
    const int spectra = stored_spectra();
    // Clearing first drops selections left from the previous file. At most the first six spectra
    // start selected, and none when there are no spectra.
    gv.lselected.fill(false);
    gv.nselected = std::min(spectra, 6);
    std::fill_n(gv.lselected.begin(), gv.nselected, true);
    if (named && spectra >= 1) {
        gv.peak_channel = 0.0f;
        float shown = 0.0f;
        for (int k = 1; k <= spectra; ++k) {
            // Starting at the lowest float finds the maximum even for all-negative counts.
            // ymax_shown starts at 0, so maxima 40 and 75 give 75.
            float largest = -std::numeric_limits<float>::max();
            for (const float count : store.counts(k))
                largest = std::max(largest, count);
            gv.ymax_spectrum[static_cast<std::size_t>(k - 1)] = largest;
            shown = std::max(shown, largest);
        }
        gv.ymax_shown = shown;
        dlgsetivalue(page, c::first_channel, 1);
        dlgsetivalue(page, c::last_channel, store.loaded_nchan);
    } else {
        gv.ymax_spectrum.fill(0.0f);
    }

    gv.nspec_graph = spectra;
    dlgsetivalue(page, s::spectra_count, spectra);
    dlgsetivalue(page, s::selected_count, gv.nselected);
    page.set_integer(c::v_scroll, 0, Select::range_min);
    page.set_integer(c::v_scroll, 999, Select::range_max);
    for (const int id : {c::pointer_channel, c::pointer_count})
        if (QWidget* w = page.control(id))
            w->hide();
    // A list offered for the spectra of before would select from the wrong file.
    if (QWidget* selection = platform::dialog_records().select_spectra.window())
        selection->hide();
    arm_graph_redraw(100);
}

void redraw_graph_page()
{
    DialogRecord& page = platform::dialog_records().graph_page;
    // Event recompute_event with id 0 updates the zoom factors and the vertical bar but arms
    // nothing, so the timer does not restart itself.
    multispectrum_ranges_for_vantrel_sub(page, 0, recompute_event);
    draw_multispectra(page, plot_area_id, "show");
}

} // namespace vantrel::graph
