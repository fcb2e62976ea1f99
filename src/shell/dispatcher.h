#pragma once
// The command dispatcher: every command of the main window (menu items, toolbar buttons, keys,
// hidden push buttons) and every event of the parameter page's controls arrives here and is
// routed, by event and then by control id, to one action.

#include "platform/dialog.h"

namespace vantrel::shell {

void vantrelapply(platform::DialogRecord& dialog, int id, platform::DialogEvent event);
void vantrelapply_sub(platform::DialogRecord& dialog, int id, platform::DialogEvent event);

// Binds the dispatcher to the controls of the main window and of the parameter page.
void bind_main_window_commands(platform::DialogRecord& main);
void bind_parameter_page(platform::DialogRecord& page);

} // namespace vantrel::shell
