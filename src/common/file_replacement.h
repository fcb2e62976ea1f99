#pragma once
// One file written anew, or written on at its end, that takes its place only when told to, and
// keeps what the user set up around it. A symlink is followed to the file it finally names, which
// is the one written, unless another user made it in a shared folder (common/final_file.h); the
// new file is made beside that file, the user's alone (mode 600) while it is written, and gets
// its mode, its access ACL and, where the system allows, its owner and group just before it
// takes the file's place (a new target gets what a plain create would give it). Where no new file can be made
// beside it (a folder that may not be written), where it could not take the file's place
// (another user's file in a sticky folder), or where the file has other hard links, the file is
// written in place after a copy of its contents has gone to the system's temporary folder, from
// where it is put back when the writing fails. A file written at its end
// is cut back to its former size; what killed runs left beside it under the temporary names goes.
// While it is being written the file is held under an exclusive lock: a second writer is refused
// with ios_error::in_use. The lock is taken before anything of the file is looked at, and a file
// that another writer has put in the target's place since it was opened is opened instead.
//
//   FileReplacement file;
//   if (file.open("run.dat", false) != 0) ...   // nothing has changed
//   ... write on file.descriptor() ...
//   if (file.commit() != 0) file.put_back();
//
// A file takes its place only once its bytes are on the disk, and its folder's new entry reaches
// the disk before the commit counts as done: a power loss leaves the old file or the new one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include "common/file_access.h"
#include "common/recorded_file.h"
#include "common/temporary_file.h"

namespace vantrel {

// A file of a set written at its end, as it was before: the set's name for it (beside the set's
// marker, common/append_marker.h) and the file it finally names, as it was.
struct AppendedFile {
    std::string name;
    RecordedFile before;
};

// A new file that takes its target's place, as the plan of its set's commit records it: the names
// by which the next set finds each file, wherever a killed commit left it, and what each file is.
struct PlacedFile {
    std::string target;      // the set's name for it, beside the set's marker
    std::string temporary;   // the new file's name until it takes the target's, beside the file the target finally names
    RecordedFile new_file;
    std::optional<RecordedFile> old_file;   // the target's before, where there was one
};

class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Prepares the writing of the target (its name without trailing blanks, already checked).
    // With append and an existing target the writing goes on at its end. Names of temporary
    // files are formed by names_for from the folder and name of the file finally written; by
    // default beside it. 0, or the failure, and then nothing has changed. A target that is a
    // folder gives EISDIR, a pipe or device ios_error::not_regular, another user's link in a
    // shared folder ios_error::foreign_link.
    using NamesFor = TemporaryNames (*)(std::string_view final_target);
    int open(const std::string& target, bool append, NamesFor names_for = &temporary_names_beside);

    // Where the bytes go: a descriptor of the caller's own (a duplicate), which the caller closes
    // and checks before put_in_place. -1 when the descriptor could not be had.
    int take_descriptor() const;
    // The name of the file the bytes go to, for the steps of the caller's writes.
    const std::string& written_name() const;
    // Whether the old file itself is written (its old contents kept elsewhere).
    bool writes_in_place() const { return way_ == Way::in_place; }
    // The byte offset the writing starts at (the old size when written at its end).
    std::int64_t start_offset() const { return kept_size_ < 0 ? 0 : kept_size_; }
    // Whether the old file is written at its end, and that file as it was.
    bool appends() const { return way_ == Way::at_end; }
    RecordedFile appended() const;

    // The mode the written file is to have in place of the old one's: a new file takes it as it
    // takes its place, a file written in place at once. 0, or the system's reason.
    int set_mode(mode_t mode);

    // The bytes written, on the disk (the step IoStep::sync on the written name). 0, or the failure.
    int sync() const;
    // Whether the file is written anew, to take the target's place; and then what it is.
    bool renames() const { return way_ == Way::new_file; }
    // The new file and the old one as they are once written (the set's name for the target left
    // to the set).
    PlacedFile placement() const;
    // The file finally written (links followed).
    const std::string& final_target() const { return final_target_; }

    // The new file, the user's alone while it was written, takes its mode and owner and then the
    // target's place; until finish or put_back the old one is kept.
    int put_in_place();
    // Whether it has.
    bool placed() const { return placed_; }
    // For a file alone: sync, put_in_place, the folder's new entry on the disk, finish. 0, or the
    // failure, and then put_back puts everything back.
    int commit();
    // Lets the old contents go.
    void finish();
    // Empties a file written in place, so that what was written frees its room before the old
    // contents go back; put_back follows.
    void drop_written();
    // Everything as it was before open; no temporary file is left. 0, or what could not be done.
    int put_back();

private:
    enum class Way { none, new_file, in_place, at_end };
    int lock_target(struct stat& info);
    int give_placed_mode();
    void release();

    Way way_ = Way::none;
    std::string final_target_;     // the file finally written, links followed
    bool existed_ = false;
    int target_fd_ = -1;           // on the old target, holding its lock; -1 for a new target
    TemporaryFile temporary_;      // the new file beside the target
    int kept_copy_fd_ = -1;        // the old contents of a file written in place, nameless
    std::int64_t kept_size_ = -1;  // the size of a file written at its end
    bool placed_ = false;          // the new file has the target's name; the old one the temporary's
    FileAccess placed_access_;     // what the new file gets as it takes its place
};

} // namespace vantrel
