#pragma once
// The one bound on the number of channels of a spectrum, for every reader, the parameter page and
// the generator. A real lifetime spectrometer has at most tens of thousands of channels; 2^20
// keeps a full run of 100 spectra and its read-back well under 1 GB, and keeps a hostile file of
// a few bytes from asking for gigabytes.

#include <cstdint>

namespace vantrel {

inline constexpr std::int32_t max_channels = 1 << 20;

// The message every place that refuses a channel count gives, so the user reads one rule.
inline constexpr const char* channel_bound_text = "The number of channels must be 1 to 1048576";

}  // namespace vantrel
