#pragma once
// Layout detection: from the characters of one line that is expected to hold numbers, the record
// layouts with which such lines can be read. Purely textual: it measures field widths and never
// converts a number.
//
// Number characters are "0123456789.-"; the blank separates fields, and the comma and the TAB
// separate them too but make the line free-form. A field is a run of separators followed by a
// run of number characters, so every field's width counts the blanks before it (the first
// field's the line's leading blanks). Any other character makes the line a non-number line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

inline constexpr std::string_view layout_not_numbers = "?";
inline constexpr std::string_view layout_free_form = "*";

struct LineFormat {
    // "?" (not a line of numbers, irregular widths, or a last field of 100 columns or more),
    // "*" (free-form) or a layout such as "(10f8.0)" or "(f10.0,9f8.0)".
    std::string real_layout{layout_not_numbers};
    // The integer layout the line decides ("(10i8)", "*", "?"), or nothing where the line decides
    // none: the caller's integer layout then keeps the value it had.
    std::optional<std::string> integer_layout;
    int value_count = 0;              // fields found; 0 for a non-number line
    bool has_decimal_point = false;   // a point was met before the scan ended
    // The widths of the fields in line order, after counts that touch the field before them
    // have been separated (see detect_format).
    std::vector<int> field_widths;
};

// Examines the line up to its last non-blank character.
//
// A count that fills its whole field touches the field before it (a count of 10^7 in a field of
// eight columns), and the two read as one field twice as wide. A field whose width is k times
// the common width (that of the narrowest field after the first) and whose number characters
// reach into every one of its k parts, which only touching counts give, counts as k fields of
// the common width. A field that is merely wider keeps its width: a wider first field gives its
// own layout item, a wider later field makes the widths irregular.
//
// A line that shows a single field cannot tell its common width itself: every count after the
// first touches the one before it. The caller may then give the common width that such a line's
// counts have (0: none known, the field is one number); the field is separated as above.
LineFormat detect_format(std::string_view line, int common_width_hint = 0);

// Applies the integer layout the line decided, if any, to the caller's running integer layout.
inline void take_integer_layout(const LineFormat& format, std::string& integer_layout)
{
    if (format.integer_layout)
        integer_layout = *format.integer_layout;
}

} // namespace vantrel
