/*
 * Maps unit numbers 1..100 onto one program-wide array of RecordFile and forwards each unit
 * operation to that unit's file. Every per-unit call routes its result through set_ios, so the
 * shared ios word holds the last operation's outcome, and it returns that same value. A number
 * outside the range gives ios_error::bad_unit. The rename, replace and exchange calls check both
 * names first and leave the ios word alone.
 */
#include "common/file_units.h"

#include "common/fault_injection.h"
#include "common/fixed_text.h"
#include "common/renames.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {

// Returns its argument unchanged so that each operation can store its result and return it in one
// statement.
int set_ios(int status)
{
    file_units().ios = status;
    return status;
}

bool valid_unit(int unit)
{
    return unit >= unit::first && unit <= unit::last;
}

RecordFile* unit_slot(int unit)
{
    // Unit 1 is files[0] and unit 100 is files[99]; the array holds unit::last elements, so a
    // valid unit never indexes past it.
    return valid_unit(unit) ? &file_units().files[static_cast<std::size_t>(unit - unit::first)] : nullptr;
}

} // namespace

bool name_exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

FileUnits& file_units()
{
    // A function-local static is built on the first call, and every later call gets that same
    // table.
    static FileUnits units;
    return units;
}

int open_unit(int unit, std::string_view path, OpenMode mode)
{
    RecordFile* file = unit_slot(unit);
    if (file == nullptr)
        return set_ios(ios_error::bad_unit);
    // The file open before is closed first; when that close fails its data are lost, and the
    // caller hears of it rather than of a new file silently opened.
    if (file->is_open()) {
        if (const int status = file->close(); status != ios_ok)
            return set_ios(status);
    }
    return set_ios(file->open(path, mode));
}

int adopt_unit(int unit, int descriptor, std::string name, std::int64_t position)
{
    RecordFile* file = unit_slot(unit);
    // The unit owns the descriptor from this call on: each early failure closes it, so the caller
    // never closes it after calling. For example, unit 0 closes the descriptor and returns
    // bad_unit.
    if (file == nullptr) {
        if (descriptor >= 0)
            ::close(descriptor);
        return set_ios(ios_error::bad_unit);
    }
    if (file->is_open()) {
        if (const int status = file->close(); status != ios_ok) {
            if (descriptor >= 0)
                ::close(descriptor);
            return set_ios(status);
        }
    }
    return set_ios(file->adopt(descriptor, std::move(name), position));
}

int close_unit(int unit, bool delete_file)
{
    RecordFile* file = unit_slot(unit);
    if (file == nullptr)
        return set_ios(ios_error::bad_unit);
    return set_ios(file->close(delete_file));
}

int rewind_unit(int unit)
{
    RecordFile* file = unit_slot(unit);
    if (file == nullptr)
        return set_ios(ios_error::bad_unit);
    return set_ios(file->rewind());
}

int backspace_unit(int unit)
{
    RecordFile* file = unit_slot(unit);
    if (file == nullptr)
        return set_ios(ios_error::bad_unit);
    return set_ios(file->backspace());
}

int read_record(int unit, std::string& record)
{
    return read_record(unit, record, RecordKeeping{});
}

int read_record(int unit, std::string& record, const RecordKeeping& keeping, bool* cut)
{
    RecordFile* file = unit_slot(unit);
    // Even on a bad unit the record is emptied and cut is cleared, so the caller never acts on a
    // previous record's contents.
    if (file == nullptr) {
        record.clear();
        if (cut != nullptr)
            *cut = false;
        return set_ios(ios_error::bad_unit);
    }
    return set_ios(file->read_record(record, keeping, cut));
}

int write_record(int unit, std::string_view record)
{
    RecordFile* file = unit_slot(unit);
    if (file == nullptr)
        return set_ios(ios_error::bad_unit);
    return set_ios(file->write_record(record));
}

int flush_unit(int unit)
{
    RecordFile* file = unit_slot(unit);
    if (file == nullptr)
        return set_ios(ios_error::bad_unit);
    return set_ios(file->flush());
}

bool file_exists(std::string_view path)
{
    std::string name;
    // A name that fails the check counts as absent. Unlike name_exists, stat follows links, so a
    // link that leads nowhere is reported as missing here.
    if (checked_name(path, name) != ios_ok)
        return false;
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0;
}

bool unit_is_open(int unit)
{
    const RecordFile* file = unit_slot(unit);
    return file != nullptr && file->is_open();
}

std::string unit_file_name(int unit)
{
    const RecordFile* file = unit_slot(unit);
    return file != nullptr ? file->full_name() : std::string();
}

RecordFile* unit_file(int unit)
{
    RecordFile* file = unit_slot(unit);
    return file != nullptr && file->is_open() ? file : nullptr;
}

namespace {

// Both names of a rename, checked as every name is; the first fault found.
int checked_names(std::string_view old_path, std::string_view new_path, std::string& from, std::string& to)
{
    if (const int status = checked_name(old_path, from); status != ios_ok)
        return status;
    return checked_name(new_path, to);
}

} // namespace

int rename_file(std::string_view old_path, std::string_view new_path)
{
    std::string from;
    std::string to;
    if (const int status = checked_names(old_path, new_path, from, to); status != ios_ok)
        return status;
    // This lstat check only supplies ENOENT for a missing old name. The rename below still refuses
    // a new name that exists, even one that appears after this check.
    if (!name_exists(from))
        return ENOENT;
    // Never replaces an existing file, even one that appears between a check and the rename.
    return renamed_without_replacing(from, to);
}

int replace_file(std::string_view old_path, std::string_view new_path)
{
    std::string from;
    std::string to;
    if (const int status = checked_names(old_path, new_path, from, to); status != ios_ok)
        return status;
    // A fault injected for the destination name is returned before either file is touched.
    if (const int injected = injected_io_fault(IoStep::rename, to); injected != 0)
        return injected;
    if (::rename(from.c_str(), to.c_str()) != 0)
        return errno;
    return ios_ok;
}

int exchange_files(std::string_view first_path, std::string_view second_path)
{
    std::string first;
    std::string second;
    if (const int status = checked_names(first_path, second_path, first, second); status != ios_ok)
        return status;
    if (const int injected = injected_io_fault(IoStep::rename, second); injected != 0)
        return injected;
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) != 0)
        return errno == ENOSYS ? EINVAL : errno;
    return ios_ok;
}

void reset_file_units()
{
    FileUnits& units = file_units();
    // These closes go straight to each RecordFile, not through set_ios, so their results are
    // dropped; the ios word is then reset to 0.
    for (RecordFile& file : units.files)
        file.close();
    units.ios = 0;
}

} // namespace vantrel
