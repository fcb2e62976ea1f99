#pragma once
// What the generator writes into the spectrum file: per spectrum a title line, the counts of
// channels 1 .. nchan ten to a record in (10I8), then an empty record.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "simulation/generate_counts.h"

namespace vantrel {

inline constexpr std::size_t title_line_length = 80;
inline constexpr std::size_t title_line_title_part = 58;

// The 80-character title line: the spectrum number in (I5.5) and a blank, the first 58
// characters of the title without its trailing blanks, a blank and the time stamp.
std::string spectrum_title_line(std::int32_t number, std::string_view title, std::string_view stamp);

// "Spectrum #" and the counter, blank-padded to 30 characters: the progress window's status line.
std::string spectrum_status_text(std::int32_t counter);

// The layout of the counts in the spectrum file, as the control files tell the fitting programs.
inline constexpr std::string_view spectrum_data_format = "(10i8)";

// The layout of one spectrum's counts[1 .. nchan] (of counts[0 .. nchan+1]): spectrum_data_format,
// unless a count needs more than its eight columns (10^8 events in one channel); then ten fields
// one column wider than the largest count, so that no count becomes asterisks.
std::string spectrum_count_layout(std::span<const ChannelCount> counts);

// Writes the channels counts[1 .. nchan] of counts[0 .. nchan+1] in the layout, then the empty
// record that ends a spectrum. Returns the IOS word of the first failing write.
int write_spectrum_counts(int unit, std::span<const ChannelCount> counts,
                          std::string_view layout = spectrum_data_format);

} // namespace vantrel
