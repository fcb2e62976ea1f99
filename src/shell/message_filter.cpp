#include "shell/message_filter.h"

#include "platform/dialog_records.h"
#include "shell/command_ids.h"
#include "shell/tab_state.h"
#include "shell/timers.h"
#include "views/text_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QWheelEvent>
#include <QWidget>

namespace vantrel::shell {

namespace {

constexpr int plot_area = 1322;

std::function<bool(QObject*, QEvent*)>& graph_mouse_action()
{
    static std::function<bool(QObject*, QEvent*)> action;
    return action;
}

bool is_mouse_event(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// A widget that ignores a mouse event hands a copy to its parent, with the same time stamp
// and screen position.
bool first_offer(const QInputEvent* event)
{
    struct Seen {
        QEvent::Type type = QEvent::None;
        quint64 time = 0;
        QPointF where;
    };
    static Seen last;
    const auto* pointer = static_cast<const QSinglePointEvent*>(event);
    const Seen now{event->type(), event->timestamp(), pointer->globalPosition()};
    if (now.type == last.type && now.time == last.time && now.where == last.where)
        return false;
    last = now;
    return true;
}

// A turn of the wheel that scrolls a page goes on scrolling it while the pointer stays where it
// is: the page moves under the pointer, and the plot or a slider that comes there does not take
// the rest of the turn. A notch more than half a second after the last one is a turn of its own.
class PageTurn {
public:
    void note(const QWheelEvent& wheel)
    {
        where_ = wheel.globalPosition();
        time_ = wheel.timestamp();
        noted_ = true;
    }
    void forget() { noted_ = false; }
    bool goes_on(const QWheelEvent& wheel) const
    {
        return noted_ && wheel.globalPosition() == where_ && wheel.timestamp() >= time_
               && wheel.timestamp() - time_ <= turn_milliseconds;
    }

private:
    static constexpr quint64 turn_milliseconds = 500;
    QPointF where_;
    quint64 time_ = 0;
    bool noted_ = false;
};

PageTurn& page_turn()
{
    static PageTurn turn;
    return turn;
}

// The wheel over the main window: the graph's or the text page's where they use it; any other
// goes to the control under the pointer and, where that does not use it, on to the page, which
// scrolls.
bool wheel(QObject* receiver, QWheelEvent* event)
{
    QScrollArea* page = platform::dialog_records().main.scroll_area();
    const bool first = first_offer(event);
    if (first && page && page_turn().goes_on(*event)) {
        QCoreApplication::sendEvent(page->viewport(), event);
        return true;
    }
    if (first) {
        page_turn().forget();
        if (graph_mouse_action() && graph_mouse_action()(receiver, event))
            return true;
    }
    if (page && receiver == page->viewport())
        page_turn().note(*event);
    return false;
}

// A key event travels from the focus widget up to its window; it is looked at once, at its
// first receiver.
bool first_receiver(QObject* receiver)
{
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    return receiver != nullptr && receiver == first;
}

// The main loop sees the main window's input only: a modal dialog runs a loop of its own, and
// another window (the selection dialog) keeps its wheel and keys to itself.
bool main_window_input(QObject* receiver)
{
    const auto* widget = qobject_cast<QWidget*>(receiver);
    const QWidget* main = platform::dialog_records().main.window();
    return widget != nullptr && main != nullptr && widget->window() == main && !QApplication::activeModalWidget();
}

bool paging_key(QObject* receiver, QKeyEvent* key)
{
    if (!first_receiver(receiver) || !main_window_input(receiver))
        return false;
    switch (key->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    default:
        return false;
    }
    const platform::DialogRecord& main = platform::dialog_records().main;
    if (main.get_integer(main_control::tabs).value_or(0) != tab_state().itab_text)
        return false;
    return views::text_page_key(key->key());
}

} // namespace

bool check_vantrelmessage(QObject* receiver, QEvent* event)
{
    platform::DialogRecords& records = platform::dialog_records();
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint) {
        if (receiver != nullptr && receiver == records.graph_page.control(plot_area))
            arm_timer(TimerKind::graph, 100);
        return false;
    }
    if (is_mouse_event(type)) {
        // A mouse event reaches the window system's window before its widget, and a widget
        // that ignores it hands it on to its parent: the graph is offered it once, at the
        // first widget.
        if (!main_window_input(receiver))
            return false;
        if (type == QEvent::Wheel)
            return wheel(receiver, static_cast<QWheelEvent*>(event));
        if (first_offer(static_cast<QInputEvent*>(event)) && graph_mouse_action())
            graph_mouse_action()(receiver, event);
        return receiver == records.graph_page.handle();
    }
    if (type == QEvent::KeyPress)
        return paging_key(receiver, static_cast<QKeyEvent*>(event));
    return false;
}

void set_graph_mouse_action(std::function<bool(QObject* receiver, QEvent* event)> action)
{
    graph_mouse_action() = std::move(action);
}

} // namespace vantrel::shell
