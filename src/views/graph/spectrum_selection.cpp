/*
 * Chooses which spectra the graph plots, keeping the choice in graph_view().
 * setupvantrelmultispectrum serves both the graph page and the modeless selection dialog. On every
 * event it re-reads the log switch; on clicks it acts by which record raised the event and the
 * button id. "Select" fills the dialog's list from the loaded spectra and shows it. OK reads the
 * marked items back, and "Select All"/"All" mark everything. After OK or either "all" button the
 * per-spectrum maxima are recomputed, the dialog is hidden, and a redraw is armed when anything is
 * selected.
 */
#include "views/graph/spectrum_selection.h"

#include "common/messages.h"
#include "common/qt/dialog_field_values.h"
#include "common/record_layout.h"
#include "common/status_bar.h"
#include "platform/dialog_records.h"
#include "simulation/loaded_spectra.h"
#include "views/graph/graph_hooks.h"
#include "views/graph/graph_ranges.h"
#include "views/graph/graph_view.h"

#include <algorithm>
#include <limits>

namespace vantrel::graph {

using platform::DialogEvent;
using platform::DialogRecord;
using platform::Select;
namespace s = selection_control;

namespace {

DialogRecord& graph_page() { return platform::dialog_records().graph_page; }
DialogRecord& selection_dialog() { return platform::dialog_records().select_spectra; }

void hide_selection_dialog()
{
    if (QWidget* window = selection_dialog().window())
        window->hide();
}

void show_selection_dialog()
{
    if (QWidget* window = selection_dialog().window()) {
        window->show();
        window->raise();
    }
}

void show_selection_counts()
{
    const GraphView& gv = graph_view();
    dlgsetivalue(graph_page(), s::spectra_count, gv.nspec_graph);
    dlgsetivalue(graph_page(), s::selected_count, gv.nselected);
}

void offer_loaded_spectra()
{
    DialogRecord& dialog = selection_dialog();
    dialog.set_integer(s::list, 0, Select::item_count);
    for (int k = 1; k <= stored_spectra(); ++k)
        dialog.set_text(s::list, selection_item(k), Select::append_item);
}

// Rebuilds the selection from nothing. Each entry read back from the list is taken as a spectrum
// number k. It stops at the first k below 1 and skips any k beyond max_graph_spectra, so nselected
// counts only the marks it kept.
void take_marked_items()
{
    GraphView& gv = graph_view();
    DialogRecord& dialog = selection_dialog();
    gv.lselected.fill(false);
    gv.nselected = 0;
    const int n = dialog.get_integer(s::list, Select::item_count).value_or(0);
    for (int i = 1; i <= n; ++i) {
        const int k = dialog.get_integer(s::list, platform::Selector::item(i)).value_or(0);
        if (k < 1)
            break;
        if (k > max_graph_spectra)
            continue;
        gv.lselected[static_cast<std::size_t>(k - 1)] = true;
        ++gv.nselected;
    }
}

} // namespace

std::string selection_item(int k)
{
    // Six blanks that write_text fills with k in (I0) layout; the TAB then separates the number
    // from the title.
    std::string number(6, ' ');
    write_text(number, "(I0)", {static_cast<std::int32_t>(k)});
    return number + '\t' + loaded_spectra().title(k);
}

void compute_selected_maxima()
{
    GraphView& gv = graph_view();
    const LoadedSpectra& store = loaded_spectra();
    float shown = 0.0f;
    // Bounded by both the array size and the store's count, so the lselected index and
    // store.counts(k) stay in range.
    const int last = std::min(std::clamp(gv.nspec_graph, 0, max_graph_spectra), stored_spectra());
    for (int k = 1; k <= last; ++k) {
        if (!gv.lselected[static_cast<std::size_t>(k - 1)])
            continue;
        // Starting at the lowest float leaves an empty spectrum at that value, while shown starts
        // at 0, so ymax_shown is never negative; counts {3, 7, 2} give 7.
        float largest = -std::numeric_limits<float>::max();
        for (const float count : store.counts(k))
            largest = std::max(largest, count);
        gv.ymax_spectrum[static_cast<std::size_t>(k - 1)] = largest;
        shown = std::max(shown, largest);
    }
    gv.ymax_shown = shown;
}

void setupvantrelmultispectrum(DialogRecord& dialog, int id, DialogEvent event)
{
    GraphView& gv = graph_view();
    DialogRecord& page = graph_page();
    // Read on every event, keeping the previous value when the switch does not read, so the label
    // is updated even for non-click events.
    gv.log_scale = page.get_logical(graph_control::log_switch).value_or(gv.log_scale);
    show_log_label(page, gv.log_scale);
    if (event != DialogEvent::clicked)
        return;

    // The record is identified by address, since both records route here and their ids mean
    // different buttons.
    const bool from_selection = &dialog == &selection_dialog();
    if (!from_selection && id == s::select) {
        dlgsetivalue(page, s::spectra_count, gv.nspec_graph);
        if (gv.nspec_graph < 1) {
            warn("You must simulate a spectrum before showing it");
            status("Select spectrum file");
        } else if (gv.nspec_graph == 1) {
            gv.nselected = 1;
            status("Only one spectrum in file");
            dlgsetivalue(page, s::selected_count, 1);
        } else {
            // The count changes only when the user confirms a choice.
            offer_loaded_spectra();
            show_selection_dialog();
        }
    } else if (from_selection && id == s::ok) {
        take_marked_items();
        dlgsetivalue(page, s::selected_count, gv.nselected);
        compute_selected_maxima();
        hide_selection_dialog();
        if (gv.nselected > 0)
            arm_graph_redraw(100);
    } else if ((!from_selection && id == s::select_all) || (from_selection && id == s::all)) {
        gv.lselected.fill(true);
        // The count is nspec_graph even though all 100 flags are set; compute_selected_maxima
        // visits only the first nspec_graph of them.
        gv.nselected = gv.nspec_graph;
        show_selection_counts();
        compute_selected_maxima();
        hide_selection_dialog();
        if (gv.nselected > 0)
            arm_graph_redraw(100);
    } else if (from_selection && id == s::cancel) {
        hide_selection_dialog();
    } else {
        // Any other click on either record, the setup button included, ends here.
        warn("Not yet programmed");
    }
}

} // namespace vantrel::graph
