#pragma once
// Files written on units that take their places together, or not at all. Each file is written
// as a FileReplacement: anew beside its target (or in place, where that cannot be), or at its end
// when appended to, with its links, hard links, mode and owner kept, and held under a lock that a
// second writer is refused by. Until commit every target is as it was; a commit that fails
// half-way puts back the targets it had already replaced. A commit puts every file on the disk
// before the first takes its target's place, and the new names on the disk before it counts as
// done. A marker beside the first target (common/append_marker.h) keeps, while files are written
// at their ends, their sizes, and from the moment every file is on the disk until the set has
// taken its place, the plan of the commit: a set killed half-way, even between the renames of its
// commit, is settled by the next set on that first target before it opens anything, so that the
// set is wholly of one run.
//
//   StagedFiles files;
//   if (files.open(unit::write_files, "run.dat", false) != 0) ...   // nothing is left behind
//   ... write on the units ...
//   if (const int ios = files.commit(); ios != 0) ... files.target_of(files.failed_unit()) ...
//
// What is neither committed nor discarded is discarded when the set ends.

#include <deque>
#include <string>
#include <string_view>

#include "common/append_marker.h"
#include "common/file_replacement.h"

namespace vantrel {

// Settles what a set killed on the first target left, as the first open of a set does: 0, or the
// failure (ios_error::in_use while another writer holds its marker, ios_error::unsettled_set
// where its files are not as its marker records them).
int settle_killed_set(std::string_view first_target);

class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Opens the unit for the target (the name without trailing blanks). With append and an
    // existing target the unit writes on at the target's end; otherwise it writes the new file.
    // The first open of a set first undoes what a killed set on the same first target left.
    // A target that is a folder, a pipe or a device, a file that may not be written or that
    // another copy of the program is writing, or another user's link in a shared folder, is
    // refused. 0, or the failure; a failed open
    // leaves nothing behind.
    int open(int unit, std::string_view target, bool append,
             FileReplacement::NamesFor names_for = &temporary_names_beside);

    // Closes every unit, each close checked, puts every file on the disk, then gives every new
    // file its target's name and puts the names on the disk. 0 on success. Else the failure, and
    // failed_unit() names the file; discard() then puts every target back.
    int commit();

    // Closes the units without keeping what they wrote: every target is put back as it was and
    // no temporary file is left. Empty, or what could not be put back: the targets and the
    // system's reasons, one line each after a CR.
    std::string discard();

    int failed_unit() const { return failed_unit_; }
    // The target the unit writes for; empty for a unit not in the set.
    std::string target_of(int unit) const;

private:
    int keep_plan();

    struct Entry {
        int unit = 0;
        std::string target;
        FileReplacement file;
    };

    std::deque<Entry> entries_;
    int failed_unit_ = 0;
    std::string first_target_;
    AppendMarker marker_;
};

} // namespace vantrel
