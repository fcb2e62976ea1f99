#include "simulation/load_spectrum_file_convert.h"

#include <cmath>
#include <limits>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/split_path.h"
#include "common/staged_files.h"
#include "simulation/load_spectrum_file.h"
#include "simulation/loaded_spectra.h"

namespace vantrel {
namespace {

std::string without_extension_plus_suffix(std::string_view path)
{
    const PathSplit parts = split_path_parts(path);
    return parts.drive + parts.dir + parts.name + std::string(converted_file_suffix);
}

} // namespace

std::string converted_file_name(std::string_view spectrum_file)
{
    // The absolute form names the same file; when it is too long for a name field, the name
    // as given still does.
    for (const std::string& path : {absolute_path(spectrum_file), std::string(trimmed(spectrum_file))}) {
        std::string name = without_extension_plus_suffix(path);
        if (fits_name_field(name))
            return name;
    }
    return {};
}

std::int32_t whole_count(float count)
{
    if (std::isnan(count))
        return 0;
    const double truncated = std::trunc(static_cast<double>(count));
    if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

int write_converted_file(int unit, std::string_view name, std::string_view integer_layout)
{
    // Written beside the file and put in its place only when complete, so that a failure keeps a
    // converted file of an earlier load as it was.
    StagedFiles file;
    if (const int status = file.open(unit, name, false); status != 0)
        return status;

    const LoadedSpectra& store = loaded_spectra();
    std::vector<OutValue> counts;
    counts.reserve(static_cast<std::size_t>(store.loaded_nchan));
    int status = 0;
    for (int k = 1; k <= store.loaded_nspec && status == 0; ++k) {
        counts.clear();
        for (const float count : store.counts(k))
            counts.emplace_back(whole_count(count));
        status = write_record(unit, store.title(k));
        if (status == 0)
            status = write_unit(unit, integer_layout, std::span<const OutValue>(counts));
        if (status == 0)
            status = write_record(unit, "");
    }
    if (status == 0)
        status = file.commit();
    if (status != 0)
        file.discard();
    return status;
}

} // namespace vantrel
