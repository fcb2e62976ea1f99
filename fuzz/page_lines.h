#pragma once
// The lines of a file in memory as the text page numbers them, worked out here on their own so
// that the targets of the text page and of Find can hold the readers to them.

#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "views/text_lines.h"

namespace vantrel::fuzz {

// The records: lines ended by LF or CR LF, and a last line without its line end (a lone CR at
// its end is part of it).
inline std::vector<std::string_view> records_of(std::string_view bytes)
{
    std::vector<std::string_view> records;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view record = bytes.substr(0, end);
        if (end != std::string_view::npos && record.ends_with('\r'))
            record.remove_suffix(1);
        records.push_back(record);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    }
    return records;
}

inline bool blank_as_shown(std::string_view record) { return is_blank(record.substr(0, views::shown_line_length)); }

// Line k of the page is element k-1: a first record blank as far as the page shows it is passed
// over, and an empty file is one line that says so.
inline std::vector<std::string_view> page_lines_of(std::string_view bytes)
{
    std::vector<std::string_view> lines = records_of(bytes);
    if (lines.empty())
        return {"The file is empty"};
    if (blank_as_shown(lines.front()))
        lines.erase(lines.begin());
    return lines;
}

} // namespace vantrel::fuzz
