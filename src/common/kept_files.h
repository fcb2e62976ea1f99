#pragma once
// The files that killed sets keep in a folder: the old files and the new ones that the plans of
// their commits name (common/append_marker.h). Such a file is its set's until the next set on it
// has undone or finished the commit, so no writer takes it over or removes it as a leftover.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace vantrel {

class KeptFiles {
public:
    // Of the folder given; nothing is read until the first question.
    explicit KeptFiles(std::string folder) : folder_(std::move(folder)) {}

    // Whether a plan in one of the folder's markers names the file. The markers are read once, at
    // the first question: a writer asks only about the leftovers it has locked, and seldom meets one.
    bool keeps(const struct stat& info);

private:
    std::string folder_;
    std::optional<std::vector<std::pair<std::uint64_t, std::uint64_t>>> kept_;   // device, inode
};

} // namespace vantrel
