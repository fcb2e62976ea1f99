/*
 * Keeps a window's normal rectangle by filtering the window's own events. Each move or resize
 * while the window is normal makes its geometry pending and restarts a single-shot timer. The
 * pending rectangle is kept only if the window is still normal when the timer fires, and leaving
 * the normal state stops the timer. Each window has at most one watcher, found by its object name
 * among the window's direct children.
 */
#include "shell/normal_place.h"

#include <QEvent>
#include <QWidget>

namespace vantrel::shell {
namespace {

constexpr const char* watcher_name = "normal place";

} // namespace

NormalPlace::NormalPlace(QWidget& window) : QObject(&window), window_(window)
{
    setObjectName(watcher_name);
    settle_.setSingleShot(true);
    settle_.setInterval(settle_milliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (in_normal_state(window_))
            normal_ = pending_;
    });
    window.installEventFilter(this);
    // A window already visible and normal counts at once, without waiting for the timer.
    if (window.isVisible() && in_normal_state(window_))
        normal_ = window.geometry();
}

bool in_normal_state(const QWidget& window)
{
    return (window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) == 0;
}

void NormalPlace::note_place()
{
    pending_ = window_.geometry();
    settle_.start();
}

bool NormalPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (in_normal_state(window_))
                note_place();
            break;
        case QEvent::WindowStateChange:
            // Leaving the normal state drops the place noted just before: it may be the
            // maximised one. Coming back notes the place it came back to.
            if (in_normal_state(window_))
                note_place();
            else
                settle_.stop();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

NormalPlace& normal_place(QWidget& window)
{
    if (auto* watcher = dynamic_cast<NormalPlace*>(
            window.findChild<QObject*>(watcher_name, Qt::FindDirectChildrenOnly)))
        return *watcher;
    // The window is the QObject parent, so the window deletes the watcher.
    return *new NormalPlace(window);   // owned by the window
}

} // namespace vantrel::shell
