/*
 * Splits a path into drive, folder, name and extension and writes them into blank-padded fields,
 * by default the shared PathParts that each later split overwrites. splitpath() first makes the
 * path absolute with absolute_path(), and falls back to the path as given when the absolute form
 * does not fit the name field. split_path_as_given() skips that step. Both refuse a path that is
 * itself too long, blanking all four fields and returning -1.
 */
#include "common/split_path.h"

#include <filesystem>
#include <system_error>

#include "common/fixed_text.h"
#include "common/name_field.h"
#include "common/record_file.h"

namespace vantrel {

namespace {

bool is_ascii_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool starts_with_drive(std::string_view path)
{
    return path.size() >= 2 && is_ascii_letter(path[0]) && path[1] == ':';
}

bool is_absolute_already(std::string_view path)
{
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || starts_with_drive(path);
}

int assign_parts(const PathSplit& split, std::string& drive, std::string& dir, std::string& name,
                 std::string& ext)
{
    assign_fixed(drive, split.drive);
    assign_fixed(dir, split.dir);
    assign_fixed(name, split.name);
    assign_fixed(ext, split.ext);
    // The result is the folder's length without trailing blanks, so a path with no folder gives 0.
    return static_cast<int>(len_trim(dir));
}

int refuse(std::string& drive, std::string& dir, std::string& name, std::string& ext)
{
    assign_parts(PathSplit{}, drive, dir, name, ext);
    return -1;
}

} // namespace

PathSplit split_path_parts(std::string_view path)
{
    const std::string_view full = trimmed(path);
    const std::size_t separator = full.find_last_of("/\\");
    const std::size_t drive_end = starts_with_drive(full) ? 2 : 0;
    const std::size_t dot = full.find_last_of('.');
    // A point before the last separator belongs to a folder: in C:\data\run.v2\file the name is
    // "file" and there is no extension.
    const bool has_ext = dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator);
    const std::size_t ext_start = has_ext ? dot : full.size();

    PathSplit split;
    split.drive = std::string(full.substr(0, drive_end));
    split.ext = std::string(full.substr(ext_start));
    if (separator != std::string_view::npos) {
        // The folder keeps both of its separators: C:\data\run.dat gives drive "C:", folder
        // "\data\", name "run" and extension ".dat".
        split.dir = std::string(full.substr(drive_end, separator + 1 - drive_end));
        split.name = std::string(full.substr(separator + 1, ext_start - separator - 1));
    } else {
        split.name = std::string(full.substr(drive_end, ext_start - drive_end));
    }
    return split;
}

std::string absolute_path(std::string_view path)
{
    const std::string_view given = trimmed(path);
    if (is_absolute_already(given)) {
        // Only a path that begins with '/' is normalized; one that begins with a backslash or a
        // drive letter is returned trimmed but otherwise unchanged.
        if (given[0] != '/')
            return std::string(given);
        return std::filesystem::path(given).lexically_normal().string();
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error)
        return std::string(given);
    if (given.empty())
        return folder.string();
    return (folder / given).lexically_normal().string();
}

int splitpath(std::string_view path, std::string& drive, std::string& dir, std::string& name,
              std::string& ext)
{
    const std::string_view given = trimmed(path);
    if (!name_fits_or_warn(given))
        return refuse(drive, dir, name, ext);
    const std::string full = absolute_path(given);
    // The too-long check on the given path comes first. An absolute form that does not fit is then
    // not refused but replaced by the given path.
    return assign_parts(split_path_parts(fits_name_field(full) ? std::string_view(full) : given),
                        drive, dir, name, ext);
}

int splitpath(std::string_view path, PathParts& parts)
{
    return splitpath(path, parts.path_drive, parts.path_dir, parts.path_name, parts.path_ext);
}

int splitpath(std::string_view path)
{
    return splitpath(path, path_parts());
}

int split_path_as_given(std::string_view path, PathParts& parts)
{
    const std::string_view given = trimmed(path);
    if (!name_fits_or_warn(given))
        return refuse(parts.path_drive, parts.path_dir, parts.path_name, parts.path_ext);
    return assign_parts(split_path_parts(given), parts.path_drive, parts.path_dir, parts.path_name,
                        parts.path_ext);
}

int split_path_as_given(std::string_view path)
{
    return split_path_as_given(path, path_parts());
}

PathParts& path_parts()
{
    static PathParts parts;
    return parts;
}

void reset_path_parts()
{
    path_parts() = PathParts{};
}

} // namespace vantrel
