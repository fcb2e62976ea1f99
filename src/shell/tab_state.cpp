/*
 * Holds the one TabState of the main window. It can reset that state to its defaults, and it fills
 * the selected tab and its page from the tab control.
 */
#include "shell/tab_state.h"

#include "platform/dialog_records.h"
#include "shell/command_ids.h"

namespace vantrel::shell {

namespace {
TabState state;
}

TabState& tab_state()
{
    return state;
}

void reset_tab_state()
{
    state = TabState{};
}

void read_selected_tab()
{
    using platform::Select;
    using platform::Selector;
    const platform::DialogRecord& main = platform::dialog_records().main;
    state.icurtab = main.get_integer(main_control::tabs, Select::state).value_or(0);
    // With no tab selected (state 0), no item is asked for and idcurpage stays 0.
    state.idcurpage = state.icurtab > 0 ? main.get_integer(main_control::tabs, Selector::item(state.icurtab)).value_or(0)
                                        : 0;
}

} // namespace vantrel::shell
