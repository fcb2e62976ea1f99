#pragma once
// The record formatter: layouts such as "(10I8)" or "(T2,'Fwhm(ns):',(T27,8F10.5))", and the
// free-form layout "*". Every number that enters or leaves a file or a dialog field passes here;
// nothing here depends on the C or the user's locale.

#include <span>
#include <string>
#include <string_view>

#include "common/record_stream.h"
#include "common/record_values.h"

namespace vantrel {

inline constexpr std::string_view free_form = "*";

// What becomes of a number (I, F, ES, G) too wide for its field. The layout rules fill the field
// with asterisks. A file that another program reads takes the number whole instead: the field
// grows to the fewest columns that hold it, behind one blank where it would touch the character
// before it. A number that fits is written as the layout says either way.
enum class Overflow { asterisks, widen };

// Writes the values through the layout as one or more records. Returns the IOS word:
// 0, or > 0 when the layout cannot be interpreted or the sink fails.
int write_layout(RecordSink& sink, std::string_view layout, std::span<const OutValue> values,
                 Overflow overflow = Overflow::asterisks);

// Reads the variables through the layout from the next record(s). Returns 0, -1 at end of file,
// or > 0 on a bad value or a layout that cannot be interpreted; a variable whose field fails
// keeps its old value.
int read_layout(RecordSource& source, std::string_view layout, std::span<const InRef> targets);

// A text value as a record: a write fills the text from the left and blank-pads it to its
// current size(); a read sees exactly the text's characters (blanks past its end).
int write_text(std::string& text, std::string_view layout, std::span<const OutValue> values,
               Overflow overflow = Overflow::asterisks);
int read_text(std::string_view text, std::string_view layout, std::span<const InRef> targets);

// Convenience forms for a braced list of values.
inline int write_text(std::string& text, std::string_view layout, std::initializer_list<OutValue> values,
                      Overflow overflow = Overflow::asterisks)
{
    return write_text(text, layout, std::span<const OutValue>(values.begin(), values.size()), overflow);
}
inline int read_text(std::string_view text, std::string_view layout, std::initializer_list<InRef> targets)
{
    return read_text(text, layout, std::span<const InRef>(targets.begin(), targets.size()));
}

} // namespace vantrel
