#pragma once
// The keyboard shortcuts and the toolbar of the main window.
//
// accel_vantrelchar() receives every key press that matched the accelerator table and acts on
// its key (not on the table's command). buildvantreltoolbar() makes the twelve buttons once at
// start-up; the tab switch and the parameter page change their tips and states by number, 1-12.

#include "platform/accelerators.h"
#include "platform/dialog.h"

#include <QPointer>
#include <QToolButton>

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vantrel::shell {

inline constexpr int toolbar_button_count = 12;

// Button states, as the toolbar keeps them.
namespace button_state {
inline constexpr int enabled = 0x04;
inline constexpr int indeterminate = 0x10;
} // namespace button_state

struct ToolbarButton {
    int image = 0;       // resource image id, or a standard image number; 0 for a separator
    int command = 0;     // 0 for a separator
    int state = button_state::enabled;
    bool separator = false;
};

// The toolbar's part of the main window's record.
struct Toolbar {
    std::array<ToolbarButton, toolbar_button_count> tb_buttons{};
    std::array<std::string, toolbar_button_count> tb_tiptext{};   // " " for a separator
    std::array<QPointer<QToolButton>, toolbar_button_count> widgets{};   // owned by the toolbar widget
};

Toolbar& toolbar();
void reset_toolbar();

// BUILDVANTRELTOOLBAR: the toolbar under the menu, its buttons and their tips.
void buildvantreltoolbar();

// TOOLBARBUTTONTEXT: the tip of button i becomes the trimmed text (separators have none).
void toolbarbuttontext(int i, std::string_view text);
// TOOLBARBUTTONACTIVATE: button i plainly enabled, every other state bit cleared.
void toolbarbuttonactivate(int i);
// TOOLBARBUTTONDEACTIVATE: the enabled bit of button i cleared, other bits kept.
void toolbarbuttondeactivate(int i);

// The tip a button shows now (empty for a separator) and whether it can be clicked.
std::string toolbar_button_tip(int i);
bool toolbar_button_clickable(int i);

// ACCEL_VANTRELCHAR: the routine of the accelerator table's matches.
void accel_vantrelchar(const platform::KeyMessage& message);

// Where the keys send their commands: the dispatcher and the Find routine by default. Tests
// record through this; an empty routine restores the default.
struct KeyRoutes {
    std::function<void(platform::DialogRecord&, int, platform::DialogEvent)> command;
    std::function<void(platform::DialogRecord&, int, platform::DialogEvent)> search;
};
void set_key_routes(KeyRoutes routes);

} // namespace vantrel::shell
