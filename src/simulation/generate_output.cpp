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

int write_spectrum_counts(int unit, std::span<const ChannelCount> counts)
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
        if (const int ios = write_unit(unit, "(10I8)", values); ios != 0)
            return ios;
    }
    return write_unit(unit, "()", std::span<const OutValue>());
}

} // namespace vantrel
