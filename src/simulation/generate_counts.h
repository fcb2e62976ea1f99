#pragma once
// The channel counts of the records the generator writes.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vantrel {

// A channel or outlier count as the 32-bit value the records hold. A count beyond it (only
// possible near 2^31 events) is written as the largest one, which every count field of the
// spectrum file shows as asterisks anyway.
inline std::int32_t record_count(std::int64_t count)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

} // namespace vantrel
