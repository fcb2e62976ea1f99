/*
 * Adapts the main window to the page its tab control shows. change_tabsub reads the selected tab
 * into the shared TabState and sets the toolbar tips and buttons. Then, for each page, it turns
 * the header selector group into a dataset counter (parameter page) or a spectrum counter (text
 * page, hidden without a multi-spectrum file), or hides it (graph page). It ends by recording the
 * tab, renaming the save-result menu item and refreshing the parameter page. select_tab sets the
 * tab control first, so change_tabsub reads the new tab.
 */
#include "shell/tabs.h"

#include "common/fixed_text.h"
#include "common/qt/dialog_field_values.h"
#include "platform/dialog_records.h"
#include "platform/menu_items.h"
#include "shell/command_ids.h"
#include "shell/keys_and_toolbar.h"
#include "shell/parameter_page.h"
#include "shell/recent_files.h"
#include "shell/relayout.h"
#include "shell/tab_state.h"
#include "simulation/dataset_table.h"
#include "views/graph/graph_page.h"
#include "views/text_page.h"
#include "views/text_viewer.h"

#include <initializer_list>

namespace vantrel::shell {

using platform::DialogRecord;
using platform::Select;

namespace {

// These controls are shown and hidden as one group: 1220 carries the selector's caption, then come
// the up-down and the count.
constexpr std::initializer_list<int> selector_group{1220, 1219, main_control::dataset_updown, 1218,
                                                    main_control::dataset_count};

void show_selector_group(DialogRecord& main, bool shown)
{
    for (int id : selector_group) {
        // A control the record cannot give is skipped.
        if (QWidget* control = main.control(id))
            control->setVisible(shown);
    }
}

// On the parameter page the selector counts datasets: its range and position come back from the
// table, whatever the text page made of them.
void selector_for_datasets(DialogRecord& main)
{
    const DatasetTable& table = dataset_table();
    main.set_text(1220, "Dataset number");
    lay_out_main_header();
    main.set_integer(main_control::dataset_updown, 1, Select::range_min);
    // The maximum is at least 1, so an empty table gives the range 1 to 1 while the count shows 0.
    main.set_integer(main_control::dataset_updown, std::max(1, table.ndatasets), Select::range_max);
    main.set_integer(main_control::dataset_updown, table.idataset, Select::position);
    dlgsetivalue(main, main_control::dataset_count, table.ndatasets);
    show_selector_group(main, true);
}

// On the text page it counts the spectra of a spectrum file shown, and is hidden otherwise.
void selector_for_spectra(DialogRecord& main)
{
    const views::TextViewer& viewer = views::text_viewer();
    if (!viewer.lmultispec) {
        show_selector_group(main, false);
        return;
    }
    main.set_text(1220, "Spectrum number");
    lay_out_main_header();
    show_selector_group(main, true);
    dlgsetivalue(main, main_control::dataset_count, viewer.spectrum_blocks);
    // The minimum is not set here, so it keeps the value last set.
    main.set_integer(main_control::dataset_updown, std::max(1, viewer.spectrum_blocks), Select::range_max);
    // The selector names the block the page shows, wherever the view was left.
    main.set_integer(main_control::dataset_updown, views::shown_block(), Select::position);
}

// The print and save tips name what the page would print or save.
void toolbar_for_page(bool graph_page)
{
    if (graph_page) {
        toolbarbuttontext(11, "Print graphics window");
        toolbarbuttontext(12, "Save graphics window");
    } else {
        toolbarbuttontext(11, "Print last result");
        const std::string_view last = trimmed(views::text_viewer().last_output);
        toolbarbuttontext(12, last.empty() ? std::string_view("Nothing to save") : last);
    }
    // Buttons 5, 6, 8 and 12 are activated on every page. The text and graph cases below then
    // deactivate 5 and 6, so those two stay active only on the parameter page or an unknown page.
    for (int button : {5, 6, 8, 12})
        toolbarbuttonactivate(button);
}

} // namespace

void change_tabsub(DialogRecord& main, int, platform::DialogEvent)
{
    TabState& tabs = tab_state();
    read_selected_tab();
    toolbar_for_page(tabs.idcurpage == platform::dialog_id::graph_page);
    if (QWidget* label = main.control(main_control::parameter_file))
        label->setVisible(true);

    switch (tabs.idcurpage) {
    case platform::dialog_id::param_page:
        tabs.lgraphpage = false;
        selector_for_datasets(main);
        break;
    case platform::dialog_id::text_page:
        selector_for_spectra(main);
        toolbarbuttondeactivate(5);
        toolbarbuttondeactivate(6);
        views::set_text_page_font(false);
        tabs.lgraphpage = false;
        break;
    case platform::dialog_id::graph_page:
        graph::set_up_graph_page();
        show_selector_group(main, false);
        tabs.lgraphpage = true;
        toolbarbuttondeactivate(5);
        toolbarbuttondeactivate(6);
        break;
    // An unknown page leaves lgraphpage as it was, so the menu text below follows the page shown
    // before.
    default:
        break;
    }

    // This is set after the page setup, so during that setup itab_last still names the previous
    // tab.
    tabs.itab_last = tabs.icurtab;
    platform::set_menu_item_text(main, CMD_SAVE_RESULT, tabs.lgraphpage ? "Save g&raph as" : "Save P&resent Text as");
    sort_sim(main);
    // The parameter page is refreshed on every switch, whichever page is now shown.
    show_vantrelparameters();
}

void select_tab(int n)
{
    DialogRecord& main = platform::dialog_records().main;
    // The state is written before change_tabsub, which reads it back through read_selected_tab.
    main.set_integer(main_control::tabs, n, Select::state);
    change_tabsub(main, main_control::tabs, platform::DialogEvent::selection_changed);
}

} // namespace vantrel::shell
