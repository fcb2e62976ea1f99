#pragma once
// The one way the program makes a temporary file: created new and exclusively (never through a
// link, never over a file that exists), the user's alone (mode 600), under a name of the
// program's own with a mark no user's file carries, and held under an exclusive lock for as long
// as it is open. A file of such a name that nobody holds is what a killed run of the program
// left: it is taken over, locked before it is emptied, and made the user's alone. A file just
// made that cannot be locked at once, or that its name no longer names once locked, is another
// writer's, which took it over in between: it is passed by. A name held by a file that is not the
// program's (a link, a folder, another user's file, a hard-linked file, a file that anyone but
// the user may write), or by one that a killed set keeps until the next set on it settles it, is
// passed over for the next one.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include "common/kept_files.h"

namespace vantrel {

// How the names of a temporary file are formed: folder + stem + mark + ".tmp", then
// folder + stem + mark + ".1.tmp" and so on (another ending than ".tmp" where it is given). Where
// the name would be longer than the longest path given or than a folder entry may be, the stem is
// cut at its end (keeping its extension where it can) and a check of the whole stem follows the
// mark: folder + cut stem + mark + "-" + twelve hexadecimal digits + ".tmp", so that a temporary
// name fits wherever its target's name fits and two targets never share one. In a folder so deep
// that not even the check fits into the longest path, the name goes past it, whole where a folder
// entry holds it.
struct TemporaryNames {
    std::string folder;               // with its trailing separator, or empty for the current one
    std::string stem;
    std::string mark = "~vantrel";
    std::string ending = ".tmp";
    std::size_t longest_path = 260;
    // Names that several targets share: one held by a live writer is passed over. Otherwise the
    // writer is writing the same target, and the file is refused as in use.
    bool shared = false;
};

// Names beside a target: its folder, its name and the program's mark.
TemporaryNames temporary_names_beside(std::string_view target);

inline constexpr int temporary_name_attempts = 100;
std::string temporary_name(const TemporaryNames& names, int attempt);

// The names to which a file system that cannot swap two files moves a target's old file aside
// while the new file takes the target's: its temporary names after the first. The first of them
// that is accepted, or empty.
std::string aside_name(std::string_view target, const std::function<bool(const std::string&)>& accepted);

struct TemporaryFile {
    int descriptor = -1;   // open for reading and writing, locked, empty
    std::string name;
    struct stat locked {};   // the file as it was once locked under its name
};

// Creates the first free temporary file. 0, or the failure: the system's reason, EEXIST when all
// names are held, ios_error::in_use when another writer holds one of the names that are not shared.
int create_temporary_file(const TemporaryNames& names, TemporaryFile& made);

// Locks a file just made (O_EXCL) under the name; locked then holds what it is. Until it is held, a
// writer that met the name may have taken the file over as a killed run's leftover, and may even
// have put it in its target's place since: then the file is that writer's, and false.
bool lock_new_file(int fd, const std::string& name, struct stat& locked);

// What holds a name of the program's own: a leftover, locked; a file a writer holds; a file kept
// for a killed set (an old file or a new one that the plan of its commit names, see
// common/append_marker.h), which only the next set on that set's first file may act on; or
// something that is not the program's.
enum class Leftover { locked, held, kept, not_ours };

// A file under one of the program's names that a killed run left: a plain file of the user's own
// with no other name, that nobody else may write (nor may have written), that no writer holds
// and that no killed set keeps (of those that kept gives for the name's folder; none for a
// marker, which no plan names). It is opened and locked, and only then checked to be still that
// file under that name; the descriptor, with locked what it is, or -1 with found saying why not
// (not_ours also when nothing has the name).
int lock_leftover(const std::string& name, Leftover& found, KeptFiles* kept, struct stat& locked);

// Removes what killed runs left under the names; a file a writer holds or a killed set keeps, or
// one that is not the program's, stays.
void remove_leftovers(const TemporaryNames& names);

} // namespace vantrel
