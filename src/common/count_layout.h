#pragma once
// A layout for columns of integer counts, wide enough for the largest count.

#include <string>

namespace vantrel {

// "(10iw)" with w = trunc(log10(largest) + 3), or 5 when the largest count is 0 or less;
// "(8iw)" when w is above 8. So 99999 gives (10i7), 150000 (10i8) and 2000000 (8i9).
std::string output_format(float largest);

} // namespace vantrel
