/*
 * Builds an integer column layout for count listings, with a field width derived from the largest
 * count.
 */
#include "common/count_layout.h"

#include <cmath>
#include <cstdint>

#include "common/fixed_text.h"
#include "common/record_layout.h"

namespace vantrel {

std::string output_format(float largest)
{
    // For a largest count of 1, log10 gives 0, so the width is 3 and the layout "(10i3)".
    const std::int32_t width =
        largest <= 0.0f ? 5 : static_cast<std::int32_t>(std::log10(largest) + 3.0f);
    std::string field(2, ' ');
    write_text(field, "(I2)", {width});
    const std::string digits(trimmed_both(field));
    return (width > 8 ? "(8i" : "(10i") + digits + ")";
}

} // namespace vantrel
