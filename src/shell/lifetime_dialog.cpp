// The lifetime-components dialog: up to eight lifetimes with their intensities and log-normal
// widths.

#include "common/messages.h"
#include "common/status_bar.h"
#include "platform/dialog_records.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/component_dialog_fields.h"
#include "shell/component_dialogs.h"
#include "shell/parameter_page.h"
#include "simulation/dataset_table.h"

#include <algorithm>
#include <limits>

namespace vantrel::shell {

using platform::DialogEvent;
using platform::DialogRecord;
using namespace component_fields;

namespace {

// The dialog's control ids: count_id is the up-down holding the number of lifetimes, and each of
// the other four is the id of the row-1 control of a column, so row i's control is that base plus
// i, as every loop below uses.
constexpr int count_id = 1087;
constexpr int label_1 = 1116;
constexpr int tau_1 = 1108;
constexpr int sigma_1 = 1399;
constexpr int rint_1 = 1131;

// Raised to at least 1, so a count of 0 from the up-down still leaves the first row enabled.
int count_of(const DialogRecord& dialog)
{
    return std::max(1, up_down_count(dialog, count_id));
}

// Enables the label, lifetime, intensity and width controls of rows below n and disables the
// others, over all max_lifetimes rows.
void enable_columns(DialogRecord& dialog, int n)
{
    for (int i = 0; i < max_lifetimes; ++i)
        enable(dialog, {label_1 + i, tau_1 + i, rint_1 + i, sigma_1 + i}, i < n);
}

// Rewrites the first n intensity fields, never past max_lifetimes, from the values kept in the
// state.
void show_intensities(DialogRecord& dialog, int n)
{
    LifetimeDialogState& state = lifetime_dialog_state();
    for (int i = 0; i < n && i < max_lifetimes; ++i)
        dlgsetreal(dialog, state.shown, rint_1 + i, "(f10.4)", state.intensities[i]);
}

// OK: lifetimes above 0 and below the limit, no two alike, intensities within their limits and
// adding up to 100 %; the dialog stays open until they do.
void accept(DialogRecord& dialog, int n)
{
    LifetimeDialogState& state = lifetime_dialog_state();
    const CurrentDataset& current = current_dataset();
    state.error = false;
    // Unlike count_of, m is not raised to 1, so a count of 0 reaches the "At least one element"
    // warning below. It is capped at max_lifetimes so the arrays are never indexed past their end.
    const int m = std::min(up_down_count(dialog, count_id), max_lifetimes);

    for (int i = 0; i < m; ++i) {
        float v = 0.0f;
        // A text that does not read marks the error and leaves the row's lifetime NaN. NaN
        // compares equal to no value, so later rows are not taken for duplicates of it.
        if (!read_or_restore(dialog, state.shown, tau_1 + i, v, "(f10.4)", current.tau[i])) {
            state.error = true;
            state.lifetimes[i] = std::numeric_limits<float>::quiet_NaN();   // equal to none
            continue;
        }
        // An out-of-range lifetime gets a replacement text in its field and flags the error, but
        // the typed v is still kept below, so the duplicate check compares what the user entered.
        if (v <= 0.0f) {
            dialog.set_text(tau_1 + i, "0.5");
            state.error = true;
        } else if (v > upper_limit) {
            dialog.set_text(tau_1 + i, "9999.0");
            state.error = true;
        }
        // Only rows before i are searched, because later entries still hold values from an earlier
        // round. A duplicate ends the check at once, with the intensities and widths unread and
        // the dialog still open.
        if (std::find(state.lifetimes.begin(), state.lifetimes.begin() + i, v) != state.lifetimes.begin() + i) {
            warn("Two identical Lifetimes are not allowed");
            state.error = true;
            return;
        }
        state.lifetimes[i] = v;
    }

    // Intensities are read into a copy, so the state's values change only when every field passes.
    // A field that does not read leaves the copy's earlier value in place, because v starts from
    // it.
    std::array<float, max_lifetimes> intensities = state.intensities;
    for (int i = 0; i < m; ++i) {
        float v = intensities[i];
        if (!read_or_restore(dialog, state.shown, rint_1 + i, v, "(f10.4)", current.rint[i])) {
            state.error = true;
            continue;
        }
        // Same handling as the lifetimes: an out-of-range value gets a replacement text and flags
        // the error, while the typed value still goes into the copy.
        if (v < lower_intensity_limit) {
            dialog.set_text(rint_1 + i, "-999.9");
            state.error = true;
        } else if (v > upper_limit) {
            dialog.set_text(rint_1 + i, "9999.0");
            state.error = true;
        }
        intensities[i] = v;
    }
    // The widths are taken as they are, but a text that does not read must not become a value.
    for (int i = 0; i < m; ++i) {
        // v is thrown away. Only whether the text reads matters here, and take_values reads the
        // widths again after OK.
        float v = 0.0f;
        if (!read_or_restore(dialog, state.shown, sigma_1 + i, v, "(f10.4)", current.sigma[i]))
            state.error = true;
    }
    // Any error re-enables the first n rows and keeps the dialog open, leaving the state's
    // intensities as they were.
    if (state.error) {
        enable_columns(dialog, n);
        return;
    }

    for (int i = 0; i < m; ++i)
        state.intensities[i] = intensities[i];
    // The sum covers only the first m intensities. The flag is set before the m check and stays
    // set for absorb_difference when the sum misses.
    state.sum_not_100 = misses_100(sum_of(state.intensities, m));
    if (m <= 0) {
        warn("At least one element must be specified");
        state.error = true;
        return;
    }
    if (state.sum_not_100) {
        state.error = true;
        // With one lifetime there is nothing to balance, so its intensity becomes 100 and is
        // shown. error stays true and the dialog stays open, so a second OK is needed; for
        // example, 95 is shown as 100.000 and the next OK passes.
        if (m == 1) {
            state.intensities[0] = 100.0f;
            dlgsetreal(dialog, state.shown, rint_1, "(f10.3)", state.intensities[0]);
        } else {
            warn("Sum is not 100% - click on value to change");
        }
        return;
    }
    // Every check passed. The dialog ends with 1, which changevantrellifetime takes as OK.
    dialog.exit(1);
}

// The field clicked into after a sum that missed 100 % takes up the difference.
void absorb_difference(DialogRecord& dialog, int k, int n)
{
    LifetimeDialogState& state = lifetime_dialog_state();
    // Acts only after an OK whose sum missed 100 %. Clearing error at the end makes it act once
    // per failed OK.
    if (!state.sum_not_100 || !state.error)
        return;
    const double sum = sum_of(state.intensities, n);
    // The clicked field takes up the gap to 100. Example: 60, 30 and 5 sum to 95, so clicking the
    // third makes it 5 + 100 − 95 = 10. The sum is a double and is narrowed to float on storing.
    state.intensities[k] = static_cast<float>(state.intensities[k] + 100.0 - sum);
    dlgsetreal(dialog, state.shown, rint_1 + k, "(f10.4)", state.intensities[k]);
    state.error = false;
}

void intensity_left(DialogRecord& dialog, int k, int n)
{
    LifetimeDialogState& state = lifetime_dialog_state();
    // Reads straight into the state's intensity. A text that does not read flags the error. A
    // value above intensity_limit is clamped, its text is replaced and a warning is shown.
    if (!read_or_restore(dialog, state.shown, rint_1 + k, state.intensities[k], "(f10.3)", current_dataset().rint[k])) {
        state.error = true;
    } else if (state.intensities[k] > intensity_limit) {
        state.intensities[k] = intensity_limit;
        dialog.set_text(rint_1 + k, "9999.0");
        warn("Intensity limited to 9999%");
        state.error = true;
    }
    // All n fields are rewritten from the state, so the one just left shows the value kept for it.
    show_intensities(dialog, n);
}

// The dialog's values into the working dataset, after OK.
void take_values(DialogRecord& d)
{
    // A const view is used for up_down_count. The reads below go through d.
    const DialogRecord& dialog = d;
    const ShownValues& shown = lifetime_dialog_state().shown;
    CurrentDataset& current = current_dataset();
    // Clamped to 1..max_lifetimes, so at least one lifetime is kept even when the up-down reads 0.
    current.nlife = std::clamp(up_down_count(dialog, count_id), 1, max_lifetimes);
    std::array<float, max_lifetimes> sigma{};
    current.lognormal = false;
    // Widths are read first, starting from the dataset's values, so a field that does not read
    // keeps the old width. Any positive width among the rows in use switches the dataset to
    // log-normal.
    for (int i = 0; i < current.nlife; ++i) {
        sigma[i] = static_cast<float>(current.sigma[i]);
        read_quietly(d, shown, sigma_1 + i, sigma[i]);
        if (sigma[i] > 0.0f)
            current.lognormal = true;
    }
    for (int i = 0; i < current.nlife; ++i) {
        float tau = static_cast<float>(current.tau[i]);
        float rint = static_cast<float>(current.rint[i]);
        read_quietly(d, shown, tau_1 + i, tau);
        read_quietly(d, shown, rint_1 + i, rint);
        current.tau[i] = tau;
        current.rint[i] = rint;
        // A negative width is stored as 0. lognormal was decided from positive widths only, so
        // this does not change it.
        if (sigma[i] < 0.0f) {
            warn("Negative sigma-value is set to 0 (no sigma)");
            sigma[i] = 0.0f;
        }
        current.sigma[i] = sigma[i];
    }
}

} // namespace

// Only a click or a change opens the dialog. The rows in use are filled from the working dataset,
// all rows are enabled or disabled to match, and the dialog runs modally. Only a result of 1
// copies the values back and keeps the components.
void changevantrellifetime(DialogRecord&, int, DialogEvent event)
{
    if (event != DialogEvent::clicked && event != DialogEvent::changed)
        return;
    save_vantrelparameters();
    DialogRecord& dialog = platform::dialog_records().lifetimes;
    const CurrentDataset& current = current_dataset();
    LifetimeDialogState& state = lifetime_dialog_state();
    dialog.set_integer(count_id, current.nlife);
    for (int i = 0; i < max_lifetimes; ++i) {
        const bool in_use = i < current.nlife;
        if (in_use) {
            dlgsetreal(dialog, state.shown, tau_1 + i, "(f10.4)", current.tau[i]);
            dlgsetreal(dialog, state.shown, rint_1 + i, "(f10.4)", current.rint[i]);
            dlgsetreal(dialog, state.shown, sigma_1 + i, "(f10.4)", current.sigma[i]);
        }
        enable(dialog, {label_1 + i, tau_1 + i, rint_1 + i, sigma_1 + i}, in_use);
    }
    // All max_lifetimes intensities are copied, not only those in use, so accept and
    // absorb_difference start from the dataset's values.
    for (int i = 0; i < max_lifetimes; ++i)
        state.intensities[i] = static_cast<float>(current.rint[i]);
    // A fault left over from the last opening must not steer this one.
    state.error = false;
    state.sum_not_100 = false;

    // Any result other than 1, including Cancel's 2, leaves the working dataset untouched.
    if (dialog.modal() != 1)
        return;
    take_values(dialog);
    keep_accepted_components();
}

// One callback serves every bound event of the dialog. It recomputes n from the up-down on each
// call, then picks its work from the control id and event: button 1 runs the OK checks and button
// 2 closes the dialog with 2.
void vantrellifetimeinput(DialogRecord& dialog, int id, DialogEvent event)
{
    LifetimeDialogState& state = lifetime_dialog_state();
    state.n = count_of(dialog);
    const int n = state.n;
    if (id == count_id && event == DialogEvent::changed) {
        enable_columns(dialog, n);
    } else if (id == 2 && event == DialogEvent::clicked) {
        dialog.exit(2);
    } else if (id == 1 && event == DialogEvent::clicked) {
        accept(dialog, n);
    } else if (id >= rint_1 && id < rint_1 + max_lifetimes) {
        if (event == DialogEvent::gain_focus)
            absorb_difference(dialog, id - rint_1, n);
        else if (event == DialogEvent::lose_focus)
            intensity_left(dialog, id - rint_1, n);
    }
}

// Binds dialog init, the count's change, buttons 1 and 2, and focus in and out of every intensity
// field, all to vantrellifetimeinput.
void bind_lifetime_dialog(DialogRecord& lifetimes)
{
    lifetimes.set_callback(platform::dialog_id::lifetimes, DialogEvent::dialog_init, vantrellifetimeinput);
    lifetimes.set_callback(count_id, DialogEvent::changed, vantrellifetimeinput);
    lifetimes.set_callback(1, DialogEvent::clicked, vantrellifetimeinput);
    lifetimes.set_callback(2, DialogEvent::clicked, vantrellifetimeinput);
    for (int i = 0; i < max_lifetimes; ++i) {
        lifetimes.set_callback(rint_1 + i, DialogEvent::gain_focus, vantrellifetimeinput);
        lifetimes.set_callback(rint_1 + i, DialogEvent::lose_focus, vantrellifetimeinput);
    }
}

} // namespace vantrel::shell
