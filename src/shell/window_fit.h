#pragma once
// The main window on its screen. Where the layout's minimum is larger than what the screen's
// available area holds with the window's frame, the window takes that room and no more, and its
// client scrolls; where the minimum fits, the minimum holds as it stands.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace vantrel::shell {

// The area the screen leaves for windows, the frame around the window, and the breadth of the
// scroll bar a side that scrolls shows.
struct ScreenRoom {
    QRect available;
    QMargins frame;
    int scroll_bar = 0;
};
ScreenRoom screen_room(const QWidget& window);

// The least size of the window: the layout's minimum, bounded by the room. Where one side
// scrolls, its scroll bar takes room from the other, which grows by the bar as far as the room
// goes, so that only the side that must scroll does.
QSize least_window_size(QSize layout_minimum, const ScreenRoom& room);

// The size a relayout gives a window of the current size: at least the least size; and when the
// window opens, no larger than the room, so that it opens within it.
QSize fitted_window_size(QSize current, QSize layout_minimum, const ScreenRoom& room, bool opening);

// The window's rectangle (without its frame) moved back into the room where it, with its frame,
// runs past an edge of it; a rectangle that lies inside stays where it is.
QRect kept_in_room(QRect window, const ScreenRoom& room);

} // namespace vantrel::shell
