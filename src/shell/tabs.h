#pragma once
// CHANGE_TABSUB: the rest of the main window adapted to the page its tab control now shows.

#include "platform/dialog.h"

namespace vantrel::shell {

void change_tabsub(platform::DialogRecord& main, int id, platform::DialogEvent event);

// Selects tab n of the main window and adapts the window to its page.
void select_tab(int n);

} // namespace vantrel::shell
