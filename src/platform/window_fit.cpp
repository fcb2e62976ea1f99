#include "platform/window_fit.h"

#include "platform/window_host.h"

#include <algorithm>

namespace vantrel::platform {

ScreenRoom screen_room(const QWidget& window)
{
    return window_host().room(window);
}

namespace {

QSize room_size(const ScreenRoom& room)
{
    return room.available.size().shrunkBy(room.frame);
}

} // namespace

QSize least_window_size(QSize own_minimum, const ScreenRoom& room)
{
    if (room.available.isEmpty())
        return own_minimum;
    const QSize most = room_size(room);
    QSize least = own_minimum.boundedTo(most);
    if (least.height() < own_minimum.height())
        least.setWidth(std::min(own_minimum.width() + room.scroll_bar, most.width()));
    if (least.width() < own_minimum.width())
        least.setHeight(std::min(own_minimum.height() + room.scroll_bar, most.height()));
    return least;
}

QSize fitted_window_size(QSize current, QSize own_minimum, const ScreenRoom& room, bool opening)
{
    if (opening && !room.available.isEmpty())
        current = current.boundedTo(room_size(room));
    return current.expandedTo(least_window_size(own_minimum, room));
}

namespace {

// The window moved the least distance that puts its frame inside the area; one larger than the
// area keeps its left and top edges (with the title bar) inside it.
QRect moved_into_area(const QRect& window, const QMargins& frame, const QRect& area)
{
    const int left = std::clamp(window.left(), area.left() + frame.left(),
                                std::max(area.left() + area.width() - frame.right() - window.width(),
                                         area.left() + frame.left()));
    const int top = std::clamp(window.top(), area.top() + frame.top(),
                               std::max(area.top() + area.height() - frame.bottom() - window.height(),
                                        area.top() + frame.top()));
    return QRect(QPoint(left, top), window.size());
}

} // namespace

QRect fit_into_area(const QRect& window, const QMargins& frame, const QRect& area)
{
    const int frame_width = frame.left() + frame.right();
    const int frame_height = frame.top() + frame.bottom();
    const int width = std::clamp(window.width(), 0, std::max(area.width() - frame_width, 0));
    const int height = std::clamp(window.height(), 0, std::max(area.height() - frame_height, 0));
    return moved_into_area(QRect(window.topLeft(), QSize(width, height)), frame, area);
}

QRect kept_in_room(const QRect& window, const ScreenRoom& room)
{
    if (room.available.isEmpty())
        return window;
    return moved_into_area(window, room.frame, room.available);
}

} // namespace vantrel::platform
