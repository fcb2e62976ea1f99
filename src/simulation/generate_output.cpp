/*
 * Builds the pieces of one spectrum's entry in the spectrum file and writes its counts. The entry
 * is a fixed-width title line, then the channel counts in a layout chosen from the largest count,
 * then an empty record. spectrum_count_layout must see the same counts that write_spectrum_counts
 * then writes in its result.
 */
#include "simulation/generate_output.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/record_layout.h"
#include "simulation/generate_counts.h"

namespace vantrel {

std::string spectrum_title_line(std::int32_t number, std::string_view title, std::string_view stamp)
{
    // The (I5.5) number fills the first five columns and the sixth stays blank as the separator: 7
    // gives "00007 ".
    std::string line(6, ' ');
    write_text(line, "(I5.5)", {number});
    line += trimmed(title).substr(0, title_line_title_part);
    line += ' ';
    line += trimmed(stamp);
    line.resize(title_line_length, ' ');
    return line;
}

std::string spectrum_status_text(std::int32_t counter)
{
    std::string text(30, ' ');
    write_text(text, "(A,I0)", {"Spectrum #", counter});
    return text;
}

std::string spectrum_count_layout(std::span<const ChannelCount> counts)
{
    constexpr std::int32_t widest_that_fits = 99999999;
    // counts[0] and counts[nchan+1] hold the outliers below and above the range, so only the inner
    // entries are channels.
    const std::size_t nchan = counts.size() >= 2 ? counts.size() - 2 : 0;
    std::int32_t largest = 0;
    for (std::size_t channel = 1; channel <= nchan; ++channel)
        largest = std::max(largest, record_count(counts[channel]));
    if (largest <= widest_that_fits)
        return std::string(spectrum_data_format);
    std::string digits(12, ' ');
    write_text(digits, "(I0)", {largest});
    std::string layout(20, ' ');
    // One column wider than the digits: a largest count of 123456789 has nine digits and gives
    // "(10i10)".
    write_text(layout, "(A,I0,A)", {"(10i", static_cast<std::int32_t>(trimmed(digits).size()) + 1, ")"});
    return std::string(trimmed(layout));
}

int write_spectrum_counts(int unit, std::span<const ChannelCount> counts, std::string_view layout)
{
    // In slices of whole records, so that the values in flight stay small for any channel count.
    constexpr std::size_t slice = 1000;
    const std::size_t nchan = counts.size() >= 2 ? counts.size() - 2 : 0;
    std::vector<OutValue> values;
    values.reserve(std::min(slice, nchan));
    for (std::size_t first = 1; first <= nchan; first += slice) {
        const std::size_t last = std::min(nchan, first + slice - 1);
        values.clear();
        for (std::size_t channel = first; channel <= last; ++channel)
            values.emplace_back(record_count(counts[channel]));
        if (const int ios = write_unit(unit, layout, values); ios != 0)
            return ios;
    }
    // Written even when there are no channels, so every spectrum ends with its empty record.
    return write_unit(unit, "()", std::span<const OutValue>());
}

} // namespace vantrel
