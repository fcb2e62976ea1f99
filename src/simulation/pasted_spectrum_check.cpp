#include "simulation/pasted_spectrum_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/record_layout.h"
#include "common/staged_files.h"
#include "simulation/channel_bound.h"
#include "simulation/detect_format.h"

namespace vantrel {
namespace {

constexpr std::size_t probe_line_length = 200;  // of lines 2 and 3, examined for several columns
constexpr std::size_t data_line_length = 20;    // of each count line
constexpr std::string_view default_title = "Spectrum pasted from clipboard";
constexpr float no_positive_value = 1e20f;
constexpr float small_values_limit = 2.0f;
constexpr float all_zero_step = 0.99f;

// Closes the unit when the check leaves, whichever way.
class UnitGuard {
public:
    explicit UnitGuard(int unit) : unit_(unit) {}
    ~UnitGuard() { close_unit(unit_); }
    UnitGuard(const UnitGuard&) = delete;
    UnitGuard& operator=(const UnitGuard&) = delete;

private:
    int unit_;
};

// Pasted text may begin a line with TABs and end it with NULs; both count as blanks.
std::string with_paste_blanks(std::string line)
{
    for (std::size_t i = 0; i < line.size() && line[i] == '\t'; ++i)
        line[i] = ' ';
    for (std::size_t i = line.size(); i > 0 && (line[i - 1] == '\0' || line[i - 1] == ' '); --i)
        line[i - 1] = ' ';
    return line;
}

// The first comma of a count line is its decimal comma.
bool replace_decimal_comma(std::string& line)
{
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos)
        return false;
    line[comma] = '.';
    return true;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Lines 2 and 3 as the count lines are read, so that a single column of counts with decimal
// commas does not look like two columns. Only a comma between two digits ("1,5") is taken for a
// decimal comma there: one beside a blank ("1, 523") separates two columns.
std::string probe_line(std::string_view line)
{
    std::string probe(line.substr(0, std::min(line.size(), probe_line_length)));
    const std::size_t comma = probe.find(',');
    if (comma != std::string::npos && comma > 0 && comma + 1 < probe.size() && is_digit(probe[comma - 1]) &&
        is_digit(probe[comma + 1]))
        probe[comma] = '.';
    return with_paste_blanks(probe);
}

// Rounded to the nearest whole count, halves away from zero, within the 32-bit range.
std::int32_t rounded_count(float value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(static_cast<double>(value));
    const double high = std::numeric_limits<std::int32_t>::max();
    const double low = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(rounded, low, high));
}

std::string rescale_question(float smallest)
{
    std::string step(8, ' ');
    write_text(step, "(F8.5)", {smallest});
    return "All values are small (< 2.0) shall I rescale using then smallest step " + std::string(trimmed_both(step)) +
           " as a single count?";
}

struct PastedCounts {
    std::vector<float> values;
    bool decimal = false;
    bool changed = false;
    float smallest = no_positive_value;   // smallest positive value
    float largest = 0.0f;
};

// Reads the count lines after the title; false after a failure message.
bool read_counts(int unit, PastedCounts& counts)
{
    std::string record;
    bool positive_seen = false;
    while (read_record(unit, record) == ios_ok) {
        std::string line = padded(record, data_line_length);
        if (line.find(';') != std::string::npos) {
            warn("You seem to be pasting more than one coloumn - retry with a single");
            return false;
        }
        if (replace_decimal_comma(line))
            counts.changed = true;
        line = with_paste_blanks(line);
        if (line.find('.') != std::string::npos)
            counts.decimal = true;
        float value = 0.0f;
        if (is_blank(line)) {
            if (positive_seen)
                break;
            counts.changed = true;
        } else if (read_text(line, "(F18.0)", {value}) != ios_ok) {
            if (line.find('\0') != std::string::npos)
                break;
            warn("The pasted data contains non-numbers: \"" + std::string(trimmed_both(line)) + "\"");
            return false;
        }
        if (value > 0.0f) {
            positive_seen = true;
            counts.smallest = std::min(counts.smallest, value);
        }
        counts.largest = std::max(counts.largest, value);
        if (counts.values.size() >= static_cast<std::size_t>(max_channels)) {
            warn(channel_bound_text);
            return false;
        }
        counts.values.push_back(value);
    }
    return true;
}

// Writes the title and the whole counts into a temporary file that takes the file's place.
bool rewrite(const std::string& path, std::string_view title, const PastedCounts& counts, float scale,
             std::int32_t channels)
{
    StagedFiles file;
    int status = file.open(unit::write_files, path, false);
    if (status == ios_ok)
        status = write_record(unit::write_files, trimmed(title));
    for (std::size_t i = 0; i < counts.values.size() && status == ios_ok; ++i)
        status = write_unit(unit::write_files, "(I0)", {rounded_count(counts.values[i] * scale)});
    for (auto i = static_cast<std::int32_t>(counts.values.size()); i < channels && status == ios_ok; ++i)
        status = write_unit(unit::write_files, "(I0)", {std::int32_t{0}});
    if (status == ios_ok)
        status = file.commit();
    if (status != ios_ok) {
        file.discard();
        warn("Error rewriting the pasted spectrum in " + path + "\r" + ios_reason(status));
        return false;
    }
    return true;
}

} // namespace

bool check_pasted_spectra(std::string_view file_name, std::int32_t channels)
{
    // The list's count pads the file with that many zeros.
    if (channels > max_channels) {
        warn(channel_bound_text);
        return false;
    }
    const std::string path(trimmed(file_name));
    if (const int opened = open_unit(unit::read_files, path, OpenMode{.status = OpenStatus::old, .read_only = true});
        opened != ios_ok) {
        warn("Error opening the newly pasted spectrum in " + path + "\r" + ios_reason(opened));
        return false;
    }
    UnitGuard guard(unit::read_files);

    std::string title;
    std::string line2;
    std::string line3;
    int status = read_record(unit::read_files, title);
    if (status == ios_ok)
        status = read_record(unit::read_files, line2);
    if (status == ios_ok)
        status = read_record(unit::read_files, line3);
    const LineFormat format2 = detect_format(probe_line(line2));
    const LineFormat format3 = detect_format(probe_line(line3));
    if (status == ios_ok && format3.value_count > 1) {
        if (format2.real_layout == layout_free_form)
            return ask_yn("You seem to be pasting more than one coloumn\rAccept as a multicoloumn spectrum (Yes) or "
                          "Retry with a single (No)");
        return true;
    }
    if (status != ios_ok || format3.value_count == 0) {
        warn("The Clipboard contains no spectrum");
        return false;
    }

    rewind_unit(unit::read_files);
    read_record(unit::read_files, title);
    PastedCounts counts;
    if (!read_counts(unit::read_files, counts))
        return false;

    if (channels > 0 && static_cast<std::int64_t>(counts.values.size()) != channels) {
        counts.changed = true;
        if (static_cast<std::int64_t>(counts.values.size()) < channels) {
            warn("The pasted spectrum is padded with 0-es to fit the number of channels in the list");
        } else {
            warn("Reduce number of pasted channels");
            counts.values.resize(static_cast<std::size_t>(channels));
        }
    }

    float scale = 1.0f;
    if (counts.largest <= small_values_limit) {
        if (counts.smallest >= all_zero_step) {
            warn("The spectrum contains all zeroes");
        } else if (ask_yn(rescale_question(counts.smallest))) {
            scale = 1.0f / counts.smallest;
            counts.changed = true;
        }
    }

    if (!counts.changed && !counts.decimal)
        return true;
    close_unit(unit::read_files);
    return rewrite(path, is_blank(title) ? default_title : std::string_view(title), counts, scale, channels);
}

} // namespace vantrel
