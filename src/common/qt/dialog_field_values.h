/*
 * Connects the platform's dialog records to the generic dialog-field routines. Each wrapper builds
 * a DialogFieldControls over the record and forwards to the FieldControls overload of the same
 * name, so all parsing and formatting happens there. The adapter holds only a reference, and each
 * wrapper makes a fresh one for its call and keeps nothing.
 */
#pragma once
// The dialog-field routines on the dialog layer's records, and FLAG.
//
//   auto& page = platform::dialog_records().param_page;
//   dlgsetivalue(page, 1008, nspec);
//   if (!dlggetreal(page, 1009, background)) ...

#include "common/dialog_fields.h"
#include "platform/dialog.h"

namespace vantrel {

// A dialog record's controls as texts by id (the control's principal text).
class DialogFieldControls final : public FieldControls {
public:
    // The record must outlive the adapter; every wrapper here keeps it a local, so that holds.
    explicit DialogFieldControls(platform::DialogRecord& dialog) : dialog_(dialog) {}
    // The adapter passes its three calls straight to the record, so an unknown id gives whatever
    // the record answers.
    std::optional<std::string> get_text(int id) const override { return dialog_.get_text(id); }
    bool set_text(int id, std::string_view text) override { return dialog_.set_text(id, text); }
    std::uint64_t text_changes(int id) const override { return dialog_.text_changes(id); }

private:
    platform::DialogRecord& dialog_;
};

// This setter returns nothing; every other wrapper passes on the bool of the routine it forwards
// to.
inline void dlgsetivalue(platform::DialogRecord& dialog, int id, std::int32_t value)
{
    DialogFieldControls fields(dialog);
    dlgsetivalue(fields, id, value);
}
inline bool dlggetivalue(platform::DialogRecord& dialog, int id, std::int32_t& value)
{
    DialogFieldControls fields(dialog);
    return dlggetivalue(fields, id, value);
}
inline bool dlgsetreal(platform::DialogRecord& dialog, int id, std::string_view layout, float value)
{
    DialogFieldControls fields(dialog);
    return dlgsetreal(fields, id, layout, value);
}
inline bool dlgsetreal8(platform::DialogRecord& dialog, int id, std::string_view layout, double value)
{
    DialogFieldControls fields(dialog);
    return dlgsetreal8(fields, id, layout, value);
}
inline bool dlggetreal(platform::DialogRecord& dialog, int id, float& value)
{
    DialogFieldControls fields(dialog);
    return dlggetreal(fields, id, value);
}
inline bool read_field_real(platform::DialogRecord& dialog, int id, float& value)
{
    DialogFieldControls fields(dialog);
    return read_field_real(fields, id, value);
}
inline bool dlggetreal8(platform::DialogRecord& dialog, int id, double& value)
{
    DialogFieldControls fields(dialog);
    return dlggetreal8(fields, id, value);
}
inline bool dlggetreal_corr(platform::DialogRecord& dialog, int id, float& value, std::string_view layout,
                            float restore)
{
    DialogFieldControls fields(dialog);
    return dlggetreal_corr(fields, id, value, layout, restore);
}
inline bool dlggetreal8_corr(platform::DialogRecord& dialog, int id, double& value, std::string_view layout,
                             double restore)
{
    DialogFieldControls fields(dialog);
    return dlggetreal8_corr(fields, id, value, layout, restore);
}

// This overload takes a double and a ShownValues, unlike the float dlgsetreal above; it is chosen
// whenever shown is passed.
inline bool dlgsetreal(platform::DialogRecord& dialog, ShownValues& shown, int id, std::string_view layout,
                       double value)
{
    DialogFieldControls fields(dialog);
    return dlgsetreal(fields, shown, id, layout, value);
}
inline bool dlgsetreal8(platform::DialogRecord& dialog, ShownValues& shown, int id, std::string_view layout,
                        double value)
{
    DialogFieldControls fields(dialog);
    return dlgsetreal8(fields, shown, id, layout, value);
}
// Only the adapter's const get_text and text_changes are needed to read the shown value.
inline std::optional<double> shown_value(platform::DialogRecord& dialog, const ShownValues& shown, int id)
{
    const DialogFieldControls fields(dialog);
    return shown_value(fields, shown, id);
}

// FLAG: the check state of a control of the main dialog; false when it cannot be read.
bool flag(int id);

} // namespace vantrel
