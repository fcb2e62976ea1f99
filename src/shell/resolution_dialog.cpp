// The resolution-function dialog: up to five Gaussians with their widths, intensities and shifts.

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/status_bar.h"
#include "platform/dialog_records.h"
#include "shell/change_state.h"
#include "shell/component_dialog_fields.h"
#include "shell/component_dialogs.h"
#include "shell/parameter_page.h"
#include "simulation/dataset_table.h"

#include <algorithm>

namespace vantrel::shell {

using platform::DialogEvent;
using platform::DialogRecord;
using namespace component_fields;

namespace {

// Each *_1 id is the first of max_gaussians consecutive control ids, one per Gaussian in that
// column.
constexpr int count_id = 1154;
constexpr int label_1 = 1116;
constexpr int fwhm_1 = 1156;
constexpr int omega_1 = 1164;
constexpr int shift_1 = 1139;

// For example, id fwhm_1 + 2 is in the width column, and its Gaussian index is id - fwhm_1 = 2.
bool in_range(int id, int first)
{
    return id >= first && id < first + max_gaussians;
}

// Only the intensity column is rewritten from state.intensities, for the first n Gaussians and
// never more than max_gaussians.
void redisplay(DialogRecord& dialog, int n)
{
    ResolutionDialogState& state = resolution_dialog_state();
    for (int i = 0; i < n && i < max_gaussians; ++i)
        dlgsetreal(dialog, state.shown, omega_1 + i, "(f10.3)", state.intensities[i]);
}

// A new count: the columns in use are enabled, and fresh ones get texts that read.
void count_changed(DialogRecord& dialog, int n)
{
    ResolutionDialogState& state = resolution_dialog_state();
    for (int i = 0; i < max_gaussians; ++i) {
        const bool e = i < n;
        enable(dialog, {label_1 + i, fwhm_1 + i}, e);
        if (e) {
            float v = 0.0f;
            // A width that cannot be taken from the field sets the error flag; a width at or below
            // zero is shown as "0.0000", and one above upper_limit as "9999.0".
            if (!untouched(dialog, state.shown, fwhm_1 + i, v) && !dlggetreal(dialog, fwhm_1 + i, v)) {
                state.error = true;
            } else if (v <= 0.0f) {
                dialog.set_text(fwhm_1 + i, "0.0000");
                state.error = true;
            } else if (v > upper_limit) {
                dialog.set_text(fwhm_1 + i, "9999.0");
                state.error = true;
            }
        }
        enable(dialog, {omega_1 + i, shift_1 + i}, e);
        // Blank intensity and shift fields of newly enabled columns get "0.00" and "0.0000", so
        // that they read.
        if (e && is_blank(dialog.get_text(omega_1 + i).value_or("")))
            dialog.set_text(omega_1 + i, "0.00");
        if (e && is_blank(dialog.get_text(shift_1 + i).value_or("")))
            dialog.set_text(shift_1 + i, "0.0000");
    }
}

// Every field of the columns in use must read; one that does not gets the dataset's value back.
bool all_fields_read(DialogRecord& dialog, int n)
{
    const CurrentDataset& current = current_dataset();
    ShownValues& shown = resolution_dialog_state().shown;
    bool read = true;
    for (int i = 0; i < n && i < max_gaussians; ++i) {
        float v = 0.0f;
        // read comes after the call, so every field is read or restored even after an earlier one
        // has failed.
        read = read_or_restore(dialog, shown, fwhm_1 + i, v, "(f10.5)", current.fwhm[i]) && read;
        read = read_or_restore(dialog, shown, shift_1 + i, v, "(f10.4)", current.shift[i]) && read;
    }
    return read;
}

void accept(DialogRecord& dialog, int n)
{
    ResolutionDialogState& state = resolution_dialog_state();
    const CurrentDataset& current = current_dataset();
    state.error = false;
    // m limits the loops to max_gaussians when the up-down shows more.
    const int m = std::min(n, max_gaussians);
    for (int i = 0; i < m; ++i) {
        if (!read_or_restore(dialog, state.shown, omega_1 + i, state.intensities[i], "(f10.3)", current.omega[i]))
            state.error = true;
    }
    if (!all_fields_read(dialog, m))
        state.error = true;
    // The sum covers only the m Gaussians in use; misses_100 decides whether it counts as off.
    state.sum_not_100 = misses_100(sum_of(state.intensities, m));

    // A count of zero or below always keeps the dialog open, whatever the fields hold.
    if (n <= 0) {
        warn("At least one element must be specified");
        state.error = true;
    } else if (!state.error && state.sum_not_100) {
        state.error = true;
        // With a single Gaussian the intensity is set to 100 without a warning, but the error flag
        // stays set, so the dialog stays open to show the corrected value.
        if (n == 1) {
            state.intensities = {100.0f, 0.0f, 0.0f, 0.0f, 0.0f};
            dlgsetreal(dialog, state.shown, omega_1, "(f10.3)", state.intensities[0]);
            float v = 0.0f;
            // When the single width reads, a value at or below zero becomes "0.2" and one above
            // upper_limit becomes "9999.0".
            if (untouched(dialog, state.shown, fwhm_1, v) || dlggetreal(dialog, fwhm_1, v)) {
                if (v <= 0.0f)
                    dialog.set_text(fwhm_1, "0.2");
                else if (v > upper_limit)
                    dialog.set_text(fwhm_1, "9999.0");
            }
        } else {
            warn("Sum is not 100% - click on value to change");
        }
    }

    if (!state.error) {
        // Exit code 1 is what changevantrelresolution takes as acceptance.
        dialog.exit(1);
        return;
    }
    // After a failed accept the columns in use are enabled again, so every field can be edited.
    for (int i = 0; i < m; ++i)
        enable(dialog, {label_1 + i, fwhm_1 + i, omega_1 + i, shift_1 + i}, true);
    redisplay(dialog, n);
}

void absorb_difference(DialogRecord& dialog, int k, int n)
{
    ResolutionDialogState& state = resolution_dialog_state();
    // The correction applies only after an accept that failed on the sum, and it clears the error,
    // so it happens once per failed accept.
    if (state.sum_not_100 && state.error) {
        const double sum = sum_of(state.intensities, n);
        // The focused intensity takes up the difference to 100; for example, intensities 60 and 30
        // sum to 90, so focusing the second makes it 40.
        state.intensities[k] = static_cast<float>(state.intensities[k] + 100.0 - sum);
        state.error = false;
    }
    redisplay(dialog, n);
}

void field_left(DialogRecord& dialog, int id, int n)
{
    ResolutionDialogState& state = resolution_dialog_state();
    const CurrentDataset& current = current_dataset();
    if (in_range(id, fwhm_1)) {
        const int k = id - fwhm_1;
        float v = 0.0f;
        // A width below zero is shown as "0.0000", and a zero width passes here.
        if (!read_or_restore(dialog, state.shown, id, v, "(f10.5)", current.fwhm[k])) {
            state.error = true;
        } else if (v < 0.0f) {
            dialog.set_text(id, "0.0000");
            state.error = true;
        } else if (v > upper_limit) {
            dialog.set_text(id, "9999.0");
            warn("FWHM limited to 9999.0");
            state.error = true;
        }
    } else if (in_range(id, omega_1)) {
        const int k = id - omega_1;
        if (!read_or_restore(dialog, state.shown, id, state.intensities[k], "(f10.3)", current.omega[k])) {
            state.error = true;
        } else if (state.intensities[k] > intensity_limit) {
            state.intensities[k] = intensity_limit;
            dialog.set_text(id, "9999.0");
            warn("Intensity limited to 9999%");
            state.error = true;
        }
    } else if (in_range(id, shift_1)) {
        const int k = id - shift_1;
        float v = 0.0f;
        if (!read_or_restore(dialog, state.shown, id, v, "(f10.4)", current.shift[k])) {
            state.error = true;
        } else if (v > upper_limit) {
            dialog.set_text(id, "9999.0");
            warn("Shift limited to 9999.0");
            state.error = true;
        }
    }
    redisplay(dialog, n);
}

void take_values(DialogRecord& dialog)
{
    CurrentDataset& current = current_dataset();
    const ShownValues& shown = resolution_dialog_state().shown;
    // The count is clamped to 1..max_gaussians, so an up-down of 0 still leaves one Gaussian.
    current.ngauss = std::clamp(up_down_count(dialog, count_id), 1, max_gaussians);
    for (int i = 0; i < current.ngauss; ++i) {
        // Each read starts from the dataset's value; a negative width is then stored as 0.2.
        float fwhm = static_cast<float>(current.fwhm[i]);
        float omega = static_cast<float>(current.omega[i]);
        float shift = static_cast<float>(current.shift[i]);
        read_quietly(dialog, shown, fwhm_1 + i, fwhm);
        read_quietly(dialog, shown, omega_1 + i, omega);
        read_quietly(dialog, shown, shift_1 + i, shift);
        current.fwhm[i] = fwhm < 0.0f ? 0.2f : fwhm;
        current.omega[i] = omega;
        current.shift[i] = shift;
    }
}

} // namespace

void changevantrelresolution(DialogRecord&, int, DialogEvent event)
{
    // Only a click opens the dialog; other events on the calling control are ignored.
    if (event != DialogEvent::clicked)
        return;
    save_vantrelparameters();
    DialogRecord& dialog = platform::dialog_records().resolution;
    const CurrentDataset& current = current_dataset();
    ResolutionDialogState& state = resolution_dialog_state();
    dialog.set_integer(count_id, current.ngauss);
    for (int i = 0; i < max_gaussians; ++i) {
        const bool in_use = i < current.ngauss;
        if (in_use) {
            dlgsetreal(dialog, state.shown, fwhm_1 + i, "(f10.5)", current.fwhm[i]);
            dlgsetreal(dialog, state.shown, omega_1 + i, "(f10.3)", current.omega[i]);
            // Shifts are written with an f11.4 format, while field_left restores them with f10.4.
            dlgsetreal(dialog, state.shown, shift_1 + i, "(f11.4)", current.shift[i]);
        }
        enable(dialog, {label_1 + i, fwhm_1 + i, omega_1 + i, shift_1 + i}, in_use);
    }
    // All max_gaussians intensities are copied, not just those in use, so a larger count later
    // starts from the dataset's values.
    for (int i = 0; i < max_gaussians; ++i)
        state.intensities[i] = static_cast<float>(current.omega[i]);
    state.sum_not_100 = false;

    // Only an accepted dialog (exit code 1) writes the fields back to the dataset and keeps the
    // components.
    if (dialog.modal() != 1)
        return;
    take_values(dialog);
    keep_accepted_components();
}

void vantrelresolutiondata(DialogRecord& dialog, int id, DialogEvent event)
{
    ResolutionDialogState& state = resolution_dialog_state();
    // The count is taken again from the up-down on every event, so each handler sees the current
    // count.
    state.n = up_down_count(dialog, count_id);
    const int n = state.n;
    switch (event) {
    case DialogEvent::dialog_init:
        state.error = false;
        redisplay(dialog, n);
        break;
    case DialogEvent::changed:
        if (id == count_id) {
            count_changed(dialog, n);
            redisplay(dialog, n);
        }
        break;
    case DialogEvent::clicked:
        // Control 1 is the button that accept handles, as bound in bind_resolution_dialog.
        if (id == 1)
            accept(dialog, n);
        break;
    case DialogEvent::gain_focus:
        if (in_range(id, omega_1))
            absorb_difference(dialog, id - omega_1, n);
        break;
    case DialogEvent::lose_focus:
        field_left(dialog, id, n);
        break;
    default:
        break;
    }
}

// Focus gain is bound only for the intensity column, for absorb_difference; focus loss is bound
// for all three value columns, for field_left.
void bind_resolution_dialog(DialogRecord& resolution)
{
    resolution.set_callback(platform::dialog_id::resolution, DialogEvent::dialog_init, vantrelresolutiondata);
    resolution.set_callback(count_id, DialogEvent::changed, vantrelresolutiondata);
    resolution.set_callback(1, DialogEvent::clicked, vantrelresolutiondata);
    for (int i = 0; i < max_gaussians; ++i) {
        resolution.set_callback(omega_1 + i, DialogEvent::gain_focus, vantrelresolutiondata);
        resolution.set_callback(omega_1 + i, DialogEvent::lose_focus, vantrelresolutiondata);
        resolution.set_callback(fwhm_1 + i, DialogEvent::lose_focus, vantrelresolutiondata);
        resolution.set_callback(shift_1 + i, DialogEvent::lose_focus, vantrelresolutiondata);
    }
}

} // namespace vantrel::shell
