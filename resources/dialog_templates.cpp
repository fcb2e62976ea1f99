/*
 * Collects the fourteen templates declared in the header into one list and finds one by id with a
 * linear search over that list.
 */
#include "resources/dialog_templates.h"

namespace vantrel::resources {

std::vector<const platform::DialogTemplate*> all_dialog_templates()
{
    // In the order in which the program loads them.
    return {&main_window_template, &text_page_template,  &about_template,          &page_setup_template,
            &lifetimes_template,   &resolution_template, &find_template,           &query_okall_template,
            &query_separate_template, &query_append_template, &graph_page_template, &select_spectra_template,
            &param_page_template,  &progress_template};
}

const platform::DialogTemplate* dialog_template(int id)
{
    for (const platform::DialogTemplate* t : all_dialog_templates())
        if (t->id == id)
            return t;
    // The first template in list order with a matching id is returned, and an id that none has
    // gives null.
    return nullptr;
}

} // namespace vantrel::resources
