/*
 * Reads parameter-file records with the parameter_lines keeping and judges each one: a record
 * holding a control byte sets the binary flag and the not-text status; any other becomes the last
 * record.
 */
#include "simulation/parameter_records.h"

#include <algorithm>

#include "common/file_units.h"
#include "simulation/parameter_file_format.h"

namespace vantrel::parameter_reading {
namespace {

constexpr char del = '\x7F';

bool is_control_byte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // TAB and CR pass, so a record may hold tabs or stray CRs as text.
    return (byte < 0x20 && c != '\t' && c != '\r') || c == del;
}

constexpr RecordKeeping parameter_lines{
    .kept = parameter_line_length, .carriage_return_runs = true, .padding_ends_file = true};

} // namespace

int ParameterRecords::next_record(std::string& record)
{
    const int status = read_record(unit_, record, parameter_lines);
    if (status != ios_ok)
        return status;
    if (std::any_of(record.begin(), record.end(), is_control_byte)) {
        binary_ = true;
        return file_units().ios = ios_not_text;
    }
    last_ = record;
    return file_units().ios = ios_ok;
}

} // namespace vantrel::parameter_reading
