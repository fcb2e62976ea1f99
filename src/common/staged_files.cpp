#include "common/staged_files.h"

#include <algorithm>

#include "common/disk_sync.h"
#include "common/file_units.h"

namespace vantrel {

int settle_killed_set(std::string_view first_target)
{
    std::string name;
    // A name that cannot be a file's has no marker: the open of the set says what is wrong with it.
    if (checked_name(first_target, name) != ios_ok)
        return ios_ok;
    return undo_killed_set(append_marker_name(name));
}

StagedFiles::~StagedFiles()
{
    discard();
}

int StagedFiles::open(int unit, std::string_view target, bool append, FileReplacement::NamesFor names_for)
{
    std::string name;
    if (const int status = checked_name(target, name); status != ios_ok)
        return status;
    if (entries_.empty()) {
        if (const int status = undo_killed_set(append_marker_name(name)); status != ios_ok)
            return status;
        first_target_ = name;
    }
    Entry& entry = entries_.emplace_back();
    entry.unit = unit;
    entry.target = name;
    int status = entry.file.open(name, append, names_for);
    // Before a byte goes at the file's end, its size is on the disk.
    if (status == ios_ok && entry.file.appends())
        status = marker_.keep(first_target_, {entry_name_of(name), entry.file.appended()});
    if (status == ios_ok)
        status = adopt_unit(unit, entry.file.take_descriptor(), entry.file.written_name(), entry.file.start_offset());
    if (status != ios_ok) {
        close_unit(unit, true);
        entry.file.put_back();
        entries_.pop_back();
    }
    return status;
}

int StagedFiles::commit()
{
    failed_unit_ = 0;
    const auto failed = [this](const Entry& entry, int status) {
        failed_unit_ = entry.unit;
        return status;
    };
    for (const Entry& entry : entries_) {
        if (const int status = close_unit(entry.unit); status != ios_ok)
            return failed(entry, status);
    }
    // Every file whole on the disk before the first takes its place,
    for (const Entry& entry : entries_) {
        if (const int status = entry.file.sync(); status != ios_ok)
            return failed(entry, status);
    }
    // and the plan of the commit beside the first, so that a kill from here on is settled whole.
    if (const int status = keep_plan(); status != ios_ok)
        return failed(entries_.front(), status);
    for (Entry& entry : entries_) {
        if (const int status = entry.file.put_in_place(); status != ios_ok)
            return failed(entry, status);
    }
    // The new names on the disk too, before the commit counts as done.
    std::vector<const Entry*> renamed;
    std::vector<std::string> targets;
    for (const Entry& entry : entries_) {
        if (entry.file.placed()) {
            renamed.push_back(&entry);
            targets.push_back(entry.file.final_target());
        }
    }
    std::size_t unsynced = 0;
    if (const int status = synced_folders_of(targets, &unsynced); status != ios_ok)
        return failed(*renamed[unsynced], status);
    marker_.remove();
    for (Entry& entry : entries_)
        entry.file.finish();
    entries_.clear();
    return ios_ok;
}

int StagedFiles::keep_plan()
{
    // One new file alone takes its place in one step. A set that appends has its marker: the plan
    // tells the next set that the appended bytes are whole. Only a plan to be kept is formed, as
    // forming it reads every file back.
    const bool renames =
        std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.file.renames(); });
    if (!marker_.made() && (entries_.size() < 2 || !renames))
        return ios_ok;
    CommitPlan plan;
    for (const Entry& entry : entries_) {
        if (entry.file.renames()) {
            PlacedFile placed = entry.file.placement();
            placed.target = entry_name_of(entry.target);
            plan.placed.push_back(std::move(placed));
        } else if (entry.file.writes_in_place()) {
            ++plan.in_place;
        }
    }
    return marker_.keep_plan(first_target_, plan);
}

std::string StagedFiles::discard()
{
    std::string not_put_back;
    // What a unit still open holds goes with the file, and so does what the files written in
    // place hold. New files go first: on a full disk the room they held, with that of the files
    // written in place, is what those files need to take their old contents back. Otherwise
    // latest first, so that a name is given back in the order it was taken.
    for (Entry& entry : entries_) {
        close_unit(entry.unit, true);
        entry.file.drop_written();
    }
    bool all_put_back = true;
    std::vector<std::string> renamed_back;
    for (const bool in_place : {false, true}) {
        for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
            if (entry->file.writes_in_place() != in_place)
                continue;
            if (entry->file.placed())
                renamed_back.push_back(entry->file.final_target());
            if (const int status = entry->file.put_back(); status != ios_ok) {
                not_put_back += "\r" + entry->target + " could not be put back: " + ios_reason(status);
                all_put_back = false;
            }
        }
    }
    // What could not be put back, or whose old names may not be on the disk, is settled by the
    // next set, as after a kill.
    if (all_put_back && synced_folders_of(renamed_back) == ios_ok)
        marker_.remove();
    else
        marker_.leave();
    entries_.clear();
    return not_put_back;
}

std::string StagedFiles::target_of(int unit) const
{
    for (const Entry& entry : entries_)
        if (entry.unit == unit)
            return entry.target;
    return {};
}

} // namespace vantrel
