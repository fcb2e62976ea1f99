#pragma once
// Keeping a window inside a screen's available area (the screen less its panels).

#include <QMargins>
#include <QRect>

namespace vantrel::shell {

// The window's own rectangle (without the frame the window manager adds) cut to what fits into
// the area with its frame, then moved the least distance that puts the frame inside the area:
// so the title bar stays on the screen and no edge lies beyond it.
QRect fit_into_area(const QRect& window, const QMargins& frame, const QRect& area);

} // namespace vantrel::shell
