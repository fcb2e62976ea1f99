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
    return {screen ? screen->availableGeometry() : QRect(), window_frame(&window),
            window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window)};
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
