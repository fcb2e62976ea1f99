#pragma once
// The names of a killed set's files, as the next set on it forms them from the marker's own
// (common/append_marker.h): the set's first file, whose name gives the marker its name, and the
// files that share its stem, each with an extension of its own (a run's spectrum file, control
// files and report), all beside the marker; each followed through its links as a writer follows
// them; and the temporary names a writer forms beside the file such a name finally leads to.
// Names are taken beside the marker where it is now, so that a folder renamed, moved, copied or
// mounted elsewhere is settled as in its old place, and a copy never touches its original.
// Anything else a plan names is not the set's, and the next set passes it over.

#include <optional>
#include <string>
#include <string_view>

#include "common/marker_text.h"

namespace vantrel {

// Whether the name is one of those of the set whose first file has the name given (both one
// folder entry's).
bool is_name_of_set(std::string_view first, std::string_view name);

class KilledSetNames {
public:
    // Of the marker, under the name by which it was found, and the set its first lines record;
    // none where the set's first file would not give the marker that name (a marker renamed, or
    // made by hand).
    static std::optional<KilledSetNames> of(const std::string& marker, const MarkerSet& set);

    // The file the set's name finally leads to; empty where the name is not one of the set's or
    // leads through a link that may not be followed.
    std::string target(std::string_view name) const;
    // The new file's temporary name beside the final target; empty where it is not one that a
    // writer forms for that target.
    static std::string temporary(const std::string& final_target, std::string_view name);

private:
    KilledSetNames(std::string folder, std::string first) : folder_(std::move(folder)), first_(std::move(first)) {}

    std::string folder_;   // the marker's, with its separator (empty for the current folder)
    std::string first_;
};

} // namespace vantrel
