#pragma once
// Byte-level file access by unit number, apart from the record files: open for reading or for
// writing, close, size, reads at a byte position and writes at the current position. The units
// 1 to 100 here are independent of the record-file units.
//
// Every routine returns false (len_file: -1) for a unit outside 1 to 100 or not open. A read or
// write that moves fewer bytes than asked is a failure; so is a failed close, and closing always
// frees the unit. No routine shows a message: callers test the result.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr int raw_unit_first = 1;
inline constexpr int raw_unit_last = 100;
inline constexpr int no_file_handle = -1;

struct RawFiles {
    // The descriptor open on each unit (index unit - 1), or no_file_handle.
    std::array<int, raw_unit_last> file_handles;
    // The name each open unit was opened with (empty when closed), so that a failure can be told
    // of the file it struck.
    std::array<std::string, raw_unit_last> file_names;
    RawFiles() { file_handles.fill(no_file_handle); }
};

RawFiles& raw_files();
// Closes every unit; for tests and shut-down.
void reset_raw_files();

// The name is used without its trailing blanks. Opening a unit that is open closes it first.
bool open_read(int unit, std::string_view name);
// Creates the file, or empties an existing one.
bool open_write(int unit, std::string_view name);
// Takes over a descriptor open for writing, under the name given; false (and the descriptor
// closed) when it is not open or the unit is out of range.
bool open_write_descriptor(int unit, int descriptor, std::string_view name);
bool close_file(int unit);
// The low 32 bits of the file size; -1 when the unit is not open or the size is unknown.
std::int32_t len_file(int unit);

// count bytes from byte position (0 is the first byte) into the first count places of the
// buffer; false when count is negative or larger than the buffer, and when the file ends first.
bool read_chars(int unit, std::int32_t position, std::string& text, std::int32_t count);
bool read_bytes(int unit, std::int32_t position, std::span<std::uint8_t> buffer, std::int32_t count);
// The 4-byte integer at the position, in the byte order of the machine.
bool read_long(int unit, std::int32_t position, std::int32_t& value);

// count bytes of the buffer at the current position (after the previous write).
bool write_bytes(int unit, std::string_view buffer, std::int32_t count);

} // namespace vantrel
