#pragma once
// Find on the text page: the modal Find dialog, and the search of the file shown from the caret
// downwards or upwards, wrapping around once. A hit scrolls the view so that its line is the
// third shown and is selected on the page.
//
//   search_result(text_page, find_control::find, DialogEvent::clicked);           // Ctrl+F
//   search_result(text_page, find_control::find_next, DialogEvent::clicked);      // F3
//   search_result(text_page, find_control::find_previous, DialogEvent::clicked);  // Shift+F3

#include "platform/dialog.h"

namespace vantrel::views {

namespace find_control {
inline constexpr int dialog = 152;
inline constexpr int text = 1199;             // "Find what:"
inline constexpr int find_next = 30044;       // "Find Next"; F3
inline constexpr int find_previous = 30030;   // "Find Previous"; Shift+F3
inline constexpr int whole_word = 1205;
inline constexpr int match_case = 1038;
inline constexpr int up = 1206;
inline constexpr int down = 1207;
inline constexpr int find = 1198;             // hidden; Ctrl+F
} // namespace find_control

// SEARCH_RESULT: the Find dialog's routine and the keys' entry. From the text page: 1198 shows
// the dialog, 30044 searches again in the dialog's direction and 30030 once in the other (a
// blank search text shows the dialog instead). From the dialog: "Find Next" and "Find Previous"
// take its options, close it and search; with a blank search text the dialog stays open.
// Nothing happens while no file is shown.
void search_result(platform::DialogRecord& dialog, int control, platform::DialogEvent event);

// FIND_NEXT: one search with the options and the search text held in the text viewer.
void find_next();

// The Find dialog's routines.
void bind_find_callbacks(platform::DialogRecord& find);

} // namespace vantrel::views
