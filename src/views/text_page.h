#pragma once
// The "Text output" page: one text file at a time, never held in memory. show_result() counts
// the lines of a file a caller has opened on a unit and records its name; every redraw
// (scroll_result()) opens the file again and puts only the lines from the first line shown on
// into the page's edit control.
//
//   // Show report: the report opened read-only on unit 3, then
//   if (views::show_result(unit::write_files, "Simulation report", viewer.viewer_title))
//       update_result();            // brings the text tab forward
//
// The log file is shown like any other file, opened read-only on a unit of its own: the unit
// of the held log is never passed here, since show_result() closes the unit it is given.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace vantrel::views {

// The tab of the main window's tab control that holds the text page.
inline constexpr int text_tab = 2;

namespace text_page_control {
inline constexpr int text = 1072;           // the window of text
inline constexpr int scroll_bar = 1252;     // the first line shown
inline constexpr int file_name = 1207;      // the name of the file shown
inline constexpr int line_numbers = 1209;   // "#": line numbers on or off
} // namespace text_page_control

namespace main_control {
inline constexpr int tabs = 1074;
inline constexpr int selector = 1132;       // the dataset selector; the spectrum number on a spectrum file
inline constexpr int selector_count = 1131;
} // namespace main_control

// SHOW_RESULT: loads the file open on the unit into the page (label: its first 30 characters
// name the tab and make the page a spectrum page when they are "Spectrum file"; title: its
// first 200 characters are the heading above line 1) and closes the unit on every path. On a
// spectrum file the selector's range and count become the file's spectrum blocks. True when
// the file was read and the page redrawn; the caller then brings the page forward (the flip
// through the parameter tab, or the direct selection of the text tab). False when the unit
// could not be read ("Error reading Report file"): the page is not redrawn.
bool show_result(int unit, std::string_view label, std::string_view title);

// SCROLL_RESULT: redraws the page from the recorded file, starting with the line the scroll
// bar names. Bound to the scroll bar and the "#" button.
void scroll_result(platform::DialogRecord& dialog, int control, platform::DialogEvent event);
void scroll_result();

// The view moved by the program: the scroll bar set, the page redrawn.
void scroll_text_page_to(std::int32_t first_line);
void text_page_top();   // Ctrl+Home: line 1
void text_page_end();   // Ctrl+End: the last 20 lines (line 1 for shorter files)
// The paging keys while the text tab is selected: Page Up, Page Down, Up and Down move the view
// and are consumed (true); any other key is left alone (false).
bool text_page_key(int qt_key);
// The spectrum selector while the page shows a spectrum file: the view starts with the empty
// line that closes block k - 1, so that the page counts its first line in block k.
void show_spectrum_block(std::int32_t k);
// The block of the first line shown: the spectrum number of a spectrum file, 1 for other files.
std::int32_t shown_block();

// The report font onto the page's text: made from the page-setup name and size, set on the
// control always, or only when it differs from the one set last (the font timer's refresh).
void set_text_page_font(bool only_when_changed);

// The warning of a file that exists but cannot be opened for reading, for the status of the
// open: a pipe or device in the file's place is named as such.
std::string unable_to_open_message(std::string_view file, int status);

// The page's own routines: the scroll bar and the "#" button redraw it.
void bind_text_page_callbacks(platform::DialogRecord& page);

} // namespace vantrel::views
