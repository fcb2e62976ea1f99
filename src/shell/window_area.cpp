/*
 * Places a window so that it and its frame lie inside an area: the size is clamped to the area
 * less the frame, then the corner to its lowest and highest places. For example, an area at 0,0
 * sized 1000×800, a frame of left 5, top 30, right 5 and bottom 5, and a window at 900,100 sized
 * 1200×700 give a window at 5,95 sized 990×700.
 */
#include "shell/window_area.h"

#include <algorithm>

namespace vantrel::shell {

QRect fit_into_area(const QRect& window, const QMargins& frame, const QRect& area)
{
    const int frame_width = frame.left() + frame.right();
    const int frame_height = frame.top() + frame.bottom();
    const int width = std::clamp(window.width(), 0, std::max(area.width() - frame_width, 0));
    const int height = std::clamp(window.height(), 0, std::max(area.height() - frame_height, 0));
    // The lowest and highest places of the window's own top-left corner.
    const int left = std::clamp(window.left(), area.left() + frame.left(),
                                std::max(area.left() + area.width() - frame.right() - width, area.left() + frame.left()));
    const int top = std::clamp(window.top(), area.top() + frame.top(),
                               std::max(area.top() + area.height() - frame.bottom() - height, area.top() + frame.top()));
    return QRect(left, top, width, height);
}

} // namespace vantrel::shell
