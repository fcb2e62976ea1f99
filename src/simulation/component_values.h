#pragma once
// The components of a dataset as the values of one record.

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "common/record_values.h"

namespace vantrel {

// The first `count` entries of a component array (at most its size), as layout values.
template <std::size_t N>
std::vector<OutValue> first_values(const std::array<double, N>& values, int count)
{
    const auto n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(N)));
    return std::vector<OutValue>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
}

} // namespace vantrel
