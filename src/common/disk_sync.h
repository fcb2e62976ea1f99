#pragma once
// Bytes and names that reach the disk before the program goes on. A file is synced before it takes
// its target's place, and the folder after the renames, so that a power loss leaves the old file
// or the new one, never an empty or torn one. Each sync is an I/O step of its own
// (common/fault_injection.h): its failure is that step's failure.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The bytes, size and mode of the file open on the descriptor reach the disk. 0, or the failure
// (the injected one, or the system's); the step goes by the name given.
int synced_file(int fd, const std::string& name);

// The entries of the folder the file is in (names given, renamed and removed) reach the disk. 0,
// or the failure; the step goes by the file's name, the entry it makes sure of. A folder that may
// not be opened for reading, or a file system that does not sync folders, leaves nothing to do.
int synced_folder_of(const std::string& file);

// The folders of the files, each once, the step going by the first file in it. 0, or the failure,
// and then failed (where given) is the index of the file it went by.
int synced_folders_of(const std::vector<std::string>& files, std::size_t* failed = nullptr);

// The folder a file's name is in: what comes before its last separator ("/" for a file at the
// root, "." for a name without a folder).
std::string folder_of(const std::string& file);
// The name a file has in its folder: what comes after its last separator.
std::string entry_name_of(std::string_view file);

} // namespace vantrel
