#pragma once
// Splitting a file name into drive, folder, name and extension. Both "/" and "\" separate folders,
// so names written on either platform split the same way; the extension is taken only after the
// last separator (/home/u/proj.v2/run has none), and a drive is only a letter and a colon at the
// very start. Drive, folder, name and extension joined again give the path split.

#include <string>
#include <string_view>

#include "common/record_file.h"

namespace vantrel {

// The four parts exactly as they stand in the path, without padding.
struct PathSplit {
    std::string drive;  // "C:" or empty
    std::string dir;    // begins and ends with a separator (after the drive), or empty
    std::string name;
    std::string ext;    // with its point, or empty
};

// Splits the path as given (trailing blanks removed), without making it absolute.
PathSplit split_path_parts(std::string_view path);

// The absolute form of the path against the current folder, with "." and ".." resolved; an empty
// path gives the current folder. A name that begins with "/", "\" or a drive letter and colon is
// taken as absolute already. The text unchanged (trimmed) when the current folder is unknown.
std::string absolute_path(std::string_view path);

// The fixed-length fields of the last path split into them. Each split overwrites them, so a
// caller that needs a part keeps it before the next split.
struct PathParts {
    std::string path_drive = std::string(10, ' ');
    std::string path_dir = std::string(max_name_length, ' ');
    std::string path_name = std::string(max_name_length, ' ');
    std::string path_ext = std::string(10, ' ');
};

PathParts& path_parts();
void reset_path_parts();

// Makes the path absolute, splits it and assigns each part to its field, cut to the field's
// length or blank-padded. Returns the length of the folder without trailing blanks.
// When the absolute form is longer than 260 characters the path is split as given, which names
// the same file; a path that is itself longer than 260 characters is refused with a warning,
// never cut: all four parts are then blank and the result is -1.
int splitpath(std::string_view path, std::string& drive, std::string& dir, std::string& name,
              std::string& ext);
int splitpath(std::string_view path, PathParts& parts);
int splitpath(std::string_view path);  // into path_parts()

// The same split of the path as given, without making it absolute (the refusal above included).
int split_path_as_given(std::string_view path, PathParts& parts);
int split_path_as_given(std::string_view path);  // into path_parts()

} // namespace vantrel
