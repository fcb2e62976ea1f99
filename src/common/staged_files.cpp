#include "common/staged_files.h"

#include "common/file_units.h"

namespace vantrel {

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
        marker_name_ = append_marker_name(name);
        if (const int status = undo_killed_append(marker_name_); status != ios_ok)
            return status;
    }
    Entry& entry = entries_.emplace_back();
    entry.unit = unit;
    entry.target = name;
    int status = entry.file.open(name, append, names_for);
    // Before a byte goes at the file's end, its size is on the disk.
    if (status == ios_ok && entry.file.appends())
        status = marker_.keep(marker_name_, entry.file.appended());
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
    for (const Entry& entry : entries_) {
        if (const int status = close_unit(entry.unit); status != ios_ok) {
            failed_unit_ = entry.unit;
            return status;
        }
    }
    for (Entry& entry : entries_) {
        if (const int status = entry.file.put_in_place(); status != ios_ok) {
            failed_unit_ = entry.unit;
            return status;
        }
    }
    marker_.remove();
    for (Entry& entry : entries_)
        entry.file.finish();
    entries_.clear();
    return ios_ok;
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
    bool appended_left = false;
    for (const bool in_place : {false, true}) {
        for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
            if (entry->file.writes_in_place() != in_place)
                continue;
            const bool appends = entry->file.appends();
            if (const int status = entry->file.put_back(); status != ios_ok) {
                not_put_back += "\r" + entry->target + " could not be put back: " + ios_reason(status);
                appended_left = appended_left || appends;
            }
        }
    }
    // What could not be cut back is cut back by the next set, as after a kill.
    if (appended_left)
        marker_.leave();
    else
        marker_.remove();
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
