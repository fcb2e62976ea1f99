// Find on the text page.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

// The Up and Down radio buttons form one group that starts at Up. The button ids 30044, 30030 and
// 1198 are the same as the commands of the F3, Shift+F3 and Ctrl+F entries in the accelerator
// table. The hidden Find button is 1 by 1 at the top-left corner.
constexpr std::array find_controls{
    ControlTemplate{-1, ControlKind::static_text, "Fi&nd what:", 7, 10, 40, 8},
    ControlTemplate{1199, ControlKind::edit, "", 49, 8, 124, 12, style::auto_scroll},
    ControlTemplate{1205, ControlKind::check_box, "Match &whole words only", 7, 28, 100, 10},
    ControlTemplate{1038, ControlKind::check_box, "Match &case", 7, 42, 64, 10},
    ControlTemplate{-1, ControlKind::group_box, "Direction", 111, 24, 68, 30},
    ControlTemplate{1206, ControlKind::radio_button, "&Up", 116, 37, 24, 10, style::group},
    ControlTemplate{1207, ControlKind::radio_button, "&Down", 142, 37, 34, 10},
    ControlTemplate{30044, ControlKind::push_button, "&Find Next", 186, 7, 56, 14, style::default_button},
    ControlTemplate{30030, ControlKind::push_button, "Find &Previous", 186, 24, 56, 14},
    ControlTemplate{2, ControlKind::push_button, "Cancel", 186, 41, 56, 14},
    ControlTemplate{1198, ControlKind::push_button, "Find", 0, 0, 1, 1, style::hidden},
};

} // namespace

// Width 249 is the button column's right edge, 186 + 56 = 242, plus 7. Height 62 is Cancel's
// bottom, 41 + 14 = 55, plus 7.
const DialogTemplate find_template{152, DialogKind::dialog, "Find", 249, 62, find_controls};

} // namespace vantrel::resources
