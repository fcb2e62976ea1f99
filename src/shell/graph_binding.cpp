/*
 * Fills the graph hooks from the shell: redraw requests arm the graph timer, a redraw is pending
 * while idt_graph is non-zero, and scrolling goes to scroll_result. The graph's redraw and mouse
 * routines are then registered.
 */
#include "shell/graph_binding.h"

#include "shell/message_filter.h"
#include "shell/timers.h"
#include "views/graph/graph_hooks.h"
#include "views/graph/graph_mouse.h"
#include "views/graph/graph_page.h"
#include "views/text_page.h"

namespace vantrel::shell {

void bind_graph_to_shell()
{
    graph::GraphHooks& hooks = graph::graph_hooks();
    hooks.arm_redraw = [](int milliseconds) { arm_timer(TimerKind::graph, milliseconds); };
    hooks.redraw_pending = [] { return timers().idt_graph != 0; };
    hooks.scroll_text_page = [] { views::scroll_result(); };
    set_graph_redraw(graph::redraw_graph_page);
    set_graph_mouse_action(graph::graph_mouse_event);
}

} // namespace vantrel::shell
