#pragma once
// The main window's placement as the settings file keeps it: read from the window at Exit,
// put back at start-up, never off every screen.

#include "platform/dialog.h"
#include "shell/settings_file.h"

#include <QMargins>
#include <QRect>

#include <vector>

namespace vantrel::shell {

inline constexpr int min_window_width = 680;
inline constexpr int min_window_height = 380;

// The screens' usable areas, and the primary screen's.
struct ScreenLayout {
    std::vector<QRect> screens;
    QRect primary;
};
ScreenLayout screen_layout();

// The window's normal rectangle for a placement read from the file. Maximised: the stored
// rectangle. Otherwise at least 680 x 380, with left and top at least 0. A rectangle that lies
// on no screen is moved to the primary screen's top-left corner; then it is cut to and moved
// into the available area of the screen that shows the most of it, with room for the frame.
QRect restored_window_rect(const WindowPlacement& placement, const ScreenLayout& screens,
                           const QMargins& frame = {});

// The rectangle a window returns to: its own (frameless) geometry, or while it is maximised or
// minimised the normal geometry it keeps.
QRect normal_rectangle(const QRect& geometry, const QRect& normal_geometry, bool maximized_or_minimized);

// From now on the program keeps the rectangle the main window returns to from maximised or
// minimised, whoever maximises it.
void keep_normal_place(const platform::DialogRecord& main);

// The main window's placement now: its normal rectangle (the restored one when it is maximised
// or minimised), flags and show command.
WindowPlacement window_placement(const platform::DialogRecord& main);

// Moves and sizes the main window as the placement says, maximising it for show command 3;
// otherwise also records its size as the main window's width and height. A window that opens
// takes the place as its opening's own, kept whatever the window manager does meanwhile.
void restore_window_placement(const platform::DialogRecord& main, const WindowPlacement& placement,
                              const ScreenLayout& screens);

} // namespace vantrel::shell
