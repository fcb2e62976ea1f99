#include "simulation/load_vantrel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/split_path.h"
#include "common/status_bar.h"
#include "simulation/channel_bound.h"
#include "simulation/current_dataset.h"
#include "simulation/dataset_table.h"
#include "simulation/load_vantrel_steps.h"
#include "simulation/parameter_file_format.h"
#include "simulation/run_files.h"

namespace vantrel {

namespace parameter_reading {

int read_line(ParameterRecords& records, std::string& line)
{
    std::string record;
    const int status = records.next_record(record);
    if (status == 0)
        line = padded(record, parameter_line_length);
    return status;
}

bool fits_single_precision(double value)
{
    // Compared before any narrowing: a double beyond the float range has no float value.
    return std::isfinite(value) && std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool count_in_range(std::int32_t count, int limit)
{
    return count >= min_count && count <= limit;
}

} // namespace parameter_reading

namespace {

using namespace parameter_reading;

// The intensities of a group are meant to add up to 100 %; a distance above the single-precision
// 0.00001 is reported.
constexpr double sum_tolerance = static_cast<double>(1.0E-5F);

template <std::size_t N>
bool sums_to_100(const std::array<float, N>& values, std::int32_t count)
{
    double sum = 0.0;
    const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(N)));
    for (std::size_t i = 0; i < n; ++i)
        sum += static_cast<double>(values[i]);
    return std::abs(sum - 100.0) <= sum_tolerance;
}

void check_intensity_sums()
{
    const DatasetTable& table = dataset_table();
    const int count = std::clamp<std::int32_t>(table.ndatasets, 0, max_datasets);
    for (int k = 0; k < count; ++k) {
        const auto row = static_cast<std::size_t>(k);
        if (!sums_to_100(table.omega_t[row], table.ngauss_t[row]))
            warn("Sum of gaussian components not 100%");
        if (!sums_to_100(table.rint_t[row], table.nlife_t[row]))
            warn("Intensity sum not 100%");
    }
}

void show_loaded(std::string_view name, ParameterView& view)
{
    PathParts& parts = path_parts();
    split_path_as_given(name, parts);
    std::string spectrum_file(trimmed(parts.path_drive));
    spectrum_file += trimmed(parts.path_dir);
    spectrum_file += trimmed(parts.path_name);
    spectrum_file += ".dat";
    assign_fixed(run_files().spectrum_file, spectrum_file);
    view.show_spectrum_file(run_files().spectrum_file);

    set_status_text(status_part::state, "Ready for Simulation");
    std::string data = "Simulation Parameters [";
    data += trimmed(parts.path_name);
    data += trimmed(parts.path_ext);
    data += "] loaded";
    set_status_text(status_part::data, data);
}

LoadOutcome refuse(std::string_view name)
{
    close_unit(unit::read_files);
    warn("The file " + std::string(trimmed(name)) + " is not a simulation parameter file");
    return LoadOutcome::not_parameters;
}

LoadOutcome fail(const Result& result, const ParameterRecords& records, std::string_view name)
{
    // Whatever the reading made of them, bytes that are no text make the file no parameter file.
    if (result.ending == Ending::not_parameters || records.met_binary())
        return refuse(name);
    if (result.ending == Ending::incomplete) {
        warn("Simulation parameterfile incomplete");
    } else {
        // Without a line of its own, the record read last, exactly as it stands in the file, tag
        // and comment included.
        const std::string line = result.line ? *result.line : records.last_record();
        std::string text = result.ending == Ending::too_many_channels
                               ? std::string(channel_bound_text) + ", reading line:"
                               : std::string("Syntax error reading line:");
        text += '\r';
        text += trimmed(line);
        warn(text);
    }
    close_unit(unit::read_files);
    return LoadOutcome::failed;
}

} // namespace

bool load_vantrel(std::string_view name, ParameterView& view)
{
    return read_parameter_file(name, view) == LoadOutcome::loaded;
}

LoadOutcome read_parameter_file(std::string_view name, ParameterView& view)
{
    view.disable_handoff_group();
    if (name.empty() || name.front() == ' ')
        return LoadOutcome::loaded;

    CurrentDataset& dataset = current_dataset();
    DatasetTable& table = dataset_table();
    dataset.fwhm.fill(0.0);
    dataset.omega.fill(0.0);
    dataset.shift.fill(0.0);
    dataset.sigma.fill(0.0);
    dataset.lognormal = false;
    table.nchan_all = 0;

    if (const int opened = open_unit(unit::read_files, name, {OpenStatus::old, true}); opened != 0) {
        close_unit(unit::read_files);
        std::string text = "Can't open the file: ";
        text += trimmed(name);
        // A pipe or device in its place is no parameter file at all: this one message names it.
        if (opened == ios_error::not_regular) {
            text += '\r';
            text += ios_reason(opened);
            warn(text);
            return LoadOutcome::not_parameters;
        }
        warn(text);
        return LoadOutcome::failed;
    }
    table.idataset = 1;
    dataset.autonr = false;
    table.ndatasets = 1;

    ParameterRecords records(unit::read_files);
    std::string header;
    if (records.next_record(header) != 0)
        return fail(incomplete(), records, name);
    assign_fixed(dataset.title, title_from_header(header));

    // Record 2 decides the layout: a channel count in its first ten columns means the older
    // layout; a tag in front of the number makes that read fail.
    std::string line;
    if (read_line(records, line) != 0)
        return fail(incomplete(), records, name);
    cut_comment(line);
    std::int32_t channels = dataset.nchan;
    const bool legacy = read_text(line, "(I10)", {channels}) == 0;
    if (legacy) {
        if (channels > max_channels)
            return fail(too_many_channels(), records, name);
        dataset.nchan = channels;
    }

    const Result result = legacy ? read_legacy_layout(view, records) : read_tagged_layout(view, records, line);
    if (result.ending != Ending::complete || records.met_binary())
        return fail(result, records, name);

    close_unit(unit::read_files);
    check_intensity_sums();
    show_loaded(name, view);
    return LoadOutcome::loaded;
}

} // namespace vantrel
