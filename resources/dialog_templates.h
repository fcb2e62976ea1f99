#pragma once
// The program's dialog templates, by resource id.

#include "platform/accelerators.h"
#include "platform/dialog_template.h"
#include "platform/menu_template.h"

#include <string_view>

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
extern const platform::DialogTemplate main_window_template;      // 170
extern const platform::DialogTemplate text_page_template;        // 171
extern const platform::DialogTemplate lifetimes_template;        // 173
extern const platform::DialogTemplate resolution_template;       // 174
extern const platform::DialogTemplate find_template;             // 152
extern const platform::DialogTemplate graph_page_template;       // 147
extern const platform::DialogTemplate select_spectra_template;   // 148
extern const platform::DialogTemplate param_page_template;       // 172

// The main window's menu (175).
extern const platform::MenuTemplate main_menu;

// The accelerator table of that name ("ACCELERATORS"), or null.
const platform::AcceleratorTable* accelerator_table(std::string_view name);

} // namespace vantrel::resources
