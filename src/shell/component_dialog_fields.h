#pragma once
// What the two component dialogs share: their single-precision limits, reading and enabling
// columns of fields.

#include "common/qt/dialog_field_values.h"
#include "platform/dialog.h"

#include <cmath>
#include <initializer_list>

namespace vantrel::shell::component_fields {

inline constexpr float upper_limit = 9999.9f;          // 9999.900390625
inline constexpr float intensity_limit = 9999.0f;
inline constexpr float lower_intensity_limit = -9999.99f;
inline constexpr double sum_tolerance = static_cast<double>(1.0e-5f);

inline int up_down_count(const platform::DialogRecord& dialog, int up_down)
{
    return dialog.get_integer(up_down).value_or(0);
}

inline void enable(platform::DialogRecord& dialog, std::initializer_list<int> ids, bool enabled)
{
    for (int id : ids)
        dialog.set_logical(id, enabled, platform::Select::enabled);
}

// The sum of single-precision values added in double precision.
template <typename Values>
double sum_of(const Values& values, int count)
{
    double sum = 0.0;
    for (int i = 0; i < count && i < static_cast<int>(values.size()); ++i)
        sum += values[i];
    return sum;
}

inline bool misses_100(double sum)
{
    return std::abs(sum - 100.0) > sum_tolerance;
}

// A field the dialog wrote and the user has not typed into gives the value it was written from:
// a value the dialog did not change keeps its precision.
inline bool untouched(platform::DialogRecord& dialog, const ShownValues& shown, int id, float& value)
{
    const std::optional<double> behind = shown_value(dialog, shown, id);
    if (behind)
        value = static_cast<float>(*behind);
    return behind.has_value();
}

// A field read at OK or when left: untouched, its value; else its text, and one that does not
// read gets the restore value back, with the field routine's warning.
inline bool read_or_restore(platform::DialogRecord& dialog, ShownValues& shown, int id, float& value,
                            std::string_view layout, double restore)
{
    if (untouched(dialog, shown, id, value) || dlggetreal_corr(dialog, id, value, layout, static_cast<float>(restore)))
        return true;
    // The field shows the restore value again, and that value is behind it.
    shown.remember(id, dialog.text_changes(id), restore);
    return false;
}

// A field read without a word: untouched, its value; else its text when it reads.
inline void read_quietly(platform::DialogRecord& dialog, const ShownValues& shown, int id, float& value)
{
    if (!untouched(dialog, shown, id, value))
        read_field_real(dialog, id, value);
}

} // namespace vantrel::shell::component_fields
