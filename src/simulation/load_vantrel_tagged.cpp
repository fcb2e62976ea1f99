// The tagged layout: blocks of tagged lines, one block per dataset, each inheriting from the one
// before it whatever it does not set.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/skipped_lines.h"
#include "simulation/channel_bound.h"
#include "simulation/current_dataset.h"
#include "simulation/dataset_table.h"
#include "simulation/load_vantrel_steps.h"
#include "simulation/parameter_file_format.h"

namespace vantrel::parameter_reading {

namespace {

// The first word of the text is an optional sign and digits.
bool is_integer_word(std::string_view text)
{
    std::string_view word = text.substr(0, text.find_first_of(" ,/"));
    if (!word.empty() && (word.front() == '+' || word.front() == '-'))
        word.remove_prefix(1);
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// A file taken as the tagged layout must show a known tag among its first lines to be taken as a
// parameter file at all; any other text would otherwise "load" as a set of defaults.
constexpr int lines_to_show_a_tag = 4;

class TaggedReader {
public:
    TaggedReader(ParameterView& view, ParameterRecords& records) : view_(view), records_(records) {}

    Result read(std::string line);
    // Lines skipped for an unknown tag, shown once for the file.
    void report_unknown_lines() const;

private:
    Result read_lines(std::string line);
    bool parse(std::string_view line);
    bool act(ParameterTag tag, std::string_view value);
    bool read_channel_count(std::string_view value);
    // A value whose table column is single precision must fit it; T0 has no column.
    bool read_real(std::string_view value, double& target, bool single_precision);
    bool read_count(std::string_view value, std::int32_t& count, int limit, std::optional<std::vector<float>>& work);
    template <std::size_t N>
    bool read_array(std::string_view value, std::optional<std::vector<float>>& work, std::array<double, N>& target);
    void end_block();

    ParameterView& view_;
    ParameterRecords& records_;
    CurrentDataset& dataset_ = current_dataset();
    DatasetTable& table_ = dataset_table();
    bool tag_seen_ = false;
    bool too_many_channels_ = false;
    int lines_parsed_ = 0;
    SkippedLines unknown_lines_;
    // Sized by the last count read in the file; an array line before any count has none.
    std::optional<std::vector<float>> gaussians_;
    std::optional<std::vector<float>> lifetimes_;
};

Result TaggedReader::read(std::string line)
{
    Result result = read_lines(std::move(line));
    if (!tag_seen_)
        return not_parameters();
    return result;
}

void TaggedReader::report_unknown_lines() const
{
    unknown_lines_.report("lines with an unknown TAG");
}

Result TaggedReader::read_lines(std::string line)
{
    for (;;) {
        if (!tag_seen_ && lines_parsed_ >= lines_to_show_a_tag)
            return not_parameters();
        ++lines_parsed_;
        if (!parse(line))
            return too_many_channels_ ? too_many_channels() : syntax_error();

        int status = read_line(records_, line);
        if (status == 0 && !trimmed(line).empty())
            continue;

        end_block();
        if (status > 0)
            return incomplete();
        if (status == ios_end_of_file)
            return complete();
        // Blank lines between blocks are skipped; the next other line starts the next block.
        do {
            status = read_line(records_, line);
        } while (status == 0 && trimmed(line).empty());
        if (status > 0)
            return incomplete();
        if (status == ios_end_of_file)
            return complete();
        if (table_.ndatasets >= max_datasets) {
            warn("More than 100 datasets in the file - only the first 100 are read");
            return complete();
        }
        ++table_.ndatasets;
    }
}

bool TaggedReader::parse(std::string_view line)
{
    const SplitLine split = split_tagged_line(line);
    const std::optional<ParameterTag> tag = find_tag(split.tag_field);
    if (!tag) {
        unknown_lines_.add("Unknown TAG: " + std::string(split.tag_field) + " line skipped", line);
        return true;
    }
    tag_seen_ = true;
    return act(*tag, split.rest);
}

bool TaggedReader::act(ParameterTag tag, std::string_view value)
{
    switch (tag) {
    case ParameterTag::nchan:
        return read_channel_count(value);
    case ParameterTag::area:
        dataset_.autonr = false;
        return read_real(value, dataset_.area, true);
    case ParameterTag::backgr:
        return read_real(value, dataset_.backgr, true);
    case ParameterTag::t0:
        return read_real(value, dataset_.t0, false);
    case ParameterTag::chatim:
        return read_real(value, dataset_.chatim, true);
    case ParameterTag::kg:
        return read_count(value, dataset_.ngauss, max_gaussians, gaussians_);
    case ParameterTag::fwhm:
        return read_array(value, gaussians_, dataset_.fwhm);
    case ParameterTag::omega:
        return read_array(value, gaussians_, dataset_.omega);
    case ParameterTag::dp0:
        return read_array(value, gaussians_, dataset_.shift);
    case ParameterTag::k0:
        return read_count(value, dataset_.nlife, max_lifetimes, lifetimes_);
    case ParameterTag::ta:
        return read_array(value, lifetimes_, dataset_.tau);
    case ParameterTag::rint:
        return read_array(value, lifetimes_, dataset_.rint);
    case ParameterTag::sigma:
        if (!read_array(value, lifetimes_, dataset_.sigma))
            return false;
        for (const float sigma : *lifetimes_) {
            if (sigma != 0.0F)
                dataset_.lognormal = true;
        }
        return true;
    case ParameterTag::ix:
        if (read_text(value, free_form, {dataset_.ix}) != 0)
            return false;
        dataset_.true_random = dataset_.ix < 0;
        return true;
    case ParameterTag::nspec:
        return read_text(value, free_form, {dataset_.nspec}) == 0;
    case ParameterTag::nextnr: {
        std::int32_t next_number = 0;
        if (read_text(value, free_form, {next_number}) != 0)
            return false;
        dataset_.nextnr = clamp_next_number(next_number);
        return true;
    }
    case ParameterTag::autonr:
        dataset_.autonr = true;
        return true;
    }
    return true;
}

bool TaggedReader::read_channel_count(std::string_view value)
{
    // Without a number the rest of the line is taken as a line of its own: a word that is not a
    // number is then reported as an unknown tag. A number too large for its integer is a bad
    // value, not a word.
    std::int32_t channels = dataset_.nchan;
    if (read_text(value, free_form, {channels}) != 0)
        return !is_integer_word(value) && parse(value);
    if (channels > max_channels) {
        too_many_channels_ = true;
        return false;
    }
    dataset_.nchan = channels;
    if (table_.nchan_all == 0) {
        table_.nchan_all = dataset_.nchan;
    } else if (table_.nchan_all != dataset_.nchan) {
        std::string number(10, ' ');
        write_text(number, "(I0)", {table_.ndatasets});
        warn("Number of channels differ in dataset # " + number);
    }
    return true;
}

bool TaggedReader::read_real(std::string_view value, double& target, bool single_precision)
{
    double read = target;
    if (read_text(value, free_form, {read}) != 0)
        return false;
    if (single_precision ? !fits_single_precision(read) : !std::isfinite(read))
        return false;
    target = read;
    return true;
}

bool TaggedReader::read_count(std::string_view value, std::int32_t& count, int limit,
                              std::optional<std::vector<float>>& work)
{
    // Read aside first: a count out of range never reaches the dataset, whose arrays it sizes.
    std::int32_t read = count;
    if (read_text(value, free_form, {read}) != 0 || !count_in_range(read, limit))
        return false;
    count = read;
    work.emplace(static_cast<std::size_t>(count), 0.0F);
    return true;
}

template <std::size_t N>
bool TaggedReader::read_array(std::string_view value, std::optional<std::vector<float>>& work,
                              std::array<double, N>& target)
{
    if (!work)
        return false;
    std::vector<InRef> refs;
    for (float& element : *work)
        refs.emplace_back(element);
    if (read_text(value, free_form, refs) != 0)
        return false;
    for (std::size_t i = 0; i < work->size() && i < N; ++i) {
        const float element = (*work)[i];
        if (!std::isfinite(element))
            return false;
        target[i] = static_cast<double>(element);
    }
    return true;
}

void TaggedReader::end_block()
{
    store_dataset(table_.ndatasets);
    view_.show_dataset_count(table_.ndatasets);
}

} // namespace

Result read_tagged_layout(ParameterView& view, ParameterRecords& records, std::string first_line)
{
    TaggedReader reader(view, records);
    Result result = reader.read(std::move(first_line));
    if (result.ending != Ending::not_parameters && !records.met_binary())
        reader.report_unknown_lines();
    return result;
}

} // namespace vantrel::parameter_reading
