/*
 * Reads records from a line source to count a file's lines in one pass, then reads them again from
 * the first to build the page's window text. Each placed line is recorded in a map entry with its
 * byte start, prefix and shown lengths, and any skipped leading characters. The query functions
 * translate between window bytes and file places using only that map. They rely on the entries
 * being in ascending start order, as build_text_window appends them.
 */
#include "views/text_lines.h"

#include <algorithm>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/record_bytes.h"
#include "common/record_layout.h"

namespace vantrel::views {

namespace {

constexpr char form_feed = '\f';
constexpr std::size_t rule_length = 72;
// Every window line ends in these two bytes. file_position_at counts both as part of the line they
// end.
constexpr std::string_view line_end = "\r\n";

bool blank_in_shown_part(std::string_view record)
{
    return is_blank(record.substr(0, shown_line_length));
}

// What a file line shows of itself: the shown part without trailing blanks. A CR inside the
// line would start a window line of its own on screen and put every later line out of step
// with the map, so it shows as a blank.
std::string shown_text(std::string_view line)
{
    std::string text(trimmed(line));
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// Builds the window, cutting it at its capacity, and notes what each line placed shows.
class WindowBuilder {
public:
    explicit WindowBuilder(TextWindow& window) : window_(window) {}

    // Once the window is full, add places nothing more, so later lines get no map entry and cannot
    // be found by the queries.
    bool full() const { return window_.text.size() >= text_window_capacity; }

    void add(std::int32_t file_line, std::string_view prefix, std::size_t skipped, std::string_view text)
    {
        if (full())
            return;
        WindowLine line;
        line.file_line = file_line;
        line.start = window_.text.size();
        line.skipped = skipped;
        // The prefix is cut first, then the text, then the line end, and the entry records only
        // what was appended. For example, with 3 bytes of room and prefix "   7 ", prefix becomes
        // 3, shown 0, and no line end is added.
        const std::size_t room = text_window_capacity - line.start;
        line.prefix = std::min(prefix.size(), room);
        line.shown = std::min(text.size(), room - line.prefix);
        window_.text.append(prefix.substr(0, line.prefix));
        window_.text.append(text.substr(0, line.shown));
        window_.text.append(line_end.substr(0, std::min(line_end.size(), text_window_capacity - window_.text.size())));
        window_.lines.push_back(line);
    }

private:
    TextWindow& window_;
};

} // namespace

int ByteLines::next_record(std::string& record)
{
    RecordAssembly assembly(record, keeping_);
    if (next_ >= bytes_.size())
        return ios_end_of_file;
    // A last line without a line end still yields its record, ended here.
    const RecordPiece piece = assembly.take(bytes_.substr(next_));
    if (!piece.ended)
        assembly.end_without_line_end();
    next_ += piece.used;
    return ios_ok;
}

int ByteLines::rewind()
{
    next_ = 0;
    return ios_ok;
}

int UnitLines::next_record(std::string& record)
{
    return read_record(unit_, record, keeping_);
}

int UnitLines::rewind()
{
    return rewind_unit(unit_);
}

LineSurvey survey_lines(RecordSource& lines, bool spectrum_file)
{
    LineSurvey survey;
    std::string record;
    bool after_blank = true;
    // Any status other than ios_ok ends the count, an error as well as end of file.
    while (lines.next_record(record) == ios_ok) {
        ++survey.nlines;
        survey.longest = std::max(survey.longest, record.size());
        if (!spectrum_file)
            continue;
        const bool blank = blank_in_shown_part(record);
        // The first blank record after record 1 is noted by its number. With records 1–5 filled
        // and 6 blank, nlines_spectrum is 6.
        if (blank && survey.nlines_spectrum == 0 && survey.nlines > 1)
            survey.nlines_spectrum = survey.nlines;
        // A block starts at each non-blank record that follows a blank one or opens the file.
        if (!blank && after_blank && survey.spectrum_blocks < max_spectrum_blocks)
            ++survey.spectrum_blocks;
        after_blank = blank;
    }
    return survey;
}

std::string number_prefix(std::int32_t line)
{
    std::string digits(line <= 9999 ? 4 : 11, ' ');
    write_text(digits, line <= 9999 ? "(I4)" : "(I0)", {line});
    if (line > 9999)
        digits = std::string(trimmed(digits));
    return digits + ' ';
}

TextWindow build_text_window(RecordSource& lines, const WindowRequest& request)
{
    TextWindow window;
    WindowBuilder builder(window);
    std::string record;
    for (std::int32_t i = 1; i <= request.nlines; ++i) {
        int ios = lines.next_record(record);
        if (i == 1 && ios == ios_end_of_file) {
            record = "The file is empty";
            ios = ios_ok;
        } else if (i == 1 && ios == ios_ok && blank_in_shown_part(record)) {
            ios = lines.next_record(record);
        }
        if (ios != ios_ok)
            break;
        const std::string_view line = std::string_view(record).substr(0, shown_line_length);
        if (!builder.full() && i >= request.first_line) {
            if (i == 1 && !is_blank(request.heading))
                builder.add(0, {}, 0, shown_text(request.heading));
            if (window.iline_top == 0)
                window.iline_top = i;
            const std::string prefix = request.line_numbers ? number_prefix(i) : std::string();
            if (!line.empty() && line.front() == form_feed) {
                builder.add(0, {}, 0, std::string(rule_length, '_'));
                builder.add(0, {}, 0, {});
                builder.add(i, prefix, 1, shown_text(line.substr(1)));
            } else {
                builder.add(i, prefix, 0, shown_text(line));
            }
        }
        if (i >= request.last_line)
            break;
    }
    return window;
}

namespace {

// The window line that holds the position: the last one starting at or before it.
std::size_t line_index_at(const std::vector<WindowLine>& lines, std::size_t position)
{
    const auto after = std::upper_bound(lines.begin(), lines.end(), position,
                                        [](std::size_t p, const WindowLine& line) { return p < line.start; });
    // No entry is found when position lies before the first start. Both callers return before that
    // case, so the minus 1 never underflows.
    return static_cast<std::size_t>(after - lines.begin()) - 1;
}

FilePosition start_of_line_after(const std::vector<WindowLine>& lines, std::size_t index)
{
    for (std::size_t j = index + 1; j < lines.size(); ++j)
        if (lines[j].file_line > 0)
            return {lines[j].file_line, 0};
    // With no file line after index, the place is the line after the last file line at or before
    // it. With only a heading, it is {}.
    for (std::size_t j = index + 1; j-- > 0;)
        if (lines[j].file_line > 0)
            return {lines[j].file_line + 1, 0};
    return {};
}

} // namespace

FilePosition file_position_at(const std::vector<WindowLine>& lines, std::size_t position)
{
    if (lines.empty() || position < lines.front().start)
        return {};
    const std::size_t index = line_index_at(lines, position);
    const WindowLine& line = lines[index];
    const std::size_t text_end = line.start + line.prefix + line.shown;
    // On a last line with start 0, prefix 5 and shown 10, text_end is 15. Positions 15 and 16 (CR
    // LF) give column 10, and position 17 gives the start of the next line.
    if (line.file_line == 0 || position > text_end + line_end.size() - 1)
        return start_of_line_after(lines, index);
    const std::size_t text_start = line.start + line.prefix;
    if (position < text_start)
        return {line.file_line, 0};
    const std::size_t into = std::min(position, text_end) - text_start;
    return {line.file_line, static_cast<std::int32_t>(line.skipped + into)};
}

bool in_file_text(const std::vector<WindowLine>& lines, std::size_t position)
{
    if (lines.empty() || position < lines.front().start)
        return false;
    const WindowLine& line = lines[line_index_at(lines, position)];
    const std::size_t text_start = line.start + line.prefix;
    // Unlike file_position_at, the line-end bytes count as outside the text here.
    return line.file_line > 0 && position >= text_start && position < text_start + line.shown;
}

const WindowLine* window_line_of(const std::vector<WindowLine>& lines, std::int32_t file_line)
{
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [file_line](const WindowLine& line) { return line.file_line == file_line; });
    return found == lines.end() ? nullptr : &*found;
}

std::optional<WindowRange> window_range_of(const std::vector<WindowLine>& lines, std::int32_t file_line,
                                           std::int32_t column, std::int32_t length)
{
    const WindowLine* line = file_line > 0 ? window_line_of(lines, file_line) : nullptr;
    if (!line || column < 1 || length < 1)
        return std::nullopt;
    const auto first = static_cast<std::size_t>(column - 1);
    // On a form-feed line, column 1 is the form feed itself, which is not shown. Its first (0) is
    // below skipped (1), so there is no range.
    if (first < line->skipped)
        return std::nullopt;
    const std::size_t offset = first - line->skipped;
    if (offset + static_cast<std::size_t>(length) > line->shown)
        return std::nullopt;
    // Column 3 with length 2 on a form-feed line gives offset 1. The range runs from start +
    // prefix + 1 for two bytes.
    const std::size_t start = line->start + line->prefix + offset;
    return WindowRange{start, start + static_cast<std::size_t>(length)};
}

} // namespace vantrel::views
