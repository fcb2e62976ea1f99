#pragma once
// What a hostile file test needs: a line far longer than any memory a reader may take, written
// without taking the disk space (a hole, which reads as NUL bytes), and a cap on the address
// space of a child process in which a reader must stay within it.

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vantrel::testing {

// Writes the head, then `hole` bytes that read as NULs without taking disk space, then the tail.
void write_with_hole(const std::filesystem::path& file, std::string_view head, std::size_t hole,
                     std::string_view tail);

// The bytes of address space the process holds now.
std::size_t address_space_in_use();

// Caps the address space of the process at what it holds now and `more` bytes; for a child
// process only (not under AddressSanitizer, whose shadow memory takes terabytes of it).
void cap_address_space(std::size_t more);

} // namespace vantrel::testing
