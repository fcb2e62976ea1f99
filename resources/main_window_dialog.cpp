// The main window.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

// Visible controls come first. The header row, at y 22 to 34, holds the blank centred box 1359,
// the sunken file name 1056 and the dataset selector: edit 1219 with up-down 1132, and the count
// 1131, both showing 1. The hidden text 1003 takes nearly the same place as the label 1220 (x 370
// to 440 against 372 to 434). The tab control spans y 40 to 335 of the 375-high window. Hidden
// 1-by-1 buttons at 0,0 follow, one for each command id; 30042, 30046, 30033, 1081, 1082, 30038
// and 1339 are not in the menu.
constexpr std::array main_controls{
    ControlTemplate{1359, ControlKind::static_text, "", 84, 23, 10, 11, style::center | style::vcenter},
    ControlTemplate{1056, ControlKind::static_text, " -  no data", 96, 23, 270, 11, style::vcenter | style::sunken},
    ControlTemplate{1003, ControlKind::static_text, "Temporary analysis", 370, 23, 70, 11, style::hidden | style::vcenter},
    ControlTemplate{1220, ControlKind::static_text, "Dataset number", 372, 23, 62, 11, style::right | style::vcenter},
    ControlTemplate{1219, ControlKind::edit, "1", 437, 22, 18, 12, style::read_only | style::center},
    ControlTemplate{1132, ControlKind::up_down, "", 456, 22, 10, 12, style::buddy_int},
    ControlTemplate{1218, ControlKind::static_text, "out of", 470, 23, 27, 11, style::center | style::vcenter},
    ControlTemplate{1131, ControlKind::static_text, "1", 498, 23, 18, 11, style::vcenter},
    ControlTemplate{1074, ControlKind::tab_control, "", 0, 40, 546, 295, style::none},
    // The commands: menu items, toolbar buttons and keys arrive as clicks of these.
    ControlTemplate{1282, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30054, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30021, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30022, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30023, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30024, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30025, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30026, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30027, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30028, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30010, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30017, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{1283, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30018, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30011, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{2, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30042, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30053, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30007, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30006, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30047, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30045, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30019, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30046, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30031, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{1080, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30033, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{1081, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{1082, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30034, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30036, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{1335, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{1336, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{30038, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{1339, ControlKind::push_button, "", 0, 0, 1, 1, style::hidden},
    ControlTemplate{1337, ControlKind::check_box, "", 0, 0, 1, 1, style::hidden},
};

} // namespace

// The main window: file name and changed marker, the dataset selector, the three tabs. The
// status bar and the toolbar are added when the program starts.
const DialogTemplate main_window_template{170, DialogKind::main_window, "Vantrel", 546, 375, main_controls, &main_menu};

} // namespace vantrel::resources
