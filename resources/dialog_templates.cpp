#include "resources/dialog_templates.h"

namespace vantrel::resources {

std::vector<const platform::DialogTemplate*> all_dialog_templates()
{
    return {&query_okall_template, &query_separate_template, &query_append_template,
            &progress_template,    &page_setup_template,     &about_template};
}

const platform::DialogTemplate* dialog_template(int id)
{
    for (const platform::DialogTemplate* t : all_dialog_templates())
        if (t->id == id)
            return t;
    return nullptr;
}

} // namespace vantrel::resources
