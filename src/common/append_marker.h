#pragma once
// What a set of files written at their ends keeps beside its first file, so that a writer killed
// half-way is undone by the next one: the size every appended file had before its first appended
// byte, in a small marker that is on the disk before that byte is written and goes when the set
// has taken its place or been put back. The marker is locked while its writer lives; one that
// nobody holds is a killed writer's, and the next set on the same first file cuts every file it
// names back to its recorded size before it opens anything: only a file that is still the one
// recorded (the same name, device and inode, the same bytes before that size), and only when it
// has grown. Only the user may write the marker (mode 600).
//
// The marker NAME~vantrel.append holds lines ending in CR LF: a first line
//     Vantrel append marker 1
// and then one line for each file written at its end,
//     SIZE DEVICE INODE CHECK LENGTH NAME
// five decimal numbers, each followed by one blank (CHECK the check of the bytes that ended the
// file, see check_of_bytes_before), and the file's absolute name of LENGTH bytes. A marker that
// cannot be read whole in that form undoes nothing.

#include <string>
#include <string_view>

#include "common/file_replacement.h"

namespace vantrel {

// The marker of a set whose first file is the target (the name as the set was given it).
std::string append_marker_name(std::string_view first_target);

// Undoes what the writer of a marker that nobody holds left, then removes the marker. 0 also
// where there is no marker or one that is not the program's (a link, a folder, another user's
// file, one that anyone but the user may write and so may have rewritten), which is left alone
// and cuts nothing; ios_error::in_use while another writer holds the marker or a file it
// names; else the failure of a cut, and the marker stays.
int undo_killed_append(const std::string& marker);

class AppendMarker {
public:
    AppendMarker() = default;
    ~AppendMarker() { remove(); }
    AppendMarker(const AppendMarker&) = delete;
    AppendMarker& operator=(const AppendMarker&) = delete;

    // Adds the file to the marker, which the first file makes, and puts it on the disk. 0, or the
    // failure, and then the marker holds what it held before. Where the folder refuses new files,
    // or something not the program's has the marker's name, there is no marker (and 0): a kill
    // of such a set is not undone.
    int keep(const std::string& marker, const AppendedFile& file);
    // The set has taken its place or is put back: the marker goes.
    void remove();
    // The set could not be put back whole: the marker stays for the next set to undo what is left.
    void leave();

private:
    int make(const std::string& marker);

    int fd_ = -1;
    std::string name_;
    std::int64_t size_ = 0;
    bool unmarked_ = false;   // no marker can be had for this set
};

} // namespace vantrel
