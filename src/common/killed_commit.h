#pragma once
// What a set's commit that was killed (or lost its power) after its plan reached the disk left
// (common/append_marker.h): each new file and each old one is found under the set's own names
// (common/killed_set_names.h) by what it is (common/recorded_file.h), wherever the commit had come
// to, so that the set can be made wholly of one run again, the old one or the new.

#include <string>
#include <vector>

#include "common/killed_set_names.h"
#include "common/marker_text.h"
#include "common/recorded_file.h"

namespace vantrel {

class KilledCommit {
public:
    // Locks each target's file, so that no writer writes one while it is given back or replaced,
    // and only then looks where the plan's files are now. A file the plan names under a name
    // that is not the set's is passed over.
    KilledCommit(const CommitPlan& plan, const KilledSetNames& names, const InodeTrust& trust);
    // Lets the targets' files go.
    ~KilledCommit();
    KilledCommit(const KilledCommit&) = delete;
    KilledCommit& operator=(const KilledCommit&) = delete;

    // 0 when every target's file is held (or the target has none); else ios_error::in_use while
    // another writer holds one, or the system's reason, and nothing is to be done.
    int locked() const { return locked_; }

    // Every target that had an old file has its old file or its new one somewhere under the
    // set's names. Where neither is found as recorded, the old contents may be where the set
    // cannot see them (a file changed since): nothing is to be done.
    bool found_as_recorded() const;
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
        std::string target;         // the file the set's name finally leads to
        std::string temporary;      // the new file's name until it takes the target's
        int lock = -1;              // on the target's file; -1 where it has none (or not a plain file)
        bool target_free = false;   // nothing had the target's name
        std::string new_at;         // where the new file is: the target, the temporary name, or nowhere
        std::string old_at;         // where the old file is: the target, a name of the program's, or nowhere
        std::string spare;          // a copy of what the target holds, where the old file and the new are alike
    };
    static int removed_spare(const Found& f);
    std::string where_is(const Found& f, const RecordedFile& file, const std::string& not_at, bool may_be_aside) const;
    int sync_folders() const;

    std::vector<Found> found_;
    InodeTrust trust_;
    int locked_ = 0;
};

} // namespace vantrel
