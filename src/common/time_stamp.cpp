/*
 * Builds the 21-character stamp by writing two-digit fields from the clock in use, and a month
 * name, into a blank template.
 */
#include "common/time_stamp.h"

#include <array>
#include <string_view>

#include "common/clock.h"
#include "common/record_layout.h"

namespace vantrel {

namespace {

constexpr std::array<std::string_view, 12> month_names{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Writes the value in layout (I2.2) into columns column, column + 1 (counted from 1).
void put_two_digits(std::string& text, std::size_t column, int value)
{
    std::string field(2, ' ');
    write_text(field, "(I2.2)", {static_cast<std::int32_t>(value)});
    text.replace(column - 1, 2, field);
}

} // namespace

std::string timdat()
{
    const LocalTime now = clock().now();
    // Each separator sits at a fixed place. The columns given to put_two_digits count from 1, so
    // column 4 replaces indices 3 and 4.
    std::string text = "  :  :  .     -   -  ";
    put_two_digits(text, 1, now.hour);
    put_two_digits(text, 4, now.minute);
    put_two_digits(text, 7, now.second);
    // Hundredths: 257 milliseconds give 25.
    put_two_digits(text, 10, now.millisecond / 10);
    put_two_digits(text, 13, now.day);
    // A month outside 1 to 12 leaves its three places blank instead of indexing past the table.
    if (now.month >= 1 && now.month <= 12)
        text.replace(15, 3, month_names[static_cast<std::size_t>(now.month - 1)]);
    put_two_digits(text, 20, now.year % 100);
    return text;
}

} // namespace vantrel
