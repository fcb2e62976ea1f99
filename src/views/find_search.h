#pragma once
// The search of Find over the lines of a file: one line tested at a time, and a pass from a
// start place downwards or upwards that wraps around the file once. No widget is needed: the
// lines come from any LineSource.
//
//   ByteLines lines(bytes);
//   FindHit hit = find_in_lines(lines, nlines, "ab", {12, 4}, {.up = false});

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "views/text_lines.h"

namespace vantrel::views {

// The characters of a line that a search reads; longer lines are cut there.
inline constexpr std::size_t searched_line_length = 2000;

struct FindOptions {
    bool up = false;            // the last occurrence counts, not the first
    bool match_case = false;    // else the letters a-z match A-Z
    bool whole_word = false;
};

// The 1-based column of the first (or, upwards, the last) occurrence of text in the line that
// lies wholly within the characters from..to-1 (0-based); 0 when there is none. A whole word is
// judged by the characters around it in the whole line: letters, digits and a bracketed
// stretch such as "[ab]" hold a word together, every other character (a lone "]" among them)
// separates, and a search text of one character stands for itself.
std::size_t matching(std::string_view text, std::string_view line, std::size_t from, std::size_t to,
                     const FindOptions& options);

struct FindHit {
    std::int32_t line = 0;      // 0: nothing found
    std::int32_t column = 0;    // from 1
    bool operator==(const FindHit&) const = default;
};

// Searches lines 1..nlines from the start place: downwards from the character after the start,
// or upwards from the characters before it, then once more over the whole file. The start
// column counts the characters of its line before the start; line 0 starts before the first
// line (downwards) or after the last (upwards). A blank first line is passed over, as the page
// passes over it.
FindHit find_in_lines(LineSource& lines, std::int32_t nlines, std::string_view text, FilePosition start,
                      const FindOptions& options);

} // namespace vantrel::views
