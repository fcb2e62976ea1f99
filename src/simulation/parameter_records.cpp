#include "simulation/parameter_records.h"

#include <algorithm>

#include "common/file_units.h"

namespace vantrel::parameter_reading {
namespace {

constexpr char ctrl_z = '\x1A';
constexpr char form_feed = '\f';
constexpr char nul = '\0';
constexpr char del = '\x7F';

bool is_control_byte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r') || c == del;
}

bool is_padding(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return c == ctrl_z || c == form_feed || c == nul; });
}

} // namespace

int ParameterRecords::next_record(std::string& record)
{
    const int status = read_record(unit_, record);
    if (status != ios_ok)
        return status;
    const auto control = std::find_if(record.begin(), record.end(), is_control_byte);
    if (control != record.end()) {
        const auto at = static_cast<std::size_t>(control - record.begin());
        if (!is_padding(std::string_view(record).substr(at)) || !rest_is_padding()) {
            binary_ = true;
            return file_units().ios = ios_not_text;
        }
        // The unit now stands at the end of the file, so the next read meets it.
        record.resize(at);
        if (record.empty())
            return file_units().ios = ios_end_of_file;
    }
    last_ = record;
    return file_units().ios = ios_ok;
}

bool ParameterRecords::rest_is_padding()
{
    std::string record;
    int status = ios_ok;
    while ((status = read_record(unit_, record)) == ios_ok) {
        if (!is_padding(record))
            return false;
    }
    return status == ios_end_of_file;
}

} // namespace vantrel::parameter_reading
