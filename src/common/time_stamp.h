#pragma once
// The time stamp of the spectrum title lines and the report.

#include <cstddef>
#include <string>

namespace vantrel {

inline constexpr std::size_t time_stamp_length = 21;

// The local date and time of the clock in use as hh:mm:ss.cc dd-MON-yy (21 characters),
// such as 14:03:07.25 21-JUN-21; cc are hundredths (milliseconds / 10, truncated).
std::string timdat();

} // namespace vantrel
