#pragma once
// The two layouts of the parameter-file reader and how a reading ends; shared by its parts only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "simulation/parameter_records.h"
#include "simulation/parameter_view.h"

namespace vantrel::parameter_reading {

enum class Ending {
    complete,       // read to the end of the file (or to the last dataset the table holds)
    syntax_error,   // a value that cannot be read
    incomplete,     // the file ends early, or a record cannot be read
    too_many_channels,  // a channel count beyond the bound of the whole program
    not_parameters, // the bytes are no parameter file at all
};

struct Result {
    Ending ending = Ending::complete;
    // The record to show with a syntax error; without it the record read last is shown.
    std::optional<std::string> line;
};

inline Result complete() { return {}; }
inline Result incomplete() { return {Ending::incomplete, std::nullopt}; }
inline Result syntax_error() { return {Ending::syntax_error, std::nullopt}; }
inline Result syntax_error_in(std::string line) { return {Ending::syntax_error, std::move(line)}; }
inline Result too_many_channels() { return {Ending::too_many_channels, std::nullopt}; }
inline Result not_parameters() { return {Ending::not_parameters, std::nullopt}; }

// The file is open on the reading unit, its records taken through `records`; record 2 has been
// read. The older layout: record 2 held the channel count, already read into the working dataset.
Result read_legacy_layout(ParameterView& view, ParameterRecords& records);
// The tagged layout: the first line to parse is record 2, its comment cut.
Result read_tagged_layout(ParameterView& view, ParameterRecords& records, std::string first_line);

// The next record, cut to the part of a line that is read.
int read_line(ParameterRecords& records, std::string& line);
// True when a value fits the single-precision column it is stored in.
bool fits_single_precision(double value);
// A count of Gaussians or lifetimes that the dataset arrays hold.
bool count_in_range(std::int32_t count, int limit);

} // namespace vantrel::parameter_reading
