#pragma once
// The mouse on the graph page: wheel zoom about the channel under the pointer (and the wheel on
// the text page), panning by dragging, dragging the legend sideways, and the channel under the
// pointer as the zoom centre.

#include <QCursor>

class QEvent;
class QObject;

namespace vantrel::graph {

enum class MouseKind { move, left_down, left_up, wheel, other };

// One mouse message: the pointer in the graph page's client coordinates.
struct MouseMessage {
    MouseKind kind = MouseKind::move;
    int x = 0, y = 0;
    bool left_held = false;
    int wheel_delta = 0;         // positive away from the user
    bool to_graph_page = false;  // addressed to the graph page itself (or its plot area)
};

// CHECK_VANTRELMOUSEACTION.
void check_vantrelmouseaction(const MouseMessage& message);

// The message filter's hook for mouse events: turns a Qt mouse or wheel event into a message
// and handles it. True for a mouse event addressed to the graph page and for a wheel event over
// the plot area (graph page) or the window of text (text page), which the wheel zooms or
// scrolls; a wheel event over anything else is left alone (false): it belongs to the control
// under the pointer, or to the page, which scrolls.
bool graph_mouse_event(QObject* receiver, QEvent* event);

// The cursor shown while dragging; the arrow otherwise.
void set_drag_cursor(const QCursor& cursor);

} // namespace vantrel::graph
