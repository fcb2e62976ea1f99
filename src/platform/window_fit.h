#pragma once
// Windows on their screen: the main window and every dialog. Where a window's own size (the
// layout's minimum, a dialog's template) is larger than what the screen's available area holds
// with the window's frame, the window takes that room and no more and its client scrolls; where
// it fits, it holds as it stands. Either way the window stands inside the area, title bar and all.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vantrel::platform {

// The area the screen leaves for windows and the frame around the window, both in the screen's
// own pixels, and the breadth of the scroll bar a side that scrolls shows, in the window's.
// Where the window system scales (a scale factor of 1.5 at 144 dpi), a window's place p lies at
// the screen's pixel origin + round((p - origin) x scale) and a length n covers round(n x scale)
// of them; the screen's top-left corner, the origin, is the same pixel in both.
struct ScreenRoom {
    QRect available;
    QMargins frame;
    int scroll_bar = 0;
    double scale = 1.0;
    QPoint origin = QPoint(0, 0);
};
// The room of the window's screen, as the window host reports it.
ScreenRoom screen_room(const QWidget& window);

// The room as the screen counts it, from the free area and the frame as a scaling window system
// reports them in the window's pixels, each rounded from the screen's own: the smallest area and
// the widest frame they can have been rounded from, so that what fits them fits the screen.
ScreenRoom room_in_screen_pixels(const QRect& available, const QMargins& frame, int scroll_bar, double scale,
                                 QPoint origin);

// The least size of the window: its own least size, bounded by the room. Where one side
// scrolls, its scroll bar takes room from the other, which grows by the bar as far as the room
// goes, so that only the side that must scroll does.
QSize least_window_size(QSize own_minimum, const ScreenRoom& room);

// The size a relayout gives a window of the current size: at least the least size; and when the
// window opens, no larger than the room, so that it opens within it.
QSize fitted_window_size(QSize current, QSize own_minimum, const ScreenRoom& room, bool opening);

// The window's own rectangle (without the frame the window manager adds) cut to what fits into
// the area with its frame, then moved the least distance that puts the frame inside the area:
// so the title bar stays on the screen and no edge lies beyond it. A rectangle that lies inside
// stays where it is. In the room's own terms, or in one set of pixels for both.
QRect fit_into_room(const QRect& window, const ScreenRoom& room);
QRect fit_into_area(const QRect& window, const QMargins& frame, const QRect& area);

// The window moved back into the room its screen leaves where it, with its frame, runs past an
// edge of it, at the size it has; a rectangle that lies inside, or no known screen, leaves it
// where it is.
QRect kept_in_room(const QRect& window, const ScreenRoom& room);

} // namespace vantrel::platform
