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
    // Locks each target's file, so that no writer writes one while it is given back or replaced,
    // and only then looks where the plan's files are now.
    explicit KilledCommit(const CommitPlan& plan);
    // Lets the targets' files go.
    ~KilledCommit();
    KilledCommit(const KilledCommit&) = delete;
    KilledCommit& operator=(const KilledCommit&) = delete;

    // 0 when every target's file is held (or the target has none); else ios_error::in_use while
    // another writer holds one, or the system's reason, and nothing is to be done.
    int locked() const { return locked_; }

    // Every new file has taken its target's place.
    bool all_placed() const;
    // Every target that a new file has taken still has its old file at a name of the program's
    // (or had none).
    bool can_be_undone() const;

    // Every target as it was before the commit, the new files gone; or every new file in its
    // target's place, the old files gone. A target that is neither its old file nor its new one
    // (written since) is left as it is, and so is a target that something has taken since the
    // files were found. An old file whose new one has gone (removed by hand) is not removed: it
    // takes its target's name back where that is free. What was changed is on the disk before 0
    // is returned; else the failure, and what is left is settled by the next set.
    int undo() const;
    int finish() const;

private:
    struct Found {
        const PlacedFile* file = nullptr;
        int lock = -1;              // on the target's file; -1 where it has none (or not a plain file)
        bool target_free = false;   // nothing had the target's name
        std::string new_at;         // where the new file is: the target, the temporary name, or nowhere
        std::string old_at;         // where the old file is: the target, a name of the program's, or nowhere
    };
    int sync_folders() const;

    std::vector<Found> found_;
    int locked_ = 0;
};

} // namespace vantrel
