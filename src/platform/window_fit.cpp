#include "platform/window_fit.h"

#include "platform/window_host.h"

#include <QtMath>

#include <algorithm>

namespace vantrel::platform {

ScreenRoom screen_room(const QWidget& window)
{
    return window_host().room(window);
}

namespace {

// Products that are whole numbers may come out a hair above them; a least count of screen
// pixels must not grow by that hair.
constexpr double rounding_slack = 1e-9;

// The fewest screen pixels that round to `length` window pixels, and the most.
int fewest_pixels_of(int length, double scale)
{
    return static_cast<int>(std::ceil((length - 0.5) * scale - rounding_slack));
}
int most_pixels_of(int length, double scale)
{
    return static_cast<int>(std::ceil((length + 0.5) * scale)) - 1;
}

// One direction of the room. A window's side, from place p on for n pixels, shows from screen
// pixel at(p) for covered(n) pixels, with `before` and `after` pixels of frame around it; the
// frame fits where it lies within the area's pixels [begin, end). Where the screen's pixels are
// the window's, a place or length is off by none; scaled, each is rounded on its own, so the
// positions are found from an estimate and the rounding checked.
class RoomAxis {
public:
    RoomAxis(int begin, int length, int before, int after, double scale, int origin)
        : begin_(begin), end_(begin + length), before_(before), after_(after), scale_(scale > 0.0 ? scale : 1.0),
          origin_(origin)
    {
    }

    // The first place whose frame begins inside the area.
    int first_place() const
    {
        int place = origin_ + static_cast<int>(std::ceil((begin_ + before_ - origin_) / scale_));
        while (at(place - 1) - before_ >= begin_)
            --place;
        while (at(place) - before_ < begin_)
            ++place;
        return place;
    }

    // The longest side that ends, with its frame, inside the area from the first place on.
    int most_length() const
    {
        const int start = at(first_place());
        int length = std::max(static_cast<int>((end_ - after_ - start) / scale_), 0);
        while (length > 0 && start + covered(length) + after_ > end_)
            --length;
        while (start + covered(length + 1) + after_ <= end_)
            ++length;
        return length;
    }

    // The place nearest to the given one where a side of this length lies inside with its
    // frame; a side too long for the area keeps the first place, so its title bar shows.
    int nearest_place(int place, int length) const
    {
        const int first = first_place();
        if (place <= first)
            return first;
        const int extent = covered(length) + after_;
        int last = origin_ + static_cast<int>(std::floor((end_ - extent - origin_) / scale_));
        while (last > first && at(last) + extent > end_)
            --last;
        while (at(last + 1) + extent <= end_)
            ++last;
        return std::clamp(place, first, std::max(last, first));
    }

private:
    int at(int place) const { return origin_ + qRound((place - origin_) * scale_); }
    int covered(int length) const { return qRound(length * scale_); }

    int begin_, end_, before_, after_;
    double scale_;
    int origin_;
};

RoomAxis across(const ScreenRoom& room)
{
    return RoomAxis(room.available.left(), room.available.width(), room.frame.left(), room.frame.right(), room.scale,
                    room.origin.x());
}

RoomAxis down(const ScreenRoom& room)
{
    return RoomAxis(room.available.top(), room.available.height(), room.frame.top(), room.frame.bottom(), room.scale,
                    room.origin.y());
}

QSize room_size(const ScreenRoom& room)
{
    return QSize(across(room).most_length(), down(room).most_length());
}

// The window moved the least distance that puts its frame inside the area; one larger than the
// area keeps its left and top edges (with the title bar) inside it.
QRect moved_into_room(const QRect& window, const ScreenRoom& room)
{
    return QRect(QPoint(across(room).nearest_place(window.left(), window.width()),
                        down(room).nearest_place(window.top(), window.height())),
                 window.size());
}

} // namespace

ScreenRoom room_in_screen_pixels(const QRect& available, const QMargins& frame, int scroll_bar, double scale,
                                 QPoint origin)
{
    // A place is rounded from its distance to the origin, a length on its own.
    const auto first_pixel = [scale](int place, int origin) { return origin + most_pixels_of(place - origin, scale); };
    const auto least_end = [scale](int place, int length, int origin) {
        return origin + fewest_pixels_of(place - origin, scale) + fewest_pixels_of(length, scale);
    };
    const int left = first_pixel(available.left(), origin.x());
    const int top = first_pixel(available.top(), origin.y());
    const int right = least_end(available.left(), available.width(), origin.x());
    const int bottom = least_end(available.top(), available.height(), origin.y());
    const auto widest = [scale](int margin) { return std::max(most_pixels_of(margin, scale), 0); };
    return {QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0)),
            QMargins(widest(frame.left()), widest(frame.top()), widest(frame.right()), widest(frame.bottom())),
            scroll_bar, scale, origin};
}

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

QRect fit_into_room(const QRect& window, const ScreenRoom& room)
{
    const QSize most = room_size(room);
    const QSize size(std::clamp(window.width(), 0, most.width()), std::clamp(window.height(), 0, most.height()));
    return moved_into_room(QRect(window.topLeft(), size), room);
}

QRect fit_into_area(const QRect& window, const QMargins& frame, const QRect& area)
{
    return fit_into_room(window, ScreenRoom{area, frame});
}

QRect kept_in_room(const QRect& window, const ScreenRoom& room)
{
    if (room.available.isEmpty())
        return window;
    return moved_into_room(window, room);
}

} // namespace vantrel::platform
