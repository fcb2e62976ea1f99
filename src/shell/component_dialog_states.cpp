/*
 * Holds one shared instance of each component dialog's work values, kept from one opening to the
 * next until reset.
 */
#include "shell/component_dialogs.h"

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

void reset_component_dialog_states()
{
    // Both counts go back to 1, and every flag and intensity goes back to zero.
    lifetime_state = LifetimeDialogState{};
    resolution_state = ResolutionDialogState{};
}

} // namespace vantrel::shell
