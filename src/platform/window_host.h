#pragma once
// What the window system tells of a top-level window, and the rectangles asked of it. The
// window manager and the screen answer when they answer: a window is shown before it has a
// frame, a request is granted after the reports of earlier ones, a work area arrives late. The
// desktop's host is Qt's view of them; a test installs a stand-in that answers late, out of
// order or in its own way.

#include "platform/window_fit.h"

#include <functional>

class QObject;
class QRect;
class QWidget;

namespace vantrel::platform {

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // The room the window's screen leaves for windows, with the window's frame as the window
    // manager reports it (or the room a frame takes while none is reported).
    virtual ScreenRoom room(const QWidget& window) const = 0;
    // Whether the window shows on the screen, as the window manager mapped it.
    virtual bool shows(const QWidget& window) const = 0;
    // Asks for the window's own rectangle; the window has it once the window system grants it.
    virtual void request_geometry(QWidget& window, const QRect& rect) = 0;
    // Calls changed whenever the room of the window's screen changes, for as long as receiver lives.
    virtual void watch_room(const QWidget& window, QObject& receiver, std::function<void()> changed) = 0;
};

// Qt's view of the window system.
class QtWindowHost : public WindowHost {
public:
    ScreenRoom room(const QWidget& window) const override;
    bool shows(const QWidget& window) const override;
    void request_geometry(QWidget& window, const QRect& rect) override;
    void watch_room(const QWidget& window, QObject& receiver, std::function<void()> changed) override;
};

// The installed host, else Qt's.
WindowHost& window_host();
void set_window_host(WindowHost* host);   // not owned; nullptr puts Qt's back

} // namespace vantrel::platform
