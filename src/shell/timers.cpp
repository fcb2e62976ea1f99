/*
 * Defers work to four single-shot Qt timers, one per TimerKind, each tracked by an id in the
 * shared Timers record that is 0 while nothing of its kind is pending. arm_timer makes the kind's
 * QTimer on first use, connects it to the kind's procedure and gives it a fresh id. Each procedure
 * first calls take, which stops the timer and zeroes the id, and acts only if an id was set.
 * refresh and update_result choose what to arm from the tab state.
 */
#include "shell/timers.h"

#include "common/page_setup.h"
#include "platform/dialog_records.h"
#include "shell/relayout.h"
#include "shell/tab_state.h"
#include "shell/tabs.h"
#include "views/text_page.h"

#include <QTimer>

#include <array>
#include <memory>

namespace vantrel::shell {

namespace {

constexpr std::size_t kind_count = 4;

std::size_t index_of(TimerKind kind)
{
    return static_cast<std::size_t>(kind);
}

// Any value outside the first three cases, resize included, lands on idt_resize after the switch.
std::int32_t& id_field(TimerKind kind)
{
    Timers& t = timers();
    switch (kind) {
    case TimerKind::graph: return t.idt_graph;
    case TimerKind::font: return t.idt_font;
    case TimerKind::result: return t.idt_result;
    case TimerKind::resize: break;
    }
    return t.idt_resize;
}

void (*procedure_of(TimerKind kind))()
{
    switch (kind) {
    case TimerKind::graph: return timerprocm;
    case TimerKind::font: return timerprocf;
    case TimerKind::result: return timerprocu;
    case TimerKind::resize: break;
    }
    return resize_vantrel_timer;
}

// The timer objects behind the ids; made on first use, so that nothing needs an application
// object before a timer is asked for.
struct TimerHost {
    std::array<std::unique_ptr<QTimer>, kind_count> timers;
    std::int32_t last_id = 0;
};

TimerHost& host()
{
    static TimerHost instance;
    return instance;
}

std::function<void()>& graph_redraw()
{
    static std::function<void()> redraw;
    return redraw;
}

// Stops the kind's timer and clears its id; false when none was pending.
bool take(TimerKind kind)
{
    std::int32_t& id = id_field(kind);
    if (id == 0)
        return false;
    if (QTimer* timer = host().timers[index_of(kind)].get())
        timer->stop();
    id = 0;
    return true;
}

} // namespace

Timers& timers()
{
    static Timers instance;
    return instance;
}

void reset_timers()
{
    kill_all_timers();
}

std::int32_t timer_id(TimerKind kind)
{
    return id_field(kind);
}

void arm_timer(TimerKind kind, int milliseconds)
{
    std::int32_t& id = id_field(kind);
    if (id != 0)
        return;
    std::unique_ptr<QTimer>& timer = host().timers[index_of(kind)];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), procedure_of(kind));
    }
    timer->start(milliseconds);
    if (!timer->isActive())
        return;   // the next request tries again
    // Ids count up from 1, and the counter goes back to 0 once it reaches INT32_MAX, so the id
    // after 2147483647 is 1 and a pending kind never holds id 0.
    id = ++host().last_id;
    if (host().last_id == INT32_MAX)
        host().last_id = 0;
}

void kill_all_timers()
{
    for (TimerKind kind : {TimerKind::graph, TimerKind::font, TimerKind::result, TimerKind::resize})
        take(kind);
    // The destroyed timers take their timeout connections with them; a later arm_timer builds and
    // connects a new one.
    for (std::unique_ptr<QTimer>& timer : host().timers)
        timer.reset();
}

void timerprocm()
{
    // The id is cleared before the redraw runs, so a request made during it arms a new timer
    // instead of being absorbed.
    if (take(TimerKind::graph) && graph_redraw())
        graph_redraw()();
}

void timerprocf()
{
    if (take(TimerKind::font))
        views::set_text_page_font(true);
}

void timerprocu()
{
    if (take(TimerKind::result))
        select_tab(tab_state().itab_text);
}

void resize_vantrel_timer()
{
    if (take(TimerKind::resize))
        resize_vantrel();
}

void set_graph_redraw(std::function<void()> redraw)
{
    graph_redraw() = std::move(redraw);
}

void refresh()
{
    read_selected_tab();
    const TabState& tabs = tab_state();
    if (tabs.icurtab == tabs.itab_graph) {
        arm_timer(TimerKind::graph, 100);
    } else if (tabs.icurtab == tabs.itab_text) {
        const FontState& fonts = font_state();
        // The font timer is armed only when the report font differs from the one last set.
        if (fonts.hfont_report != fonts.hfont_report_set)
            arm_timer(TimerKind::font, 100);
    }
}

void update_result()
{
    select_tab(tab_state().itab_param);
    arm_timer(TimerKind::result, 20);
}

} // namespace vantrel::shell
