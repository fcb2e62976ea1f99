#pragma once
// The window of text in its edit control. The program counts positions in the window's bytes,
// line ends as CR LF; the control holds the decoded text with one line break per line end.
// These routines put the window into the control and translate selections both ways.

#include <cstddef>
#include <string_view>

class QPlainTextEdit;

namespace vantrel::views {

// The control shows the window; the caret goes to its start.
void show_window_text(QPlainTextEdit& edit, std::string_view window);
// Selects the window's bytes start..end-1; the caret ends at `end`.
void select_window_bytes(QPlainTextEdit& edit, std::string_view window, std::size_t start, std::size_t end);
// Puts the caret at a byte position without selecting.
void place_window_caret(QPlainTextEdit& edit, std::string_view window, std::size_t position);

struct WindowSelection {
    std::size_t start = 0;   // the selection's first byte
    std::size_t end = 0;     // after its last byte; equal to start when nothing is selected
    std::size_t caret = 0;   // where the caret stands
};
// The control's selection and caret as byte positions of the window it shows.
WindowSelection window_selection(const QPlainTextEdit& edit, std::string_view window);

} // namespace vantrel::views
