// The older untagged layout: one value per record in a fixed order, the lifetime intensities,
// log-normal widths and seed in one of two variants.

#include <cmath>
#include <string>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/current_dataset.h"
#include "simulation/dataset_table.h"
#include "simulation/load_vantrel_steps.h"
#include "simulation/parameter_file_format.h"

namespace vantrel::parameter_reading {

namespace {

// The seed an older file's initial random number of 0 stands for.
constexpr std::int32_t legacy_zero_seed = 1000;
constexpr std::string_view lognormal_marker = "Log-normal";

// One record holding one real in its first 20 columns, its comment cut; an unreadable value is
// a syntax error in that record, a missing record an incomplete file.
std::optional<Result> read_real_record(ParameterRecords& records, double& target, bool single_precision)
{
    std::string line;
    if (read_line(records, line) != 0)
        return incomplete();
    const std::string record = line;
    cut_comment(line);
    double value = target;
    if (read_text(line, "(F20.0)", {value}) != 0)
        return syntax_error_in(record);
    if (single_precision ? !fits_single_precision(value) : !std::isfinite(value))
        return syntax_error_in(record);
    target = value;
    return std::nullopt;
}

std::vector<InRef> references(std::vector<float>& work)
{
    std::vector<InRef> refs;
    for (float& element : work)
        refs.emplace_back(element);
    return refs;
}

template <std::size_t N>
bool copy_finite(const std::vector<float>& work, std::array<double, N>& target)
{
    for (std::size_t i = 0; i < work.size() && i < N; ++i) {
        if (!std::isfinite(work[i]))
            return false;
        target[i] = static_cast<double>(work[i]);
    }
    return true;
}

// An array read in free form from the file: the values may continue over several records.
template <std::size_t N>
std::optional<Result> read_array_records(ParameterRecords& records, std::vector<float>& work,
                                         std::array<double, N>& target)
{
    const std::vector<InRef> refs = references(work);
    const int status = file_units().ios = read_layout(records, free_form, refs);
    if (status == ios_end_of_file)
        return incomplete();
    if (status != 0 || !copy_finite(work, target))
        return syntax_error();
    return std::nullopt;
}

// An array read from line A or B. Elements that the line does not hold become 0.
template <std::size_t N>
std::optional<Result> read_array_line(const std::string& line, std::vector<float>& work, std::array<double, N>& target)
{
    std::fill(work.begin(), work.end(), 0.0F);
    const std::vector<InRef> refs = references(work);
    read_text(line, free_form, refs);
    if (!copy_finite(work, target))
        return syntax_error_in(line);
    return std::nullopt;
}

std::optional<Result> read_count_record(ParameterRecords& records, std::int32_t& count, int limit)
{
    std::string line;
    if (read_line(records, line) != 0)
        return incomplete();
    const std::string record = line;
    cut_comment(line);
    // Read aside first: a count out of range never reaches the dataset, whose arrays it sizes.
    std::int32_t read = count;
    if (read_text(line, "(I10)", {read}) != 0 || !count_in_range(read, limit))
        return syntax_error_in(record);
    count = read;
    return std::nullopt;
}

// An integer in the first ten columns of a record as it stands; 1 when the record is missing or
// holds no integer there.
std::int32_t integer_or_one(std::string_view line)
{
    std::int32_t value = 1;
    if (read_text(line, "(I10)", {value}) != 0)
        value = 1;
    return value;
}

std::int32_t next_record_integer_or_one(ParameterRecords& records)
{
    std::string line;
    if (read_line(records, line) != 0)
        return 1;
    return integer_or_one(line);
}

struct CommentedLine {
    std::string text;         // the comment cut
    std::string record;       // as it stands
    bool lognormal = false;   // the record names the log-normal widths
};

std::optional<CommentedLine> read_commented_line(ParameterRecords& records)
{
    CommentedLine line;
    if (read_line(records, line.record) != 0)
        return std::nullopt;
    line.lognormal = line.record.find(lognormal_marker) != std::string::npos;
    line.text = line.record;
    cut_comment(line.text);
    return line;
}

} // namespace

Result read_legacy_layout(ParameterView& view, ParameterRecords& records)
{
    CurrentDataset& dataset = current_dataset();
    DatasetTable& table = dataset_table();
    table.nchan_all = dataset.nchan;

    if (auto failed = read_real_record(records, dataset.area, true))
        return *failed;
    if (auto failed = read_real_record(records, dataset.backgr, true))
        return *failed;
    if (auto failed = read_real_record(records, dataset.t0, false))
        return *failed;
    if (auto failed = read_real_record(records, dataset.chatim, true))
        return *failed;
    if (auto failed = read_count_record(records, dataset.ngauss, max_gaussians))
        return *failed;

    std::vector<float> gaussians(static_cast<std::size_t>(dataset.ngauss), 0.0F);
    if (auto failed = read_array_records(records, gaussians, dataset.fwhm))
        return *failed;
    if (auto failed = read_array_records(records, gaussians, dataset.omega))
        return *failed;
    if (auto failed = read_array_records(records, gaussians, dataset.shift))
        return *failed;

    if (auto failed = read_count_record(records, dataset.nlife, max_lifetimes))
        return *failed;
    std::vector<float> lifetimes(static_cast<std::size_t>(dataset.nlife), 0.0F);
    if (auto failed = read_array_records(records, lifetimes, dataset.tau))
        return *failed;

    const std::optional<CommentedLine> line_a = read_commented_line(records);
    if (!line_a)
        return incomplete();
    const std::optional<CommentedLine> line_b = read_commented_line(records);
    if (!line_b)
        return incomplete();
    std::string line_c;
    const bool has_line_c = read_line(records, line_c) == 0;
    if (!has_line_c)
        line_c = std::string(parameter_line_length, ' ');

    std::int32_t next_number = 1;
    if (line_b->text.find('.') == std::string::npos) {
        // Intensities on line A, the seed on line B, the number of spectra on line C.
        if (auto failed = read_array_line(line_a->text, lifetimes, dataset.rint))
            return *failed;
        if (read_text(line_b->text, "(I10)", {dataset.ix}) != 0)
            return syntax_error_in(line_b->record);
        dataset.nspec = has_line_c ? integer_or_one(line_c) : 1;
        next_number = next_record_integer_or_one(records);
    } else {
        // Log-normal widths and intensities on lines A and B, whichever names the widths.
        dataset.lognormal = true;
        const CommentedLine* sigma_line = line_b->lognormal ? &*line_b : line_a->lognormal ? &*line_a : nullptr;
        if (sigma_line) {
            const CommentedLine& rint_line = sigma_line == &*line_b ? *line_a : *line_b;
            if (auto failed = read_array_line(sigma_line->text, lifetimes, dataset.sigma))
                return *failed;
            if (auto failed = read_array_line(rint_line.text, lifetimes, dataset.rint))
                return *failed;
            if (read_text(line_c, "(I10)", {dataset.ix}) != 0)
                return syntax_error_in(line_c);
            dataset.nspec = next_record_integer_or_one(records);
        }
        next_number = next_record_integer_or_one(records);
    }
    dataset.nextnr = clamp_next_number(next_number);

    dataset.true_random = dataset.ix < 0;
    if (dataset.true_random) {
        view.show_seed_text("Automatic");
    } else {
        if (dataset.ix == 0)
            dataset.ix = legacy_zero_seed;
        view.show_seed_value(dataset.ix);
    }
    view.show_true_random(dataset.true_random);

    store_dataset(table.ndatasets);
    view.show_dataset_count(table.ndatasets);
    return complete();
}

} // namespace vantrel::parameter_reading
