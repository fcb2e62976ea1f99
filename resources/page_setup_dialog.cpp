// Page setup: print margins, the report and graphic fonts, the page header option.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

// Shared by the four font and size combos: the items are kept sorted and the list scrolls.
constexpr std::uint32_t font_combo = style::sorted | style::scroll;

// The margin edit ids do not follow screen order: Left 1030, Right 1032, Top 1031, Bottom 1033.
// Labels with id -1 are never addressed. The report font is 1036 with size 1037, the graphic font
// 1038 with size 1039; OK is 1 and the default, Cancel is 2.
constexpr std::array page_setup_controls{
    ControlTemplate{-1, ControlKind::group_box, "Margins (cm)", 7, 7, 316, 36},
    ControlTemplate{-1, ControlKind::static_text, "&Left", 15, 23, 24, 8},
    ControlTemplate{1030, ControlKind::edit, "", 40, 21, 40, 12, style::right},
    ControlTemplate{-1, ControlKind::static_text, "&Right", 92, 23, 24, 8},
    ControlTemplate{1032, ControlKind::edit, "", 117, 21, 40, 12, style::right},
    ControlTemplate{-1, ControlKind::static_text, "&Top", 169, 23, 24, 8},
    ControlTemplate{1031, ControlKind::edit, "", 194, 21, 40, 12, style::right},
    ControlTemplate{-1, ControlKind::static_text, "&Bottom", 246, 23, 28, 8},
    ControlTemplate{1033, ControlKind::edit, "", 275, 21, 40, 12, style::right},
    ControlTemplate{-1, ControlKind::static_text, "Report font", 7, 58, 66, 8},
    ControlTemplate{-1, ControlKind::static_text, "(monospaced only)", 7, 67, 66, 8},
    ControlTemplate{1036, ControlKind::combo_box, "", 77, 58, 170, 86, font_combo},
    ControlTemplate{-1, ControlKind::static_text, "Size", 262, 60, 26, 8, style::right},
    ControlTemplate{1037, ControlKind::combo_box, "", 292, 58, 29, 81, font_combo},
    ControlTemplate{-1, ControlKind::static_text, "Graphic font", 7, 85, 66, 8},
    ControlTemplate{1038, ControlKind::combo_box, "", 77, 83, 170, 86, font_combo},
    ControlTemplate{-1, ControlKind::static_text, "Size", 262, 85, 26, 8, style::right},
    ControlTemplate{1039, ControlKind::combo_box, "", 292, 83, 29, 81, font_combo},
    ControlTemplate{1084, ControlKind::check_box, "Print page &header", 7, 106, 120, 10},
    ControlTemplate{1, ControlKind::push_button, "OK", 213, 126, 50, 14, style::default_button},
    ControlTemplate{2, ControlKind::push_button, "Cancel", 273, 126, 50, 14},
};

} // namespace

// Id 136, 330 by 147 units; the buttons end at x 323 and y 140, which keeps the same 7-unit margin
// on the right and bottom as on the left and top.
const DialogTemplate page_setup_template{136, DialogKind::dialog, "Page setup", 330, 147, page_setup_controls};

} // namespace vantrel::resources
