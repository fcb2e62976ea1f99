#pragma once
// The program's look at every event of the message loop after the accelerator table: repaints
// of the graph's plot area become a deferred redraw, the paging keys of the text page move its
// view, and mouse events go to the graph's mouse handling; the wheel stops there only where the
// graph or the text page uses it.

#include <functional>

class QEvent;
class QObject;

namespace vantrel::shell {

// CHECK_VANTRELMESSAGE: true when the event is consumed and must not reach its widget.
bool check_vantrelmessage(QObject* receiver, QEvent* event);

// CHECK_VANTRELMOUSEACTION: the graph's handling of a mouse event (any receiver), true when it
// used a wheel event, which then goes no further. Empty until the graph page binds it.
void set_graph_mouse_action(std::function<bool(QObject* receiver, QEvent* event)> action);

} // namespace vantrel::shell
