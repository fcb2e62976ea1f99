#pragma once
// The state of the "Text output" page: the file shown (never its contents), the window of text
// last put on the page with the map of its lines, the last Find hit and the Find options.
// Texts are fixed-length and blank-padded; the window is held as placed, at most 64000 bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/record_file.h"

namespace vantrel::views {

inline constexpr std::size_t viewer_label_length = 30;
inline constexpr std::size_t viewer_heading_length = 200;
inline constexpr std::size_t find_text_length = 80;
inline constexpr std::size_t last_output_length = 80;
inline constexpr std::size_t text_window_capacity = 64000;

// One line of the window of text. A heading and the rule and empty line that a form feed gives
// are window lines that are no file lines: their file_line is 0.
struct WindowLine {
    std::int32_t file_line = 0;
    std::size_t start = 0;          // byte offset of the line in the window
    std::size_t prefix = 0;         // width of the line-number prefix (0 when numbers are off)
    std::size_t skipped = 0;        // leading bytes of the file line not shown (the form feed)
    std::size_t shown = 0;          // bytes of the file line shown after the prefix
    bool operator==(const WindowLine&) const = default;
};

struct TextViewer {
    std::string viewer_file = std::string(max_name_length, ' ');
    std::string viewer_label = std::string(viewer_label_length, ' ');
    std::string viewer_title = padded_title(" - no result -");
    std::string viewer_heading = std::string(viewer_heading_length, ' ');
    bool lmultispec = false;
    std::int32_t result_nlines = 0;
    std::int32_t nlines_spectrum = 0;
    // Spectrum blocks of the spectrum file shown (at most 100), the range of the spectrum
    // selector while the page shows it; 0 for any other file.
    std::int32_t spectrum_blocks = 0;
    std::int32_t iline_top = 0;
    bool show_line_numbers = false;
    std::string text_window;
    std::vector<WindowLine> window_lines;
    std::int32_t sel_start = 0;
    std::int32_t sel_end = 0;
    std::int32_t found_line = 0;
    std::int32_t found_col = 0;
    std::int32_t found_len = 0;
    std::string find_text = std::string(find_text_length, ' ');
    bool find_up = false;
    bool find_match_case = false;
    bool find_whole_word = false;
    std::string text_copybuf;
    std::string last_output = std::string(last_output_length, ' ');
    // Where the last redraw left the caret for a hit it could not select (the hit lies beyond
    // what the page shows of its line); -1 when it selected the hit or there was none. While
    // the caret stays there the next search starts from the hit, not from the caret.
    std::int64_t unselected_hit_caret = -1;

    static std::string padded_title(const char* text)
    {
        std::string title(text);
        title.resize(max_name_length, ' ');
        return title;
    }
};

TextViewer& text_viewer();
// The state at start: nothing shown, no hit, options off.
void reset_text_viewer();

} // namespace vantrel::views
