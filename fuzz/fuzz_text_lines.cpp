// The text page's reading of a file in memory: the survey, the window of the lines asked for and
// the translation of window positions into file places. Four option bytes choose a spectrum
// file or not, line numbers, a heading, the lines asked for, the line count the window is built
// with, and a column and length to look up; the rest is the file.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "page_lines.h"
#include "views/text_lines.h"

namespace {

using namespace vantrel;
using namespace vantrel::views;

// The trailing blanks are part of the request; heading_shown trims them before comparing with the
// window.
constexpr std::string_view heading = "Report:  run.out   ";

struct Options {
    bool spectrum_file = false;
    bool line_numbers = false;
    bool with_heading = false;
    std::int32_t first_line = 1;
    std::int32_t last_line = 1;
    int count_choice = 0;
    std::int32_t column = 1;
    std::int32_t length = 1;
};

Options options_of(std::uint32_t bits)
{
    Options o;
    o.spectrum_file = (bits & 1u) != 0;
    o.line_numbers = (bits & 2u) != 0;
    o.with_heading = (bits & 4u) != 0;
    // Ranges: first_line -16 to 239, last_line from first_line - 16 to first_line + 239,
    // count_choice 0 to 3, column -2 to 253, length -1 to 6, so lines and columns before 1 and
    // empty or negative lengths are all asked for; e.g. byte fields 20 and 10 give first_line 4
    // and last_line -2.
    o.first_line = static_cast<std::int32_t>((bits >> 3) & 0xffu) - 16;
    o.last_line = o.first_line + static_cast<std::int32_t>((bits >> 11) & 0xffu) - 16;
    o.count_choice = static_cast<int>((bits >> 19) & 3u);
    o.column = static_cast<std::int32_t>((bits >> 21) & 0xffu) - 2;
    o.length = static_cast<std::int32_t>(bits >> 29) - 1;
    return o;
}

// The count of lines the window is built with: the page's own (at least 1), the survey's, one
// that is too large and one that is too small.
std::int32_t window_count(const LineSurvey& survey, int choice)
{
    // Case 1 may give 0 for an empty file, and case 3 rounds down, so 5 lines give a window built
    // for 2.
    switch (choice) {
    case 0:
        return std::max<std::int32_t>(survey.nlines, 1);
    case 1:
        return survey.nlines;
    case 2:
        return survey.nlines + 3;
    default:
        return survey.nlines / 2;
    }
}

void require_same(const LineSurvey& a, const LineSurvey& b)
{
    // The survey must not depend on an earlier use of the line reader: rewinding must restore the
    // start exactly.
    fuzz::require(a.nlines == b.nlines && a.longest == b.longest && a.nlines_spectrum == b.nlines_spectrum
                      && a.spectrum_blocks == b.spectrum_blocks,
                  "a second survey after rewind gives the same");
}

void require_survey(const LineSurvey& survey, const std::vector<std::string_view>& records, bool spectrum_file)
{
    // The survey is checked against the records fuzz::records_of gives for the same bytes.
    fuzz::require(survey.nlines == static_cast<std::int32_t>(records.size()), "every record is counted");
    std::size_t longest = 0;
    for (const std::string_view record : records)
        longest = std::max(longest, record.size());
    fuzz::require(survey.longest == longest, "the longest record is found");
    fuzz::require(survey.nlines_spectrum >= 0 && survey.nlines_spectrum <= survey.nlines,
                  "the spectrum's line count lies within the file");
    fuzz::require(survey.spectrum_blocks >= 0 && survey.spectrum_blocks <= max_spectrum_blocks
                      && survey.spectrum_blocks <= survey.nlines,
                  "spectrum blocks are at most 100 and no more than lines");
    if (!spectrum_file) {
        fuzz::require(survey.nlines_spectrum == 0 && survey.spectrum_blocks == 0, "no blocks of a report");
        return;
    }
    // The spectrum counts are worked out again: first_blank is the 1-based number of the first
    // blank record after record 1 (0 when there is none), and blocks counts the runs of non-blank
    // records; records a, blank, b, blank give 2 and 2.
    std::int32_t first_blank = 0;
    std::int32_t blocks = 0;
    bool after_blank = true;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const bool blank = fuzz::blank_as_shown(records[k]);
        if (blank && first_blank == 0 && k > 0)
            first_blank = static_cast<std::int32_t>(k + 1);
        if (!blank && after_blank)
            ++blocks;
        after_blank = blank;
    }
    fuzz::require(survey.nlines_spectrum == first_blank, "the first blank record after record 1");
    // A file with more runs than max_spectrum_blocks is counted at the cap.
    fuzz::require(survey.spectrum_blocks == std::min(blocks, max_spectrum_blocks), "blocks of non-blank records");
}

// What a file line shows: its first 200 characters after a leading form feed, without trailing
// blanks, a CR as a blank.
std::string shown_of(std::string_view line)
{
    // The cut comes before the form feed is dropped, so a line starting with one shows at most
    // shown_line_length - 1 of its characters.
    line = line.substr(0, shown_line_length);
    if (line.starts_with('\f'))
        line.remove_prefix(1);
    std::string text(trimmed(line));
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::string heading_shown()
{
    std::string text(trimmed(heading));
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// This is the offset just past a line's shown text; the CR LF, if there is room for it, starts
// here.
std::size_t text_end(const WindowLine& line) { return line.start + line.prefix + line.shown; }

void require_window(const TextWindow& window, const std::vector<std::string_view>& page, const WindowRequest& request)
{
    const std::string& text = window.text;
    // Once the text reaches capacity, the last line may be cut in its number, text or line end, so
    // several checks below allow a shorter part only when full.
    const bool full = text.size() >= text_window_capacity;
    fuzz::require(text.size() <= text_window_capacity, "the window holds at most 64000 bytes");

    const std::int32_t first = std::max(request.first_line, 1);
    const std::int32_t last = std::min({std::max(request.last_line, 1), request.nlines,
                                        static_cast<std::int32_t>(page.size())});
    std::int32_t expected_line = first;
    std::int32_t last_placed = 0;
    for (std::size_t k = 0; k < window.lines.size(); ++k) {
        const WindowLine& line = window.lines[k];
        fuzz::require(text_end(line) <= text.size(), "a window line lies inside the text");
        const std::size_t next = k + 1 < window.lines.size() ? window.lines[k + 1].start : text.size();
        // A line is followed by CR LF unless the capacity cuts it: a line whose text ends at
        // capacity - 1 is followed only by CR.
        const std::size_t line_end = std::min(text_end(line) + 2, text_window_capacity);
        fuzz::require(next == line_end, "each window line is ended by CR LF, up to the window's end");
        const std::size_t ended = next - text_end(line);
        fuzz::require(text.compare(text_end(line), ended, std::string_view("\r\n").substr(0, ended)) == 0,
                      "the line end is CR LF");
        const std::string_view shows = std::string_view(text).substr(line.start + line.prefix, line.shown);
        // Window lines with file_line 0 carry no number and show a prefix of the trimmed heading,
        // a prefix of a 72-underscore rule, or nothing.
        if (line.file_line == 0) {
            fuzz::require(line.prefix == 0 && line.skipped == 0, "a heading or rule has no number");
            const std::string underscores(72, '_');
            fuzz::require(shows.empty() || heading_shown().starts_with(shows) || underscores.starts_with(shows),
                          "a window line that is no file line is the heading, a rule or empty");
            continue;
        }
        // File lines come consecutively from first, one window line each, and none comes after
        // last.
        fuzz::require(line.file_line == expected_line && line.file_line <= last,
                      "the file lines asked for, in order, one window line each");
        if (last_placed == 0)
            fuzz::require(window.iline_top == line.file_line, "the first file line placed is the top");
        last_placed = line.file_line;
        ++expected_line;
        const std::string prefix = request.line_numbers ? number_prefix(line.file_line) : std::string();
        // The number must match number_prefix of the line, or only its beginning once the window
        // is full.
        fuzz::require(text.compare(line.start, line.prefix, prefix, 0, line.prefix) == 0
                          && (line.prefix == prefix.size() || full),
                      "the number in front of the line");
        const std::string_view file_line = page[static_cast<std::size_t>(line.file_line - 1)];
        // skipped is 1 exactly when the file line starts with a form feed, and 0 otherwise.
        fuzz::require(line.skipped == (file_line.starts_with('\f') ? 1u : 0u), "a form feed is the only byte skipped");
        const std::string expected = shown_of(file_line);
        fuzz::require(std::string_view(expected).starts_with(shows) && (shows.size() == expected.size() || full),
                      "a line shows its text");
    }
    // When first is after last, nothing may be placed; otherwise, unless the window is full, the
    // last line placed is last.
    if (!full)
        fuzz::require(last_placed == (first <= last ? last : 0), "every line asked for is placed");
    fuzz::require((window.iline_top == 0) == (last_placed == 0), "a top line only when one was placed");
}

// The window line that holds a position: the last one that starts at or before it.
std::size_t line_holding(const std::vector<WindowLine>& lines, std::size_t position)
{
    // upper_bound finds the first line starting after the position, and the one before it holds
    // the position; with starts 0, 10 and 25, position 10 gives index 1.
    const auto after = std::upper_bound(lines.begin(), lines.end(), position,
                                        [](std::size_t p, const WindowLine& line) { return p < line.start; });
    return static_cast<std::size_t>(after - lines.begin()) - 1;
}

// Every place of the window lies in the file; in a line's text it is that character, and the
// range of that character is the position itself.
void require_position(const TextWindow& window, std::size_t position, std::int32_t nlines)
{
    const std::vector<WindowLine>& lines = window.lines;
    const FilePosition place = file_position_at(lines, position);
    // A place may be line nlines + 1, the line after the last, and its column is 0-based, which is
    // why the look-up below asks for column place.column + 1.
    fuzz::require(place.line >= 0 && place.line <= nlines + 1 && place.column >= 0, "a place lies in the file");
    const bool in_text = in_file_text(lines, position);
    if (in_text) {
        const std::optional<WindowRange> range = window_range_of(lines, place.line, place.column + 1, 1);
        fuzz::require(range && *range == (WindowRange{position, position + 1}),
                      "a character of a file line maps back to its position");
    }
    if (lines.empty()) {
        // With no lines, no position is in the text and every place is the default FilePosition.
        fuzz::require(!in_text && place == FilePosition{}, "an empty window is no place in the file");
        return;
    }
    const std::size_t k = line_holding(lines, position);
    const WindowLine& line = lines[k];
    const std::size_t next = k + 1 < lines.size() ? lines[k + 1].start : window.text.size();
    const std::size_t text_start = line.start + line.prefix;
    fuzz::require(in_text == (line.file_line > 0 && position >= text_start && position < text_end(line)),
                  "in the file's text exactly between a line's prefix and its end");
    // A position in the number prefix is column 0 of its line.
    if (line.file_line > 0 && position < text_start)
        fuzz::require(place == (FilePosition{line.file_line, 0}), "a number is the start of its line");
    // A heading or rule maps to column 0 of the next file line after it, when one exists.
    if (line.file_line == 0 && position < next) {
        const auto after = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(k), lines.end(),
                                        [](const WindowLine& l) { return l.file_line > 0; });
        if (after != lines.end())
            fuzz::require(place == (FilePosition{after->file_line, 0}), "a heading or rule is the start of the next file line");
    }
    // A position past this line's CR LF, which only the last window line can hold, is column 0 of
    // the line after it.
    if (position >= text_end(line) + 2 && line.file_line > 0)
        fuzz::require(place == (FilePosition{line.file_line + 1, 0}), "past the end is the line after the last");
}

// The window lines whose places and look-ups are checked: all of a small window, some 64
// spread over a large one, so that a long file stays fast.
std::vector<std::size_t> sampled_lines(const TextWindow& window)
{
    std::vector<std::size_t> sample;
    const std::size_t step = window.lines.size() / 64 + 1;
    for (std::size_t k = 0; k < window.lines.size(); k += step)
        sample.push_back(k);
    // The last line is always in the sample, so the window's end is checked.
    if (!window.lines.empty() && sample.back() != window.lines.size() - 1)
        sample.push_back(window.lines.size() - 1);
    return sample;
}

void require_lookups(const TextWindow& window, const std::vector<std::size_t>& sample, const Options& o)
{
    const std::vector<WindowLine>& lines = window.lines;
    for (const std::size_t k : sample) {
        const WindowLine& line = lines[k];
        if (line.file_line == 0)
            continue;
        // The look-up must give the very element, not an equal copy.
        fuzz::require(window_line_of(lines, line.file_line) == &line, "a file line has its window line");
        const std::optional<WindowRange> range = window_range_of(lines, line.file_line, o.column, o.length);
        // A range exists only when the column is past the skipped form feed and all length
        // characters are shown; with skipped 1 and shown 10, column 2 and length 10 fit, while
        // column 1, the form feed, does not.
        const bool shown = o.column >= 1 && o.length >= 1 && static_cast<std::size_t>(o.column - 1) >= line.skipped
                           && static_cast<std::size_t>(o.column - 1) - line.skipped + static_cast<std::size_t>(o.length)
                                  <= line.shown;
        fuzz::require(range.has_value() == shown, "a range exactly when all its characters are shown");
        if (range) {
            // Column 1 is the first file character, so skipped characters come off; column 3 of a
            // line with a form feed starts one past line.start + prefix.
            const std::size_t start = line.start + line.prefix + static_cast<std::size_t>(o.column - 1) - line.skipped;
            fuzz::require(*range == (WindowRange{start, start + static_cast<std::size_t>(o.length)}),
                          "the range of a column lies on its characters");
        }
    }
    // The window begins at iline_top, so the line above it has no window line.
    if (window.iline_top > 1)
        fuzz::require(window_line_of(lines, window.iline_top - 1) == nullptr, "no window line above the top");
    fuzz::require(window_line_of(lines, -1) == nullptr && !window_range_of(lines, 0, 1, 1), "no line 0 or below");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // There are four option bytes; a shorter input leaves the high options zero.
    const fuzz::Split input = fuzz::take_options(data, size, 4);
    const Options o = options_of(input.options);
    const std::string_view bytes = input.rest;

    ByteLines lines(bytes);
    const LineSurvey survey = survey_lines(lines, o.spectrum_file);
    require_survey(survey, fuzz::records_of(bytes), o.spectrum_file);
    // The survey reads every line, so the reader is rewound before each further use.
    fuzz::require(lines.rewind() == 0, "bytes can always be read again");
    require_same(survey, survey_lines(lines, o.spectrum_file));
    lines.rewind();

    // The heading is passed only when its bit is set; nlines is the count window_count picks.
    const WindowRequest request{o.first_line, o.last_line, window_count(survey, o.count_choice), o.line_numbers,
                                o.with_heading ? heading : std::string_view{}};
    const TextWindow window = build_text_window(lines, request);
    // The window is checked against the page lines that fuzz::page_lines_of gives for the same
    // bytes.
    require_window(window, fuzz::page_lines_of(bytes), request);

    // The page reads a file keeping of each line what it shows (and a character more while it
    // counts them, to tell a line that is cut): the same survey, cut at that, and the same window.
    ByteLines kept_for_survey(bytes, shown_line_length + 1);
    // A reader keeping one character more than is shown must count the same, with the longest line
    // capped at shown_line_length + 1 however long it is in the bytes.
    const LineSurvey kept_survey = survey_lines(kept_for_survey, o.spectrum_file);
    fuzz::require(kept_survey.nlines == survey.nlines && kept_survey.nlines_spectrum == survey.nlines_spectrum
                      && kept_survey.spectrum_blocks == survey.spectrum_blocks
                      && kept_survey.longest == std::min(survey.longest, shown_line_length + 1),
                  "a survey of the lines kept to what the page shows counts the same");
    ByteLines kept_for_window(bytes, shown_line_length);
    const TextWindow kept_window = build_text_window(kept_for_window, request);
    fuzz::require(kept_window.text == window.text && kept_window.iline_top == window.iline_top
                      && kept_window.lines.size() == window.lines.size(),
                  "a window of the lines kept to what the page shows is the same");

    const std::vector<std::size_t> sample = sampled_lines(window);
    // Besides the sampled lines, position 0, the text's end and five past it are checked.
    std::vector<std::size_t> positions = {0, window.text.size(), window.text.size() + 5};
    for (const std::size_t k : sample) {
        const WindowLine& line = window.lines[k];
        // For each sampled line, the start and end of its text and the one and two bytes after
        // that are checked, each with the byte before it; a position that would wrap below 0 is
        // skipped.
        for (const std::size_t offset : {line.prefix, line.prefix + line.shown, line.prefix + line.shown + 1,
                                         line.prefix + line.shown + 2})
            for (const std::size_t position : {line.start + offset, line.start + offset - 1})
                if (position != static_cast<std::size_t>(-1))
                    positions.push_back(position);
    }
    for (const std::size_t position : positions)
        require_position(window, position, request.nlines);
    // The look-ups use the same sample, with the column and length from the options.
    require_lookups(window, sample, o);
    return 0;
}
