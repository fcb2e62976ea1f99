#include "shell/window_placement.h"

#include "platform/dialog_records.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vantrel::shell {

ScreenLayout screen_layout()
{
    ScreenLayout layout;
    for (const QScreen* screen : QGuiApplication::screens())
        layout.screens.push_back(screen->availableGeometry());
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        layout.primary = primary->availableGeometry();
    return layout;
}

QRect restored_window_rect(const WindowPlacement& p, const ScreenLayout& screens)
{
    QRect rect;
    if (p.show_command == show_command::maximized) {
        rect = QRect(p.left, p.top, p.right - p.left, p.bottom - p.top);
    } else {
        rect = QRect(std::max(p.left, 0), std::max(p.top, 0), std::max(p.right - p.left, min_window_width),
                     std::max(p.bottom - p.top, min_window_height));
    }
    const bool on_a_screen = std::any_of(screens.screens.begin(), screens.screens.end(),
                                         [&](const QRect& screen) { return screen.intersects(rect); });
    if (!on_a_screen)
        rect.moveTopLeft(screens.primary.topLeft());
    return rect;
}

QRect normal_rectangle(const QRect& geometry, const QRect& normal_geometry, bool maximized_or_minimized)
{
    return maximized_or_minimized && normal_geometry.isValid() ? normal_geometry : geometry;
}

WindowPlacement window_placement(const platform::DialogRecord& main)
{
    WindowPlacement p;
    const QWidget* window = main.window();
    if (!window)
        return p;
    const bool maximized = window->isMaximized();
    const bool minimized = window->isMinimized();
    // The window's own rectangle without the frame the window manager adds, which is what
    // setGeometry() puts back: storing the frame's corner and restoring the window's there
    // would move the window down by its title bar at every start. A maximised or minimised
    // window gives the rectangle it returns to.
    const QRect normal = normal_rectangle(window->geometry(), window->normalGeometry(), maximized || minimized);
    p.left = normal.left();
    p.top = normal.top();
    p.right = normal.left() + normal.width();
    p.bottom = normal.top() + normal.height();
    p.flags = minimized && maximized ? restore_to_maximized : 0;
    p.show_command = minimized ? show_command::minimized
                     : maximized ? show_command::maximized
                                 : show_command::normal;
    return p;
}

void restore_window_placement(const platform::DialogRecord& main, const WindowPlacement& placement,
                              const ScreenLayout& screens)
{
    QWidget* window = main.window();
    if (!window)
        return;
    const QRect rect = restored_window_rect(placement, screens);
    if (placement.show_command == show_command::maximized) {
        window->setGeometry(rect);
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    window->setGeometry(rect);
    platform::main_window().iw_main = rect.width();
    platform::main_window().ih_main = rect.height();
}

} // namespace vantrel::shell
