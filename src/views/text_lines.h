#pragma once
// How the text page reads a file: its lines counted once, then the window of text built from
// the lines asked for, and positions translated between the window and the file. Nothing here
// needs a widget: the lines come from a record source, a file unit or plain bytes.
//
//   ByteLines lines(bytes);
//   LineSurvey survey = survey_lines(lines, false);
//   lines.rewind();
//   TextWindow window = build_text_window(lines, {1, 40, survey.nlines, true, "Heading"});

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_bytes.h"
#include "common/record_stream.h"
#include "views/text_viewer.h"

namespace vantrel::views {

// The characters of a line the page shows; longer lines are cut there.
inline constexpr std::size_t shown_line_length = 200;
inline constexpr int max_spectrum_blocks = 100;

// Records that can be read again from the first.
class LineSource : public RecordSource {
public:
    virtual int rewind() = 0;
};

// The records of a text held in memory, split where a file unit splits the same bytes: lines
// ended by LF or CR LF; a last line without a line end is a record. Of each record the first
// `kept` bytes are kept, as a unit's reader keeps them.
class ByteLines final : public LineSource {
public:
    explicit ByteLines(std::string_view bytes, std::size_t kept = std::string::npos)
        : bytes_(bytes), keeping_{.kept = kept}
    {
    }
    int next_record(std::string& record) override;
    int rewind() override;

private:
    std::string_view bytes_;
    RecordKeeping keeping_;
    std::size_t next_ = 0;
};

// The records of the file open on a unit, the first `kept` bytes of each; every read and rewind
// sets the IOS word.
class UnitLines final : public LineSource {
public:
    explicit UnitLines(int unit, std::size_t kept = std::string::npos) : unit_(unit), keeping_{.kept = kept} {}
    int next_record(std::string& record) override;
    int rewind() override;

private:
    int unit_;
    RecordKeeping keeping_;
};

struct LineSurvey {
    std::int32_t nlines = 0;            // records read before the first failed read
    std::size_t longest = 0;            // length of the longest of them, as far as the source keeps them
    std::int32_t nlines_spectrum = 0;   // spectrum files: the first blank record after record 1
    std::int32_t spectrum_blocks = 0;   // spectrum files: blocks of non-blank records, at most 100
};

// One pass over the records, as the page counts a file it is given.
LineSurvey survey_lines(RecordSource& lines, bool spectrum_file);

// The number in front of a line when numbers are on: k right-aligned in 4 columns up to 9999,
// in its own digits above, then one blank.
std::string number_prefix(std::int32_t line);

struct WindowRequest {
    std::int32_t first_line = 1;        // the first line asked for (the scroll bar's position)
    std::int32_t last_line = 1;         // reading stops after this line
    std::int32_t nlines = 1;            // lines of the file as counted when it was shown
    bool line_numbers = false;
    std::string_view heading;           // shown above line 1 when not blank
};

struct TextWindow {
    std::string text;                   // window lines, each ended by CR LF, cut at 64000 bytes
    std::vector<WindowLine> lines;
    std::int32_t iline_top = 0;         // the first file line placed; 0 when none was
};

// Reads the lines from the first on and places those from first_line to last_line. A blank
// first line is not shown (the second line of the file becomes line 1), an empty file shows
// "The file is empty", a line whose first character is a form feed shows as a rule of 72
// underscores, an empty line and the rest of the line.
TextWindow build_text_window(RecordSource& lines, const WindowRequest& request);

// A place in the file: the line and the number of its characters that lie before the place.
struct FilePosition {
    std::int32_t line = 0;              // 0: before the first line
    std::int32_t column = 0;
    bool operator==(const FilePosition&) const = default;
};

// The file place of a byte position of the window: inside a line-number prefix it is the
// start of the line; on a heading or on the rule of a form feed it is the start of the next
// file line; past the last line, the start of the line after it.
FilePosition file_position_at(const std::vector<WindowLine>& lines, std::size_t position);

// Whether the position lies in the text of a file line (not in a heading, rule or prefix).
bool in_file_text(const std::vector<WindowLine>& lines, std::size_t position);

struct WindowRange {
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const WindowRange&) const = default;
};

// The window's bytes of the characters from column `column` (from 1) of a file line, `length`
// of them; nothing when the line is not in the window or they are not all shown.
std::optional<WindowRange> window_range_of(const std::vector<WindowLine>& lines, std::int32_t file_line,
                                           std::int32_t column, std::int32_t length);

// The window line that shows a file line; nullptr when it is not in the window.
const WindowLine* window_line_of(const std::vector<WindowLine>& lines, std::int32_t file_line);

} // namespace vantrel::views
