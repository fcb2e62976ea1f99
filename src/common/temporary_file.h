#pragma once
// The one way the program makes a temporary file: created new and exclusively (never through a
// link, never over a file that exists), under a name of the program's own with a mark no user's
// file carries, and held under an exclusive lock for as long as it is open. A file of such a name
// that nobody holds is what a killed run of the program left: it is taken over. A name held by a
// file that is not the program's (a link, a folder, another user's file, a hard-linked file) is
// passed over for the next one.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// How the names of a temporary file are formed: folder + stem + mark + ".tmp", then
// folder + stem + mark + ".1.tmp" and so on. The stem is cut at its end where the name would be
// longer than the longest path given or than a folder entry may be, so that a temporary name fits
// wherever its target's name fits.
struct TemporaryNames {
    std::string folder;               // with its trailing separator, or empty for the current one
    std::string stem;
    std::string mark = "~vantrel";
    std::size_t longest_path = 260;
    // Names that several targets share: one held by a live writer is passed over. Otherwise the
    // writer is writing the same target, and the file is refused as in use.
    bool shared = false;
};

// Names beside a target: its folder, its name and the program's mark.
TemporaryNames temporary_names_beside(std::string_view target);

inline constexpr int temporary_name_attempts = 100;
std::string temporary_name(const TemporaryNames& names, int attempt);

struct TemporaryFile {
    int descriptor = -1;   // open for reading and writing, locked, empty
    std::string name;
};

// Creates the first free temporary file. 0, or the failure: the system's reason, EEXIST when all
// names are held, ios_error::in_use when another writer holds one of the names that are not shared.
int create_temporary_file(const TemporaryNames& names, TemporaryFile& made);

} // namespace vantrel
