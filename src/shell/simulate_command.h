#pragma once
// CMD_SIMULATE: the run, bound to the parameter page, Save as, the text page and the tabs.

#include "platform/dialog.h"

namespace vantrel::shell {

void simulate_command(platform::DialogRecord& dialog);

} // namespace vantrel::shell
