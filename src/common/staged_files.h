#pragma once
// Files written on units that take their places together, or not at all. A file written anew
// goes to a temporary file beside its target and takes the target's name only at commit; a file
// written on at its end is opened itself, and cut back to its former size when the set is
// discarded. Until commit every target is as it was; a commit that fails half-way puts back the
// targets it had already replaced.
//
//   StagedFiles files;
//   if (files.open(unit::write_files, "run.dat", false) != 0) ...   // nothing is left behind
//   ... write on the units ...
//   if (const int ios = files.commit(); ios != 0) ... files.target_of(files.failed_unit()) ...
//
// What is neither committed nor discarded is discarded when the set ends.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Opens the unit for the target (the name without trailing blanks). With append and an
    // existing target the unit writes on at the target's end; otherwise it writes a new file
    // under a temporary name beside the target, which gets the target's permissions when the
    // target exists. A target that is a folder, or a file that may not be written, is refused
    // as its own open would refuse it. 0, or the failure; a failed open leaves nothing behind.
    int open(int unit, std::string_view target, bool append);

    // Closes every unit, each close checked, then gives every new file its target's name. 0 on
    // success. Else the failure, and failed_unit() names the file; discard() then puts every
    // target back.
    int commit();

    // Closes the units without keeping what they wrote: every target is put back as it was and
    // no temporary file is left. Empty, or what could not be put back: the targets and the
    // system's reasons, one line each after a CR.
    std::string discard();

    int failed_unit() const { return failed_unit_; }
    // The target the unit writes for; empty for a unit not in the set.
    std::string target_of(int unit) const;

private:
    enum class Placement { none, renamed, exchanged };
    struct Entry {
        int unit = 0;
        std::string target;
        std::string temporary;       // empty: written at the target's end
        std::int64_t kept_size = -1;  // the size to cut a file written at its end back to; -1: none
        Placement placement = Placement::none;
    };

    int open_temporary(Entry& entry, bool target_exists, unsigned permissions);
    int put_in_place(Entry& entry);
    int swap_through_free_name(Entry& entry);

    std::vector<Entry> entries_;
    int failed_unit_ = 0;
};

} // namespace vantrel
