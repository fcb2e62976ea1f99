#pragma once
// The one-shot timers that defer work: one per kind, each id 0 while none of its kind is
// pending. A request while its kind is pending is absorbed; a firing timer stops itself and
// clears its id before it acts, so several requests within one period give one action.
//
//   arm_timer(TimerKind::graph, 100);     // the graph is redrawn once, 100 ms from now
//
// The graph's own redraw is bound by whoever builds the graph page (set_graph_redraw).

#include <cstdint>
#include <functional>

namespace vantrel::shell {

enum class TimerKind { graph, font, result, resize };

struct Timers {
    std::int32_t idt_graph = 0;    // recompute the graph ranges and draw the graph
    std::int32_t idt_font = 0;     // apply the report font to the text page
    std::int32_t idt_result = 0;   // bring the text page back to the front
    std::int32_t idt_resize = 0;   // relayout of the main window
};

Timers& timers();
// Kills what is pending and sets every id to 0.
void reset_timers();

std::int32_t timer_id(TimerKind kind);

// Arms the kind's timer unless one is pending (then the request is absorbed).
void arm_timer(TimerKind kind, int milliseconds);
// At exit: every pending timer stopped, every id 0.
void kill_all_timers();

// The timer procedures: each acts only while its id is set, and clears it first.
void timerprocm();           // graph redraw
void timerprocf();           // report font onto the text page
void timerprocu();           // text tab selected again
void resize_vantrel_timer(); // relayout

// TIMERPROCM's work: the graph ranges recomputed without arming anything, then the graph
// drawn on the screen. Empty until the graph page binds it.
void set_graph_redraw(std::function<void()> redraw);

// REFRESH: the graph redraw on the graph tab, the report font on the text tab (only when it
// changed), nothing on the parameter tab.
void refresh();
// UPDATE_RESULT: the parameter tab selected, then the text tab 20 ms later, so the text page
// goes through a full tab switch even when it was already shown.
void update_result();

} // namespace vantrel::shell
