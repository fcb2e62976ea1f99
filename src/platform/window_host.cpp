#include "platform/window_host.h"

#include "platform/host_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace vantrel::platform {

ScreenRoom QtWindowHost::room(const QWidget& window) const
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const int scroll_bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    if (!screen)
        return {QRect(), window_frame(&window), scroll_bar};
    // Qt gives the free area and the frame in the window's pixels, each rounded on its own from
    // the screen's: at a scale of 1.5 a 1024-pixel screen reads as 683 and a 20-pixel title bar
    // as 13, and a window fitted to those runs a pixel past the screen's edge.
    return room_in_screen_pixels(screen->availableGeometry(), window_frame(&window), scroll_bar,
                                 screen->devicePixelRatio(), screen->geometry().topLeft());
}

bool QtWindowHost::shows(const QWidget& window) const
{
    const QWindow* handle = window.windowHandle();
    return handle != nullptr && handle->isExposed();
}

void QtWindowHost::request_geometry(QWidget& window, const QRect& rect)
{
    window.setGeometry(rect);
}

void QtWindowHost::watch_room(const QWidget&, QObject& receiver, std::function<void()> changed)
{
    // Any screen: the window may be moved onto another while it opens.
    for (const QScreen* screen : QGuiApplication::screens())
        QObject::connect(screen, &QScreen::availableGeometryChanged, &receiver, changed);
}

namespace {

QtWindowHost qt_host;
WindowHost* installed_host = nullptr;

} // namespace

WindowHost& window_host()
{
    return installed_host ? *installed_host : qt_host;
}

void set_window_host(WindowHost* host)
{
    installed_host = host;
}

} // namespace vantrel::platform
