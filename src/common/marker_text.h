#pragma once
// The text of the marker a set of files keeps beside its first file, in the form
// common/append_marker.h describes: what is formed for it, and what is read back from it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_replacement.h"

namespace vantrel {

// The plan of a set's commit, recorded once every file of the set is whole and on the disk and
// before the first new file takes its target's place.
struct CommitPlan {
    std::vector<PlacedFile> placed;
    // How many files of the set were written in place: their old contents went with the writer.
    std::uint64_t in_place = 0;
};

// The marker's own: its identity as it was made (common/recorded_file.h) and the name of the set's
// first file, beside it, from which the set's other names are formed.
struct MarkerSet {
    std::uint64_t inode = 0;
    std::uint64_t birth = 0;
    std::string first;
};

// What a marker records.
struct MarkerRecord {
    MarkerSet set;
    std::vector<AppendedFile> appended;
    std::optional<CommitPlan> plan;   // none: the set was killed before its commit began
};

// The marker's first lines.
std::string marker_header(const MarkerSet& set);
// The line that records a file written at its end.
std::string appended_line(const AppendedFile& file);
// The lines that record the plan.
std::string plan_text(const CommitPlan& plan);

// What the text records; nothing unless its first lines and its lines of appended files are whole
// and in their form.
// A plan that is not whole (the set was killed as it was written) is none.
std::optional<MarkerRecord> read_marker_text(std::string_view text);
// The same, read from the marker open on the descriptor; nothing when it cannot be read or is
// larger than a marker of the program's can be; earlier, where given, says whether it is a marker
// of an earlier form.
std::optional<MarkerRecord> read_marker(int fd, bool* earlier = nullptr);

} // namespace vantrel
