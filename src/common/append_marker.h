#pragma once
// What a set of files keeps beside its first file, so that a writer killed half-way is undone by
// the next one: the size every appended file had before its first appended byte, on the disk
// before that byte is written; and, once every file of the set is whole and on the disk, the plan
// of its commit, on the disk before the first new file takes its target's place. The marker goes
// when the set has taken its place or been put back. It is locked while its writer lives; one that
// nobody holds is a killed writer's, and the next set on the same first file settles it before it
// opens anything, so that the set is wholly of one run:
// - without a plan (killed before its commit), every file it names is cut back to its recorded
//   size: only a file that is still the one recorded (common/recorded_file.h), and only when it
//   has grown; the new files are leftovers;
// - with a plan, the commit is undone: each target that a new file has taken gets its old file
//   back, the new files go, and the appended files are cut back as above. It is finished instead
//   (every new file put in its target's place, the old files gone, the appended bytes kept) where
//   nothing is left to undo (every new file has taken its place), where a file of the set was
//   written in place (its old contents went with the killed writer), or where a target that its
//   new file has taken has lost its old file (removed by hand), which could not be given back.
//   An old file whose new one has gone (removed by hand) is never removed: it takes its target's
//   name back where that is free, whether the commit is undone or finished.
//   Each target's file is locked before anything is looked at; a target that neither file of the
//   plan has (written since) keeps what it has. Until then no old file, and no new one, that the
//   plan names is taken over or removed as a leftover (common/temporary_file.h).
// The files are found only under the set's own names, beside the marker where it is now
// (common/killed_set_names.h): a folder renamed, moved, copied or mounted elsewhere is settled as
// in its old place. A plan under which a target that had an old file has neither file where the
// set can find it is not settled: the marker and every file stay, for the user to look at.
// Only the user may write the marker (mode 600).
//
// The marker NAME~vantrel.append holds lines ending in CR LF: a first line
//     Vantrel append marker 2
// then the set's line,
//     INODE BIRTH LENGTH FIRST
// the marker's own inode and birth time in nanoseconds (0 where the file system keeps none), and
// the name of the set's first file, of LENGTH bytes; and then one line for each file written at
// its end,
//     INODE SIZE CHECK LENGTH NAME
// (SIZE the file's size before the set, CHECK the check of the bytes that ended it there, see
// check_of_bytes_before, NAME the set's name for it). Each number is decimal and followed by one
// blank; each name is one folder entry's. A marker whose lines up to the first that does not
// begin with a digit cannot be read whole in that form undoes nothing. Then, once the set
// commits, its plan:
//     Vantrel placing COUNT IN_PLACE
// (COUNT the files that are to take their targets' places, IN_PLACE how many files of the set
// were written in place) and COUNT lines, one for each new file,
//     NEW_INODE NEW_SIZE NEW_CHECK OLD_INODE OLD_SIZE OLD_CHECK LENGTH TARGET LENGTH TEMPORARY
// the new file and the target's old one (0 0 0 where there was none), each by its inode, size and
// the check of its last bytes; the set's name for the target, one blank, and the new file's
// temporary name beside the file the target finally names. A plan that is not whole was being
// written when the set was killed, before any file took its place: the marker is settled as one
// without a plan. A marker of the earlier form (Vantrel append marker 1) is not settled.

#include <string>
#include <string_view>

#include "common/file_replacement.h"
#include "common/marker_text.h"

namespace vantrel {

// The marker of a set whose first file is the target (the name as the set was given it).
std::string append_marker_name(std::string_view first_target);

// Settles what the writer of a marker that nobody holds left, then removes the marker. 0 also
// where there is no marker or one that is not the program's (a link, a folder, another user's
// file, one that anyone but the user may write and so may have rewritten), which is left alone
// and settles nothing; ios_error::in_use while another writer holds the marker or a file it
// names; ios_error::unsettled_set where the set's files are not as the marker records them;
// else the failure of a step. Unless 0, the marker stays.
int undo_killed_set(const std::string& marker);

class AppendMarker {
public:
    AppendMarker() = default;
    ~AppendMarker() { remove(); }
    AppendMarker(const AppendMarker&) = delete;
    AppendMarker& operator=(const AppendMarker&) = delete;

    // Adds the file to the marker of the set whose first file is the target, which the first file
    // makes, and puts it on the disk. 0, or the failure, and then the marker holds what it held
    // before. Where the folder refuses new files, or something not the program's has the
    // marker's name, there is no marker (and 0): a kill of such a set is not undone.
    int keep(const std::string& first_target, const AppendedFile& file);
    // Adds the plan of the set's commit in the same way, making the marker where there is none.
    int keep_plan(const std::string& first_target, const CommitPlan& plan);
    // Whether the marker is there (something has been kept).
    bool made() const { return fd_ >= 0; }
    // The set has taken its place or is put back: the marker goes.
    void remove();
    // The set could not be put back whole: the marker stays for the next set to undo what is left.
    void leave();

private:
    int add(const std::string& first_target, std::string_view lines);
    int make(const std::string& marker);

    int fd_ = -1;
    std::string name_;
    std::int64_t size_ = 0;
    bool unmarked_ = false;   // no marker can be had for this set
};

} // namespace vantrel
