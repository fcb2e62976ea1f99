#pragma once
// Where a record ends in a run of bytes, and what a reader keeps of it. A record ends at LF, a CR
// just before that LF not being part of it; a CR anywhere else (a last line ending in a lone CR
// too) belongs to the record. The record files and the readers of bytes in memory both split
// their records here, so a file and the same bytes in memory always give the same records.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// What a reader keeps of the records it reads.
struct RecordKeeping {
    // The first bytes of a record that are kept; the rest is passed over as it is read, so that a
    // line costs its reading and no more.
    std::size_t kept = std::string::npos;
    // Every CR at the end of a record belongs to its line end, not only the one before the LF (a
    // last line's too): a file whose CR LF line ends went through one more conversion ends its
    // lines in CR CR LF.
    bool carriage_return_runs = false;
    // The padding bytes of DOS-era editors (is_padding_byte) that run, with line ends between
    // them, to the end of a file are its end (file units only).
    bool padding_ends_file = false;
};

// A Ctrl-Z, a form feed or a NUL: what DOS-era editors end a text file with.
inline bool is_padding_byte(char c)
{
    return c == '\x1A' || c == '\f' || c == '\0';
}

struct RecordPiece {
    std::size_t used = 0;   // bytes taken from the front, the LF included
    bool ended = false;     // an LF ended the record
};

// Puts one record together from the pieces of bytes it arrives in, keeping what the reader keeps.
class RecordAssembly {
public:
    RecordAssembly(std::string& record, const RecordKeeping& keeping)
        : record_(record), kept_(keeping.kept), runs_(keeping.carriage_return_runs)
    {
        record_.clear();
    }

    // Takes the bytes up to the first LF and the LF (all of them when there is none).
    RecordPiece take(std::string_view bytes)
    {
        const std::size_t line_end = bytes.find('\n');
        const std::string_view body = bytes.substr(0, line_end);
        const std::size_t room = kept_ > record_.size() ? kept_ - record_.size() : 0;
        const std::size_t taken = std::min(room, body.size());
        record_.append(body.substr(0, taken));
        look_past_kept(body.substr(taken));
        const std::size_t last_other = body.find_last_not_of('\r');
        trailing_crs_ = last_other == std::string_view::npos ? trailing_crs_ + body.size() : body.size() - last_other - 1;
        length_ += body.size();
        if (line_end == std::string_view::npos)
            return {bytes.size(), false};
        end(runs_ ? trailing_crs_ : std::min<std::size_t>(trailing_crs_, 1));
        return {line_end + 1, true};
    }

    // The bytes end without a line end: what came is the last record.
    void end_without_line_end() { end(runs_ ? trailing_crs_ : 0); }

    // Something other than blanks lies past the bytes kept, the CRs of its line end not counted:
    // what was passed over is more than the blanks a fixed-length record is padded with.
    bool cut() const { return cut_; }

private:
    // The bytes of the record past the bytes kept: only blanks, and CRs that may still turn out
    // to be its line end, leave it whole.
    void look_past_kept(std::string_view passed)
    {
        for (std::size_t at = 0; !cut_ && at < passed.size();) {
            const std::size_t other = passed.find_first_not_of('\r', at);
            crs_past_kept_ += (other == std::string_view::npos ? passed.size() : other) - at;
            if (other == std::string_view::npos)
                break;
            // A blank after a CR leaves that CR inside the record, as any other byte does.
            cut_ = passed[other] != ' ' || crs_past_kept_ > 0;
            const std::size_t next = passed.find_first_not_of(' ', other);
            at = next == std::string_view::npos ? passed.size() : next;
        }
    }

    void end(std::size_t line_end_crs)
    {
        if (crs_past_kept_ > line_end_crs)
            cut_ = true;
        length_ -= line_end_crs;
        trailing_crs_ = 0;
        if (record_.size() > length_)
            record_.resize(length_);
    }

    std::string& record_;
    std::size_t kept_;
    bool runs_;
    std::size_t length_ = 0;         // of the whole record, what was passed over included
    std::size_t trailing_crs_ = 0;   // the CRs at the end of the bytes taken so far
    std::size_t crs_past_kept_ = 0;  // the CRs past the kept bytes since the last other byte
    bool cut_ = false;
};

} // namespace vantrel
