/*
 * Shows what the parameter-file reader reports, on the parameter page and on the main window's
 * dataset selector, through those dialogs' records. The view's methods either pass on to the free
 * functions here or set a single control each.
 */
#include "shell/page_parameter_view.h"

#include "common/fixed_text.h"
#include "common/qt/dialog_field_values.h"
#include "platform/dialog_records.h"
#include "shell/command_ids.h"
#include "shell/parameter_page.h"

namespace vantrel::shell {

using platform::Select;

void disable_handoff_group()
{
    platform::DialogRecord& page = platform::dialog_records().param_page;
    // The hand-off group's two texts and its two analyse buttons.
    for (int id : {page_control::handoff_label, CMD_ANALYSE_QUILLMERANE, page_control::handoff_or,
                   CMD_ANALYSE_SAMBREVOLINDE})
        page.set_logical(id, false, Select::enabled);
}

void show_dataset_selector(int count, int position)
{
    platform::DialogRecord& main = platform::dialog_records().main;
    main.set_integer(main_control::dataset_updown, count, Select::range_max);
    main.set_integer(main_control::dataset_updown, position, Select::position);
    dlgsetivalue(main, main_control::dataset_count, count);
}

void PageParameterView::disable_handoff_group()
{
    shell::disable_handoff_group();
}

// Unlike show_dataset_selector, this sets the selector to the last dataset and leaves the count
// text as it is.
void PageParameterView::show_dataset_count(std::int32_t ndatasets)
{
    platform::DialogRecord& main = platform::dialog_records().main;
    main.set_integer(main_control::dataset_updown, ndatasets, Select::range_max);
    main.set_integer(main_control::dataset_updown, ndatasets, Select::position);
}

void PageParameterView::show_seed_text(std::string_view text)
{
    platform::dialog_records().param_page.set_text(page_control::seed, text);
}

void PageParameterView::show_seed_value(std::int32_t seed)
{
    dlgsetivalue(platform::dialog_records().param_page, page_control::seed, seed);
}

void PageParameterView::show_true_random(bool checked)
{
    platform::dialog_records().param_page.set_logical(page_control::true_random, checked);
}

void PageParameterView::show_spectrum_file(std::string_view name)
{
    // Shows the name without its trailing blanks.
    platform::dialog_records().param_page.set_text(page_control::spectrum_file, trimmed(name));
}

} // namespace vantrel::shell
