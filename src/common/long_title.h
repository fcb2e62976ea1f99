#pragma once
// The caption of a file shown on the text page: a short label and the file's path, long paths
// fitted into one line of at most 79 characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::size_t long_title_length = 100;

// 100 characters, blank-padded. The label counts with its whole length, trailing blanks included.
// A path shorter than 80 characters follows the label on one line, or on a second line (after
// CR LF) when both together reach 80. A longer path keeps its beginning and its last element
// (from the last "/" or "\"), joined by "...", so that the line is 79 characters long.
std::string long_title(std::string_view label, std::string_view path);

} // namespace vantrel
