#pragma once
// The channel counts of the records the generator writes.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vantrel {

// One channel's count within one spectrum, 32 bits wide as the spectra of a run are kept. The
// lifetime events and the background events of a spectrum are each below 2^31, so no channel can
// reach 2^32: unsigned, the count cannot overflow.
using ChannelCount = std::uint32_t;

// A channel or outlier count as the 32-bit value the records hold. A count beyond it (only
// possible near 2^31 events in one channel) is written as the largest one.
inline std::int32_t record_count(ChannelCount count)
{
    return static_cast<std::int32_t>(
        std::min<ChannelCount>(count, static_cast<ChannelCount>(std::numeric_limits<std::int32_t>::max())));
}

} // namespace vantrel
