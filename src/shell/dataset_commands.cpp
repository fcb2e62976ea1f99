#include "shell/dataset_commands.h"

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/qt/dialog_field_values.h"
#include "common/record_layout.h"
#include "platform/dialog_records.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/page_parameter_view.h"
#include "shell/parameter_page.h"
#include "shell/tab_state.h"
#include "views/text_page.h"
#include "views/text_viewer.h"
#include "simulation/dataset_table.h"

#include <string>

namespace vantrel::shell {

using platform::DialogEvent;
using platform::DialogRecord;
using platform::Select;

namespace {

DialogRecord& main_dialog()
{
    return platform::dialog_records().main;
}

void show_selector(int position)
{
    show_dataset_selector(dataset_table().ndatasets, position);
}

void mark_changed()
{
    change_state().lchanged = true;
    main_dialog().set_text(main_control::changed_marker, "*");
}

} // namespace

void add_dataset()
{
    DatasetTable& table = dataset_table();
    if (table.ndatasets >= max_datasets) {
        warn("A parameter set holds at most 100 datasets - no dataset added");
        return;
    }
    if (!check_vantrelparameters())
        return;
    table.ndatasets += 1;
    store_dataset(table.ndatasets);
    change_state().lchanged = true;
    show_selector(table.idataset);
    show_vantrelparameters();
}

void remove_dataset()
{
    DatasetTable& table = dataset_table();
    if (table.ndatasets <= 1) {
        warn("The last dataset cannot be removed");
        return;
    }
    // The removed dataset's own edits go with it; the values of the whole set stay as the page
    // holds them, as they do through every other command. The channel count is the one value of
    // the set that the table keeps, and the rows loaded below take it from there.
    save_set_values();
    change_state().page_edited = false;
    table.nchan_all = current_dataset().nchan;
    const int removed = table.idataset;
    for (int j = removed; j < table.ndatasets; ++j) {
        load_dataset(j + 1);
        store_dataset(j);
    }
    table.ndatasets -= 1;
    table.idataset = table.ndatasets;
    if (removed >= table.ndatasets + 1)
        load_dataset(table.ndatasets);
    show_selector(table.ndatasets);
    change_state().lchanged = true;
    show_vantrelparameters();
}

void select_dataset()
{
    DatasetTable& table = dataset_table();
    DialogRecord& main = main_dialog();
    // On the text page, while it shows a spectrum file, the selector is the spectrum number.
    read_selected_tab();
    if (tab_state().idcurpage == platform::dialog_id::text_page) {
        if (views::text_viewer().lmultispec)
            views::show_spectrum_block(main.get_integer(main_control::dataset_updown).value_or(1));
        return;
    }
    if (!check_vantrelparameters()) {
        main.set_integer(main_control::dataset_updown, table.idataset, Select::position);
        return;
    }
    store_dataset(table.idataset);
    const int position = main.get_integer(main_control::dataset_updown).value_or(table.idataset);
    if (position < 1 || position > table.ndatasets) {
        main.set_integer(main_control::dataset_updown, table.idataset, Select::position);
        return;
    }
    table.idataset = position;
    load_dataset(table.idataset);
    show_vantrelparameters();
}

void switch_auto_number(DialogRecord& dialog)
{
    CurrentDataset& current = current_dataset();
    DatasetTable& table = dataset_table();
    current.autonr = dialog.get_logical(CMD_AUTO_NUMBER).value_or(current.autonr);
    if (table.idataset >= 1 && table.idataset <= max_datasets)
        table.autonr_t[table.idataset - 1] = current.autonr;
    // The switch is part of the parameter file: a change not saved must be offered at Exit.
    mark_changed();
    show_vantrelparameters();
}

void switch_true_random()
{
    DialogRecord& page = platform::dialog_records().param_page;
    CurrentDataset& current = current_dataset();
    DatasetTable& table = dataset_table();
    current.true_random = page.get_logical(page_control::true_random).value_or(current.true_random);
    std::string work = padded(page.get_text(page_control::seed).value_or(""), 20);
    std::int32_t seed = 0;
    // "Automatic" and "N/A" do not read, and change nothing.
    if (table.idataset == 1 && read_text(work, "(I20)", {seed}) == 0)
        table.ix_t[0] = seed == 0 ? 10000 : seed;
    mark_changed();
    show_vantrelparameters();
}

void next_number_edited(DialogRecord& dialog, DialogEvent event)
{
    CurrentDataset& current = current_dataset();
    const std::string text = dialog.get_text(page_control::next_number).value_or("");
    if (text.size() > 5)
        dialog.set_text(page_control::next_number, text.substr(0, 5));
    dlggetivalue(dialog, page_control::next_number, current.nextnr);
    if (event == DialogEvent::changed)
        parameter_edited();
    else
        save_vantrelparameters();
}

void parameter_edited()
{
    mark_changed();
    mark_page_edited();
}

void parameter_field_left()
{
    save_vantrelparameters();
}

} // namespace vantrel::shell
