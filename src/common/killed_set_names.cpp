/*
 * Forms a killed set's names from its marker. A marker is accepted only when append_marker_name of
 * its first file gives back the marker's own path. Set names are followed through final_file, and
 * a temporary name is matched against those a writer forms.
 */
#include "common/killed_set_names.h"

#include "common/append_marker.h"
#include "common/final_file.h"
#include "common/record_file.h"
#include "common/temporary_file.h"

namespace vantrel {

bool is_name_of_set(std::string_view first, std::string_view name)
{
    if (name == first)
        return true;
    const std::string_view stem = first.substr(0, first.rfind('.'));
    // With first "run.spc" the stem is "run": "run.ctl" passes, while "run." and "runx.ctl" fail.
    // A first name without a dot is its own stem.
    if (name.size() <= stem.size() + 1 || !name.starts_with(stem) || name[stem.size()] != '.')
        return false;
    const std::string_view extension = name.substr(stem.size() + 1);
    // An extension holding a dot or a slash, such as "run.a.b" or "run.x/y", is refused, so a set
    // name stays one entry of the marker's folder.
    return extension.find_first_of("./") == std::string_view::npos;
}

std::optional<KilledSetNames> KilledSetNames::of(const std::string& marker, const MarkerSet& set)
{
    const std::size_t slash = marker.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : marker.substr(0, slash + 1);
    if (set.first.empty() || append_marker_name(folder + set.first) != marker)
        return std::nullopt;
    return KilledSetNames(std::move(folder), set.first);
}

std::string KilledSetNames::target(std::string_view name) const
{
    std::string found;
    if (!is_name_of_set(first_, name) || final_file(folder_ + std::string(name), found) != ios_ok)
        return {};
    return found;
}

std::string KilledSetNames::temporary(const std::string& final_target, std::string_view name)
{
    const TemporaryNames names = temporary_names_beside(final_target);
    // Attempt 0 counts here, so the first name a writer tries is accepted too.
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt)
        if (std::string formed = temporary_name(names, attempt); formed == names.folder + std::string(name))
            return formed;
    return {};
}

} // namespace vantrel
