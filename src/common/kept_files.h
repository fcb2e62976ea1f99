#pragma once
// The files that killed sets keep in a folder: the old files and the new ones that the plans of
// their commits name (common/append_marker.h), under the names a set's writers form for them. A
// file under such a name is its set's until the next set on it has undone or finished the commit,
// so no writer takes it over or removes it as a leftover.

#include <optional>
#include <set>
#include <string>
#include <utility>

namespace vantrel {

class KeptFiles {
public:
    // Of the folder given; nothing is read until the first question.
    explicit KeptFiles(std::string folder) : folder_(std::move(folder)) {}

    // Whether a plan in one of the folder's markers may have a file under the name: the new
    // file's temporary name, or a name an old file may have been moved aside to. The markers are
    // read once, at the first question: a writer asks only about the leftovers it has locked, and
    // seldom meets one.
    bool keeps(const std::string& name);

private:
    std::string folder_;
    std::optional<std::set<std::string>> kept_;
};

} // namespace vantrel
