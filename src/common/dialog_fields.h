#pragma once
// Numbers in dialog fields: an integer or a real as the text of a control, and the text of a
// control read back as a number, every number through the record layouts. A field whose text
// does not read makes the routine return false; the real routines also warn, quoting what the
// user typed, so the caller only decides whether the dialog stays open.
//
//   dlgsetivalue(fields, 1008, 12);                     // "12"
//   dlgsetreal(fields, 1207, "(f10.1)", 1.5f);          // "1.5"
//   if (!dlggetreal(fields, 1009, background)) ...      // warned already

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// A dialog's controls as the field routines see them: texts by control id.
class FieldControls {
public:
    virtual ~FieldControls() = default;
    // The control's text; nothing when the control cannot be read.
    virtual std::optional<std::string> get_text(int id) const = 0;
    virtual bool set_text(int id, std::string_view text) = 0;
    // How often the control's text has changed, by code or by the user, even back to the same
    // text.
    virtual std::uint64_t text_changes(int id) const = 0;
};

// The seed field's text for a seed drawn from the clock: the integer -1.
inline constexpr std::string_view true_random_text = "True random";

// DLGSETIVALUE: the integer's digits, with a minus sign when negative, no blanks.
void dlgsetivalue(FieldControls& fields, int id, std::int32_t value);
// DLGGETIVALUE: "True random" reads -1, an all-blank text 0, else the text's integer (blanks
// ignored, a comma ends the number). A text that is not an integer gives 0, shows "0" in the
// field and returns false, so the caller's syntax message appears. An unreadable control
// returns false and keeps the value.
bool dlggetivalue(FieldControls& fields, int id, std::int32_t& value);

// DLGSETREAL / DLGSETREAL8: the value written with the layout (such as "(f10.3)"), without
// leading and trailing blanks; a value too wide shows the layout's asterisks. False, with the
// field unchanged, when the layout cannot be applied within 20 characters.
bool dlgsetreal(FieldControls& fields, int id, std::string_view layout, float value);
bool dlgsetreal8(FieldControls& fields, int id, std::string_view layout, double value);

// DLGGETREAL / DLGGETREAL8: the first 20 characters of the text read as a real (12 reads 12.0,
// 2.5e1 reads 25.0, all blanks 0.0). A text that does not read, or holds a decimal comma, warns
// "Data syntax error reading: "<text>"", keeps the value and returns false.
bool dlggetreal(FieldControls& fields, int id, float& value);
bool dlggetreal8(FieldControls& fields, int id, double& value);
// As dlggetreal, without the warning: for a caller that reports the field in its own words.
bool read_field_real(FieldControls& fields, int id, float& value);

// DLGGETREAL_CORR / DLGGETREAL8_CORR: as dlggetreal, and on bad text the field shows the
// restore value written with the layout before the warning.
bool dlggetreal_corr(FieldControls& fields, int id, float& value, std::string_view layout, float restore);
bool dlggetreal8_corr(FieldControls& fields, int id, double& value, std::string_view layout, double restore);

// What a dialog wrote into its fields from values: the value per field, with the field's count
// of text changes after the write. A field shows a value rounded to its layout, but until its
// text changes again, the value behind it is the value it was written from, at full precision.
// Any edit forgets it, even one that gives the field back the text written: what the user typed
// is what counts.
class ShownValues {
public:
    void remember(int id, std::uint64_t text_changes, double value);
    // The value written into the field, while its text has not changed since.
    std::optional<double> value_behind(int id, std::uint64_t text_changes) const;
    void clear() { shown_.clear(); }

private:
    struct Shown {
        std::uint64_t text_changes;
        double value;
    };
    std::map<int, Shown> shown_;
};

// As dlgsetreal (the value narrowed to single precision for the text) and dlgsetreal8, with the
// field remembered as showing the value.
bool dlgsetreal(FieldControls& fields, ShownValues& shown, int id, std::string_view layout, double value);
bool dlgsetreal8(FieldControls& fields, ShownValues& shown, int id, std::string_view layout, double value);
// The value behind a field that still shows what was written into it; nothing once the user has
// edited it in any way (or code has written into it since), when its text is what counts.
std::optional<double> shown_value(const FieldControls& fields, const ShownValues& shown, int id);

} // namespace vantrel
