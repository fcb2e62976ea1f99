// Layout detection of one line, with and without the width of a neighbouring line.

#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "simulation/detect_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vantrel;
    const fuzz::Split input = fuzz::take_options(data, size, 1);
    // Each line is detected twice: with no neighbour width (0), and with a width from the option
    // byte between 0 and 23; an option of 50 gives 50 % 24 = 2.
    for (const int hint : {0, static_cast<int>(input.options % 24)}) {
        const LineFormat format = detect_format(input.rest, hint);
        fuzz::require(format.value_count >= 0, "a value count is never negative");
        fuzz::require(!format.real_layout.empty(), "a real layout is always set");
        // Apart from the two markers, a real layout is only required to start with an opening
        // parenthesis; its closing one is not checked.
        fuzz::require(format.real_layout == layout_not_numbers || format.real_layout == layout_free_form ||
                          format.real_layout.front() == '(',
                      "a real layout is \"?\", \"*\" or a layout in parentheses");
    }
    return 0;
}
