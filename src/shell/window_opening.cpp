#include "shell/window_opening.h"

#include "platform/window_fit.h"
#include "platform/window_host.h"
#include "shell/normal_place.h"

#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace vantrel::shell {
namespace {

constexpr const char* opening_name = "window opening";

} // namespace

WindowOpening::WindowOpening(QWidget& window)
    : QObject(&window), window_(window), wanted_(window.geometry()), reported_(window.geometry())
{
    setObjectName(opening_name);
    window.installEventFilter(this);
    // The window system's reports reach the window's handle; the program's own requests do not.
    if (QWindow* handle = window.windowHandle())
        handle->installEventFilter(this);
    platform::window_host().watch_room(window, *this, [this] { judge_later(false); });
}

WindowOpening& WindowOpening::begin(QWidget& window)
{
    if (WindowOpening* opening = of(window))
        return *opening;
    return *new WindowOpening(window);   // owned by the window
}

WindowOpening* WindowOpening::of(const QWidget& window)
{
    auto* opening = window.findChild<WindowOpening*>(opening_name, Qt::FindDirectChildrenOnly);
    return opening != nullptr && !opening->ended_ ? opening : nullptr;
}

void WindowOpening::want(const QRect& rect)
{
    wanted_ = rect;
    judge(false);
}

QRect WindowOpening::fit(QSize least)
{
    least_ = least;
    judge(false);
    return target();
}

QRect WindowOpening::target() const
{
    const platform::ScreenRoom room = platform::window_host().room(window_);
    const QSize size = platform::fitted_window_size(wanted_.size(), least_, room, true);
    return platform::kept_in_room(QRect(wanted_.topLeft(), size), room);
}

bool WindowOpening::eventFilter(QObject* watched, QEvent* event)
{
    if (ended_)
        return QObject::eventFilter(watched, event);
    if (watched == &window_) {
        if (event->type() == QEvent::WindowStateChange && !in_normal_state(window_))
            end();
        return QObject::eventFilter(watched, event);
    }
    // The rectangle the report gives, not the window's: that may already be what was asked since.
    switch (event->type()) {
    case QEvent::Resize:
        reported_.setSize(static_cast<QResizeEvent*>(event)->size());
        judge_later(true);
        break;
    case QEvent::Move:
        reported_.moveTopLeft(static_cast<QMoveEvent*>(event)->pos());
        judge_later(true);
        break;
    case QEvent::Expose:
    case QEvent::ScreenChangeInternal:
        judge_later(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowOpening::judge_later(bool geometry_reported)
{
    geometry_reported_ = geometry_reported_ || geometry_reported;
    if (std::exchange(judging_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            judging_ = false;
            judge(std::exchange(geometry_reported_, false));
        },
        Qt::QueuedConnection);
}

void WindowOpening::judge(bool geometry_reported)
{
    if (ended_)
        return;
    if (!in_normal_state(window_)) {
        end();
        return;
    }
    const QRect goal = target();
    if (reported_ == goal) {
        if (platform::window_host().shows(window_))
            end();
        return;
    }
    if (!geometry_reported) {
        // Something else became known (the frame, the free area, the window's showing): the
        // rectangle it asks for now, unless that was asked for already.
        if (asked_ != goal && window_.geometry() != goal)
            ask(goal);
        return;
    }
    // A report of another rectangle: one asked for before (the window was shown with a size
    // fitted to nothing yet), or the window manager's own choice. Asked again; a window manager
    // that reports the same rectangle once more keeps it.
    if (answered_ == reported_) {
        end();
        return;
    }
    answered_ = reported_;
    ask(goal);
}

void WindowOpening::ask(const QRect& rect)
{
    if (++requests_ > most_requests) {
        end();
        return;
    }
    asked_ = rect;
    platform::window_host().request_geometry(window_, rect);
}

void WindowOpening::end()
{
    ended_ = true;
    window_.removeEventFilter(this);
    if (QWindow* handle = window_.windowHandle())
        handle->removeEventFilter(this);
    deleteLater();
}

} // namespace vantrel::shell
