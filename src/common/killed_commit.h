#pragma once
// What a set's commit that was killed (or lost its power) after its plan reached the disk left
// (common/append_marker.h): each new file and each old one is found by its identity, wherever the
// commit had come to, so that the set can be made wholly of one run again, the old one or the new.

#include <string>
#include <vector>

#include "common/marker_text.h"

namespace vantrel {

class KilledCommit {
public:
    // Looks where the plan's files are now.
    explicit KilledCommit(const CommitPlan& plan);

    // Every new file has taken its target's place.
    bool all_placed() const;
    // Every target that a new file has taken still has its old file at a name of the program's
    // (or had none).
    bool can_be_undone() const;

    // Every target as it was before the commit, the new files gone; or every new file in its
    // target's place, the old files gone. A target that is neither its old file nor its new one
    // (written since) is left as it is. What was changed is on the disk before 0 is returned; else
    // the failure (ios_error::in_use while another writer holds a target), and what is left is
    // settled by the next set.
    int undo() const;
    int finish() const;

private:
    struct Found {
        const PlacedFile* file;
        std::string new_at;   // where the new file is: the target, the temporary name, or nowhere
        std::string old_at;   // where the old file is: the target, a name of the program's, or nowhere
    };
    int lock_targets(std::vector<int>& locks) const;
    int sync_folders() const;

    std::vector<Found> found_;
};

} // namespace vantrel
