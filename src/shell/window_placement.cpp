#include "shell/window_placement.h"

#include "platform/dialog_records.h"
#include "platform/window_fit.h"
#include "platform/window_host.h"
#include "shell/normal_place.h"
#include "shell/window_opening.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>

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

namespace {

// A stored value brought into a range where a rectangle's arithmetic cannot overflow; nothing
// that far off lies on a screen, so where it ends up is decided by the fitting that follows.
constexpr std::int64_t farthest_place = 1 << 24;

int bounded(std::int64_t value, std::int64_t lowest)
{
    return static_cast<int>(std::clamp(value, lowest, farthest_place));
}

// The screen that shows the most of the rectangle; none when it lies on no screen.
const QRect* screen_holding(const QRect& rect, const ScreenLayout& screens)
{
    const QRect* best = nullptr;
    std::int64_t best_area = 0;
    for (const QRect& screen : screens.screens) {
        const QRect shared = screen.intersected(rect);
        const std::int64_t area = std::int64_t{shared.width()} * shared.height();
        if (!shared.isEmpty() && area > best_area) {
            best = &screen;
            best_area = area;
        }
    }
    return best;
}

} // namespace

QRect restored_window_rect(const WindowPlacement& p, const ScreenLayout& screens, const QMargins& frame)
{
    const std::int64_t width = std::int64_t{p.right} - p.left;
    const std::int64_t height = std::int64_t{p.bottom} - p.top;
    QRect rect;
    if (p.show_command == show_command::maximized) {
        rect = QRect(bounded(p.left, -farthest_place), bounded(p.top, -farthest_place), bounded(width, 0),
                     bounded(height, 0));
    } else {
        rect = QRect(bounded(p.left, 0), bounded(p.top, 0), bounded(width, min_window_width),
                     bounded(height, min_window_height));
    }
    if (screens.primary.isEmpty() && screens.screens.empty())
        return rect;   // no screen to fit into
    const QRect* screen = screen_holding(rect, screens);
    if (!screen) {
        rect.moveTopLeft(screens.primary.topLeft());
        screen = &screens.primary;
    }
    return platform::fit_into_area(rect, frame, *screen);
}

QRect normal_rectangle(const QRect& geometry, const QRect& normal_geometry, bool maximized_or_minimized)
{
    return maximized_or_minimized && normal_geometry.isValid() ? normal_geometry : geometry;
}

void keep_normal_place(const platform::DialogRecord& main)
{
    if (QWidget* window = main.window())
        normal_place(*window);
}

WindowPlacement window_placement(const platform::DialogRecord& main)
{
    WindowPlacement p;
    QWidget* window = main.window();
    if (!window)
        return p;
    const bool maximized = window->isMaximized();
    const bool minimized = window->isMinimized();
    // The window's own rectangle without the frame the window manager adds, which is what
    // setGeometry() puts back: storing the frame's corner and restoring the window's there
    // would move the window down by its title bar at every start. A maximised or minimised
    // window gives the rectangle it returns to, as the program saw it last; Qt's own is the
    // maximised one when the window manager maximised the window.
    const QRect returns_to = normal_place(*window).rect().value_or(window->normalGeometry());
    const QRect normal = normal_rectangle(window->geometry(), returns_to, maximized || minimized);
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
    const QRect frame = window->frameGeometry();
    const QRect own = window->geometry();
    const QMargins margins(own.left() - frame.left(), own.top() - frame.top(), frame.right() - own.right(),
                           frame.bottom() - own.bottom());
    const QRect rect = restored_window_rect(placement, screens, margins);
    if (placement.show_command == show_command::maximized) {
        window->setGeometry(rect);
        normal_place(*window).set(rect);
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    // A window that opens is put at that place whatever the window manager does meanwhile.
    if (WindowOpening* opening = WindowOpening::of(*window))
        opening->want(rect);
    else
        platform::window_host().request_geometry(*window, rect);
    platform::main_window().iw_main = rect.width();
    platform::main_window().ih_main = rect.height();
}

} // namespace vantrel::shell
