#pragma once
// The program's dialog templates, by resource id.

#include "platform/dialog_template.h"

#include <vector>

namespace vantrel::resources {

// The template of a dialog, or null for an id the program does not have.
const platform::DialogTemplate* dialog_template(int id);
// Every template, for tests that walk them all.
std::vector<const platform::DialogTemplate*> all_dialog_templates();

// One declaration per template; each lives in a file of its own.
extern const platform::DialogTemplate query_okall_template;      // 120
extern const platform::DialogTemplate query_separate_template;   // 179
extern const platform::DialogTemplate query_append_template;     // 140
extern const platform::DialogTemplate progress_template;         // 108
extern const platform::DialogTemplate page_setup_template;       // 136
extern const platform::DialogTemplate about_template;            // 145

} // namespace vantrel::resources
