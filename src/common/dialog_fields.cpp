/*
 * Converts between numbers and dialog control texts through the record layouts' write_text and
 * read_text, using 20-character work fields. Setters write the value into a blank work field, trim
 * it and hand it to the control. Getters pad the control text, read it and, on failure, warn,
 * correct the field or keep the value. ShownValues pairs a field's full-precision value with the
 * control's change count at write time, so shown_value gives that value only while the count is
 * unchanged.
 */
#include "common/dialog_fields.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/record_layout.h"

namespace vantrel {
namespace {

// Width of the work field every value is written into, and the only part of a text that read_real
// looks at.
constexpr std::size_t work_length = 20;
// get_real pads to this longer width so the warning quotes more of what was typed, while the read
// still uses only the first 20 characters.
constexpr std::size_t long_work_length = 220;

void warn_syntax(std::string_view work)
{
    std::string message = "Data syntax error reading: \"";
    message += trimmed_both(work);
    message += '"';
    warn(message);
}

// The text a layout gives a value in a field; nothing when the layout cannot be applied.
template <typename Real>
std::optional<std::string> real_text(std::string_view layout, Real value)
{
    std::string work(work_length, ' ');
    // A nonzero status from write_text counts as the layout failing; the field is then left
    // untouched.
    if (write_text(work, layout, {value}) != 0)
        return std::nullopt;
    return std::string(trimmed_both(work));
}

template <typename Real>
bool set_real(FieldControls& fields, int id, std::string_view layout, Real value)
{
    const std::optional<std::string> text = real_text(layout, value);
    return text && fields.set_text(id, *text);
}

template <typename Real>
bool set_real_shown(FieldControls& fields, ShownValues& shown, int id, std::string_view layout, Real text_value,
                    double value)
{
    const std::optional<std::string> text = real_text(layout, text_value);
    if (!text || !fields.set_text(id, *text))
        return false;
    // Recorded after set_text, so the stored count already includes this write; any later change
    // makes it differ.
    shown.remember(id, fields.text_changes(id), value);
    return true;
}

// The first 20 characters read as a real; a comma makes the text bad, never ends the number.
template <typename Real>
bool read_real(std::string_view work, Real& value)
{
    const std::string_view field = work.substr(0, std::min(work.size(), work_length));
    // Checked before the read, so a decimal comma such as "1,5" is refused outright.
    if (field.find(',') != std::string_view::npos)
        return false;
    // The read goes into a copy, so a failed read leaves the caller's value untouched.
    Real read = value;
    if (read_text(field, "(F20.0)", {read}) != 0)
        return false;
    value = read;
    return true;
}

template <typename Real>
bool get_real(FieldControls& fields, int id, Real& value, bool warn_when_bad = true)
{
    const std::optional<std::string> text = fields.get_text(id);
    if (!text)
        return false;
    const std::string work = padded(*text, long_work_length);
    if (read_real(work, value))
        return true;
    if (warn_when_bad)
        warn_syntax(work);
    return false;
}

template <typename Real>
bool get_real_corr(FieldControls& fields, int id, Real& value, std::string_view layout, Real restore)
{
    const std::optional<std::string> text = fields.get_text(id);
    if (!text)
        return false;
    const std::string work = padded(*text, work_length);
    if (read_real(work, value))
        return true;
    // The field is corrected even if this write fails; the return is false either way.
    set_real(fields, id, layout, restore);
    warn_syntax(work);
    return false;
}

} // namespace

void dlgsetivalue(FieldControls& fields, int id, std::int32_t value)
{
    std::string work(work_length, ' ');
    write_text(work, "(I0)", {value});
    fields.set_text(id, trimmed_both(work));
}

bool dlggetivalue(FieldControls& fields, int id, std::int32_t& value)
{
    const std::optional<std::string> text = fields.get_text(id);
    if (!text)
        return false;
    const std::string work = padded(*text, work_length);
    // Both sides are padded, so trailing blanks after the phrase still match.
    if (work == padded(true_random_text, work_length)) {
        value = -1;
        return true;
    }
    std::int32_t read = value;
    if (read_text(work, "(I20)", {read}) == 0) {
        value = read;
        return true;
    }
    // A bad integer zeroes both the value and the field, unlike the real getters, which keep the
    // value.
    value = 0;
    dlgsetivalue(fields, id, 0);
    return false;
}

bool dlgsetreal(FieldControls& fields, int id, std::string_view layout, float value)
{
    return set_real(fields, id, layout, value);
}

bool dlgsetreal8(FieldControls& fields, int id, std::string_view layout, double value)
{
    return set_real(fields, id, layout, value);
}

void ShownValues::remember(int id, std::uint64_t text_changes, double value)
{
    // Replaces any earlier entry for the control, so only the latest write counts.
    shown_[id] = Shown{text_changes, value};
}

std::optional<double> ShownValues::value_behind(int id, std::uint64_t text_changes) const
{
    const auto found = shown_.find(id);
    // Any other count means the text changed since the write: remembered at 4, a count of 5 gives
    // nothing.
    if (found == shown_.end() || found->second.text_changes != text_changes)
        return std::nullopt;
    return found->second.value;
}

bool dlgsetreal(FieldControls& fields, ShownValues& shown, int id, std::string_view layout, double value)
{
    // The text is formed from the single-precision value, but the full double is what gets
    // remembered.
    return set_real_shown(fields, shown, id, layout, static_cast<float>(value), value);
}

bool dlgsetreal8(FieldControls& fields, ShownValues& shown, int id, std::string_view layout, double value)
{
    return set_real_shown(fields, shown, id, layout, value, value);
}

std::optional<double> shown_value(const FieldControls& fields, const ShownValues& shown, int id)
{
    // An unreadable control gives nothing rather than a possibly stale value.
    if (!fields.get_text(id))
        return std::nullopt;
    return shown.value_behind(id, fields.text_changes(id));
}

bool dlggetreal(FieldControls& fields, int id, float& value) { return get_real(fields, id, value); }

bool dlggetreal8(FieldControls& fields, int id, double& value) { return get_real(fields, id, value); }

bool read_field_real(FieldControls& fields, int id, float& value) { return get_real(fields, id, value, false); }

bool dlggetreal_corr(FieldControls& fields, int id, float& value, std::string_view layout, float restore)
{
    return get_real_corr(fields, id, value, layout, restore);
}

bool dlggetreal8_corr(FieldControls& fields, int id, double& value, std::string_view layout, double restore)
{
    return get_real_corr(fields, id, value, layout, restore);
}

} // namespace vantrel
