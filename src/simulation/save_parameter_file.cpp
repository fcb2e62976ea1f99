#include "simulation/save_parameter_file.h"

#include <limits>
#include <string>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/split_path.h"
#include "common/staged_files.h"
#include "simulation/current_dataset.h"
#include "simulation/dataset_table.h"
#include "simulation/parameter_file_format.h"

namespace vantrel {

namespace {

// What a True-random initial number of 0 is saved as: the seed a run would use for it anyway.
constexpr std::int32_t true_random_zero_seed = 10000;

// Writes the records of one parameter file on the unit; every status is checked and the first
// failure ends the writing.
class BlockWriter {
public:
    explicit BlockWriter(int unit) : unit_(unit) {}

    bool failed() const { return status_ != 0; }
    int status() const { return status_; }

    void header(std::string_view title)
    {
        if (!failed())
            status_ = write_unit(unit_, "(2A)", {parameter_header_text, trimmed(title)});
    }

    // One tagged line from values formatted with the tag's layout.
    void line(ParameterTag tag, std::string_view layout, std::span<const OutValue> values)
    {
        if (failed())
            return;
        std::string value_text(value_text_length, ' ');
        status_ = write_text(value_text, layout, values);
        if (!failed())
            tagged(tag, value_text);
    }
    void line(ParameterTag tag, std::string_view layout, OutValue value)
    {
        line(tag, layout, std::span<const OutValue>(&value, 1));
    }
    template <std::size_t N>
    void array_line(ParameterTag tag, std::string_view layout, const std::array<double, N>& values, std::int32_t count)
    {
        std::vector<OutValue> out;
        for (std::size_t i = 0; i < N && static_cast<std::int32_t>(i) < count; ++i)
            out.emplace_back(values[i]);
        line(tag, layout, out);
    }

    void autonr_record()
    {
        if (!failed())
            status_ = write_unit(unit_, "(A)", {tag_info(ParameterTag::autonr).name});
    }

    void block_end()
    {
        if (!failed())
            status_ = write_unit(unit_, free_form, std::span<const OutValue>());
    }

private:
    void tagged(ParameterTag tag, std::string_view value_text)
    {
        const TagInfo& info = tag_info(tag);
        const std::string tag_field = padded(info.name, tag_field_width);
        const std::string value = value_field(tidy_value_text(value_text));
        status_ = write_unit(unit_, "(3A)", {tag_field, value, trimmed(info.comment)});
    }

    int unit_;
    int status_ = 0;
};

void write_block(BlockWriter& out, int k)
{
    CurrentDataset& dataset = current_dataset();
    DatasetTable& table = dataset_table();

    if (k == 1) {
        if (trimmed(dataset.title).empty())
            assign_fixed(dataset.title, untitled_title);
        out.header(dataset.title);
        out.line(ParameterTag::nchan, "(I0)", dataset.nchan);
    }
    out.line(ParameterTag::area, free_form, dataset.area);
    out.line(ParameterTag::backgr, free_form, dataset.backgr);
    out.line(ParameterTag::t0, free_form, dataset.t0);
    out.line(ParameterTag::chatim, "(ES20.4)", dataset.chatim);
    out.line(ParameterTag::kg, free_form, dataset.ngauss);
    out.array_line(ParameterTag::fwhm, "(99F20.4)", dataset.fwhm, dataset.ngauss);
    out.array_line(ParameterTag::omega, "(80F20.4)", dataset.omega, dataset.ngauss);
    out.array_line(ParameterTag::dp0, "(80F20.4)", dataset.shift, dataset.ngauss);
    out.line(ParameterTag::k0, free_form, dataset.nlife);
    out.array_line(ParameterTag::ta, "(80F20.4)", dataset.tau, dataset.nlife);
    out.array_line(ParameterTag::sigma, "(80F20.4)", dataset.sigma, dataset.nlife);
    out.array_line(ParameterTag::rint, "(80F20.4)", dataset.rint, dataset.nlife);

    // The line shows the stored number with its new sign, not the working generator state.
    std::int32_t& stored_ix = table.ix_t[static_cast<std::size_t>(k - 1)];
    stored_ix = signed_initial_random_number(stored_ix, dataset.true_random);
    out.line(ParameterTag::ix, free_form, stored_ix);

    out.line(ParameterTag::nspec, free_form, dataset.nspec);
    if (dataset.autonr)
        out.autonr_record();
    out.line(ParameterTag::nextnr, free_form, dataset.nextnr);
    out.block_end();
}

std::string failure_text(std::string_view name, std::string_view reason)
{
    std::string text = "Unable to save ";
    text += trimmed(name);
    if (!reason.empty()) {
        text += '\r';
        text += reason;
    }
    return text;
}

std::string written_with_errors_text(std::string_view name, int ios)
{
    std::string text = "Simulation file written with errors";
    text += '\r';
    text += trimmed(name);
    text += '\r';
    text += ios_reason(ios);
    return text;
}

// The temporary save file of the folder the target finally lies in: "Vantrel$$.tmp", or the next
// free name when that one is held. Every save into the folder shares these names.
TemporaryNames temporary_save_names(std::string_view final_target)
{
    TemporaryNames names = temporary_names_beside(final_target);
    names.stem.clear();
    names.mark = std::string(temporary_save_stem);
    names.shared = true;
    return names;
}

} // namespace

std::int32_t signed_initial_random_number(std::int32_t ix, bool true_random)
{
    if (true_random) {
        if (ix == 0)
            return -true_random_zero_seed;
        return ix < 0 ? ix : -ix;
    }
    if (ix == std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::max();
    return ix < 0 ? -ix : ix;
}

bool save_parameter_file(std::string_view name)
{
    DatasetTable& table = dataset_table();

    // An empty set would replace a good file by an empty one.
    if (table.ndatasets < 1 || table.ndatasets > max_datasets) {
        warn(failure_text(name, {}));
        return false;
    }

    PathParts& parts = path_parts();
    if (splitpath(name, parts) < 0)
        return false;   // the split has said why
    // The set goes to the temporary file first: a target of that name would be emptied by the
    // write and then renamed onto itself.
    std::string file_name(trimmed(parts.path_name));
    file_name += trimmed(parts.path_ext);
    if (file_name == temporary_save_name) {
        warn(failure_text(name, "the name is reserved for the temporary file of every save"));
        return false;
    }
    const std::string target = absolute_path(name);

    const int unit = unit::write_files;
    StagedFiles file;
    const int opened = file.open(unit, target, false, &temporary_save_names);
    load_dataset(1);
    if (opened != 0) {
        warn(failure_text(name, ios_reason(opened)));
        return false;
    }

    BlockWriter out(unit);
    for (int k = 1; k <= table.ndatasets && !out.failed(); ++k) {
        if (k > 1)
            load_dataset(k);
        write_block(out, k);
    }
    // An incomplete temporary file is deleted: the target keeps its former content, and nothing
    // is left behind.
    const int closed = out.failed() ? 0 : close_unit(unit);
    if (out.failed() || closed != 0) {
        file.discard();
        warn(written_with_errors_text(name, out.failed() ? out.status() : closed));
        return false;
    }

    // One rename puts the new file in the old one's place: at every moment the target holds
    // either its former content or the complete new one.
    if (const int renamed = file.commit(); renamed != 0) {
        file.discard();
        warn(failure_text(name, ios_reason(renamed)));
        return false;
    }
    return true;
}

} // namespace vantrel
