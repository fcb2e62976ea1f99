#pragma once
// Record files by unit number. Records are written with CR LF and read with LF or CR LF; a last
// line without a line end is a record. Every operation sets the IOS word and returns it; a
// failure never ends the program: the caller reports it, stops its command and closes its files.

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/record_file.h"
#include "common/record_layout.h"

namespace vantrel {

// The fixed unit numbers of the program.
namespace unit {
inline constexpr int read_files = 1;     // parameter files, spectrum files, the file on the text page
inline constexpr int read_settings = 2;
inline constexpr int write_files = 3;    // settings, parameter, spectrum and converted files; a file to show
inline constexpr int log = 14;
inline constexpr int report = 15;
inline constexpr int control_quillmerane = 16;
inline constexpr int control_sambrevolinde = 17;
inline constexpr int first = 1;
inline constexpr int last = 100;
} // namespace unit

// OpenStatus, OpenMode, max_name_length, fits_name_field and the ios_error numbers come from
// common/record_file.h.

// The shared status word: set by every open, read, write, rewind, backspace and close; and the
// files open on the units 1..100.
struct FileUnits {
    int ios = 0;
    std::array<RecordFile, unit::last> files;
};
FileUnits& file_units();

int open_unit(int unit, std::string_view path, OpenMode mode);
// The unit takes over a descriptor open for writing (see RecordFile::adopt); the IOS word is set.
int adopt_unit(int unit, int descriptor, std::string name, std::int64_t position);
// Closing a closed unit does nothing. A failed flush or close returns > 0.
int close_unit(int unit, bool delete_file = false);
int rewind_unit(int unit);
int backspace_unit(int unit);

// Whole records without a layout: the next record without its line end (-1 at end of file), and
// one record written after the current position.
int read_record(int unit, std::string& record);
// The same, keeping of the record what the reader keeps (common/record_bytes.h); cut, when given,
// tells whether something other than blanks lies past what was kept.
int read_record(int unit, std::string& record, const RecordKeeping& keeping, bool* cut = nullptr);
int write_record(int unit, std::string_view record);
// Writes what is buffered for the unit; > 0 when that fails.
int flush_unit(int unit);

// Formatted records through the record-layout engine.
int read_unit(int unit, std::string_view layout, std::span<const InRef> targets);
int write_unit(int unit, std::string_view layout, std::span<const OutValue> values,
               Overflow overflow = Overflow::asterisks);
inline int read_unit(int unit, std::string_view layout, std::initializer_list<InRef> targets)
{
    return read_unit(unit, layout, std::span<const InRef>(targets.begin(), targets.size()));
}
inline int write_unit(int unit, std::string_view layout, std::initializer_list<OutValue> values,
                      Overflow overflow = Overflow::asterisks)
{
    return write_unit(unit, layout, std::span<const OutValue>(values.begin(), values.size()), overflow);
}

// Names are used without their trailing blanks; a name longer than max_name_length is refused.
// Whether anything (file or folder) of that name exists.
bool file_exists(std::string_view path);
// Whether anything holds the name, a link that leads nowhere included.
bool name_exists(const std::string& path);
bool unit_is_open(int unit);
// The full name of the file open on the unit; empty when the unit is closed.
std::string unit_file_name(int unit);
// The file open on the unit, as a source and sink of records; nullptr when the unit is closed
// or its number is out of range.
RecordFile* unit_file(int unit);
// Fails (> 0) when the new name exists or the old one is missing. Leaves the IOS word alone.
int rename_file(std::string_view old_path, std::string_view new_path);
// Puts the old file in the new name's place in one step, replacing a file of that name: at every
// moment the new name holds either its former content or the whole old file. Fails (> 0, the
// system's reason) when the old file is missing or cannot take the new name. Leaves the IOS word
// alone.
int replace_file(std::string_view old_path, std::string_view new_path);

// Swaps two existing files in one step: each name then holds what the other held. Fails (> 0,
// the system's reason) when either is missing, and with EINVAL where the file system cannot
// swap. Leaves the IOS word alone.
int exchange_files(std::string_view first_path, std::string_view second_path);

// Closes every unit; for tests and shut-down.
void reset_file_units();

} // namespace vantrel
