/*
 * Keeps the component dialogs' work values between openings and, after an accepted OK, moves the
 * new components into the dataset's row and onto the page.
 */
#include "shell/component_dialogs.h"

#include "common/status_bar.h"
#include "shell/change_state.h"
#include "shell/parameter_page.h"

namespace vantrel::shell {

namespace {
LifetimeDialogState lifetime_state;
ResolutionDialogState resolution_state;
} // namespace

LifetimeDialogState& lifetime_dialog_state()
{
    return lifetime_state;
}

ResolutionDialogState& resolution_dialog_state()
{
    return resolution_state;
}

void keep_accepted_components()
{
    change_state().lchanged = true;
    // The row is stored before the page is redrawn, so the page shows the accepted values.
    store_current_row();
    show_vantrelparameters();
    status(" ");
}

void reset_component_dialog_states()
{
    lifetime_state = LifetimeDialogState{};
    resolution_state = ResolutionDialogState{};
}

} // namespace vantrel::shell
