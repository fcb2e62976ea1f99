#pragma once
// The two modal dialogs that edit the components of the working dataset: the lifetime
// components (up to 8, each with a log-normal sigma) and the Gaussians of the resolution
// function (up to 5, each with a shift). Opening a dialog takes the page into the working copy;
// only OK with values that pass changes the dataset.

#include "common/dialog_fields.h"
#include "platform/dialog.h"
#include "simulation/current_dataset.h"

#include <array>

namespace vantrel::shell {

// Work values of the lifetime dialog, kept from one opening to the next.
struct LifetimeDialogState {
    int n = 1;                      // the count of the up-down, at least 1
    bool error = false;
    bool sum_not_100 = false;
    std::array<float, max_lifetimes> intensities{};   // the intensities being edited
    std::array<float, max_lifetimes> lifetimes{};     // the lifetimes read by the last OK
    ShownValues shown;              // the values behind the fields the dialog wrote
};

// Work values of the resolution dialog, kept from one opening to the next.
struct ResolutionDialogState {
    int n = 1;                      // the count of the up-down
    bool error = false;
    bool sum_not_100 = false;
    std::array<float, max_gaussians> intensities{};
    ShownValues shown;
};

LifetimeDialogState& lifetime_dialog_state();
ResolutionDialogState& resolution_dialog_state();
void reset_component_dialog_states();

// The page's "Change" buttons: fill the dialog, run it, store an accepted result.
void changevantrellifetime(platform::DialogRecord& dialog, int id, platform::DialogEvent event);
void changevantrelresolution(platform::DialogRecord& dialog, int id, platform::DialogEvent event);

// The dialogs' own callbacks.
void vantrellifetimeinput(platform::DialogRecord& dialog, int id, platform::DialogEvent event);
void vantrelresolutiondata(platform::DialogRecord& dialog, int id, platform::DialogEvent event);

// After OK: the working dataset's new components go into its row and onto the page.
void keep_accepted_components();

// Binds the callbacks of the two dialogs and of the page's "Change" buttons.
void bind_lifetime_dialog(platform::DialogRecord& lifetimes);
void bind_resolution_dialog(platform::DialogRecord& resolution);

} // namespace vantrel::shell
