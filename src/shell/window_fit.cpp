/*
 * Sizes and places the main window against its screen's available area, using the window frame and
 * scroll bar breadth that screen_room gathers. An empty area, which screen_room gives when no
 * screen is found, leaves the screen out of every result.
 */
#include "shell/window_fit.h"

#include "platform/host_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace vantrel::shell {

ScreenRoom screen_room(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return {screen ? screen->availableGeometry() : QRect(), platform::window_frame(&window),
            window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window)};
}

namespace {

QSize room_size(const ScreenRoom& room)
{
    return room.available.size().shrunkBy(room.frame);
}

} // namespace

QSize least_window_size(QSize layout_minimum, const ScreenRoom& room)
{
    if (room.available.isEmpty())
        return layout_minimum;
    const QSize most = room_size(room);
    QSize least = layout_minimum.boundedTo(most);
    // For example, a minimum of 800×900 in a room of 1000×700 with a 16-pixel bar gives 800×700,
    // then a width of 816 for the bar.
    if (least.height() < layout_minimum.height())
        least.setWidth(std::min(layout_minimum.width() + room.scroll_bar, most.width()));
    if (least.width() < layout_minimum.width())
        least.setHeight(std::min(layout_minimum.height() + room.scroll_bar, most.height()));
    return least;
}

QSize fitted_window_size(QSize current, QSize layout_minimum, const ScreenRoom& room, bool opening)
{
    // Only an opening window is cut to the room; later relayouts keep a larger current size and
    // only grow it to the least size.
    if (opening && !room.available.isEmpty())
        current = current.boundedTo(room_size(room));
    return current.expandedTo(least_window_size(layout_minimum, room));
}

QRect kept_in_room(QRect window, const ScreenRoom& room)
{
    if (room.available.isEmpty())
        return window;
    const QRect inner = room.available.marginsRemoved(room.frame);
    if (window.right() > inner.right())
        window.moveRight(inner.right());
    if (window.bottom() > inner.bottom())
        window.moveBottom(inner.bottom());
    // The left and top checks come last, so a window wider or taller than the room ends up against
    // the left or top edge.
    if (window.left() < inner.left())
        window.moveLeft(inner.left());
    if (window.top() < inner.top())
        window.moveTop(inner.top());
    return window;
}

} // namespace vantrel::shell
