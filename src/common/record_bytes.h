#pragma once
// Where a record ends in a run of bytes: at LF, a CR just before that LF not being part of the
// record; a CR anywhere else (a last line ending in a lone CR too) belongs to the record. The
// record files and the readers of bytes in memory both split their records here, so a file and
// the same bytes in memory always give the same records.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

struct RecordPiece {
    std::size_t used = 0;   // bytes taken from the front, the LF included
    bool ended = false;     // an LF ended the record
};

// Appends to record the bytes up to the first LF (all of them when there is none). When an LF
// ends the record, a CR that stands last in the record (one that came with an earlier piece
// included) is dropped with it.
inline RecordPiece append_record_piece(std::string& record, std::string_view bytes)
{
    const std::size_t line_end = bytes.find('\n');
    if (line_end == std::string_view::npos) {
        record.append(bytes);
        return {bytes.size(), false};
    }
    record.append(bytes.substr(0, line_end));
    if (!record.empty() && record.back() == '\r')
        record.pop_back();
    return {line_end + 1, true};
}

} // namespace vantrel
