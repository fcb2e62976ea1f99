#pragma once
// Bytes read from a file open on a descriptor, at a position of their own (the descriptor's offset
// stays where it is).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel {

// At most the number of bytes given, from the position on, up to the file's end: fewer where the
// file ends before. Nothing when they cannot be read.
std::optional<std::string> bytes_at(int fd, std::int64_t from, std::size_t most);

} // namespace vantrel
