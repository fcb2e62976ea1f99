// The lifetime-components and resolution-function dialogs: one column per component.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

// Eight columns of four controls each: a heading (1116–1123) above a lifetime edit (1108–1115), a
// sigma edit (1399–1406) and an intensity edit (1131–1138). Column k starts at x = 75 + 48·(k−1),
// so column 8 starts at 411. The rows sit 16 units apart at y 37, 53 and 69, and each row label at
// x 7 is two units lower so its text lines up with the edits. The count at the top is the sunken
// box 1041 tied to the up-down 1087 through buddy_int. OK (1) is the default button, and Cancel
// (2) ends at 455, in line with the last column.
constexpr std::array lifetime_controls{
    ControlTemplate{-1, ControlKind::static_text, "Number of components", 7, 9, 80, 8, style::none},
    ControlTemplate{1041, ControlKind::static_text, "1", 90, 7, 20, 12, style::center | style::vcenter | style::sunken},
    ControlTemplate{1087, ControlKind::up_down, "", 111, 7, 10, 12, style::buddy_int},
    ControlTemplate{1116, ControlKind::static_text, "# 1", 75, 26, 44, 8, style::center},
    ControlTemplate{1117, ControlKind::static_text, "# 2", 123, 26, 44, 8, style::center},
    ControlTemplate{1118, ControlKind::static_text, "# 3", 171, 26, 44, 8, style::center},
    ControlTemplate{1119, ControlKind::static_text, "# 4", 219, 26, 44, 8, style::center},
    ControlTemplate{1120, ControlKind::static_text, "# 5", 267, 26, 44, 8, style::center},
    ControlTemplate{1121, ControlKind::static_text, "# 6", 315, 26, 44, 8, style::center},
    ControlTemplate{1122, ControlKind::static_text, "# 7", 363, 26, 44, 8, style::center},
    ControlTemplate{1123, ControlKind::static_text, "# 8", 411, 26, 44, 8, style::center},
    ControlTemplate{-1, ControlKind::static_text, "Lifetimes (ns)", 7, 39, 66, 8, style::none},
    ControlTemplate{1108, ControlKind::edit, "", 75, 37, 44, 12, style::right},
    ControlTemplate{1109, ControlKind::edit, "", 123, 37, 44, 12, style::right},
    ControlTemplate{1110, ControlKind::edit, "", 171, 37, 44, 12, style::right},
    ControlTemplate{1111, ControlKind::edit, "", 219, 37, 44, 12, style::right},
    ControlTemplate{1112, ControlKind::edit, "", 267, 37, 44, 12, style::right},
    ControlTemplate{1113, ControlKind::edit, "", 315, 37, 44, 12, style::right},
    ControlTemplate{1114, ControlKind::edit, "", 363, 37, 44, 12, style::right},
    ControlTemplate{1115, ControlKind::edit, "", 411, 37, 44, 12, style::right},
    ControlTemplate{-1, ControlKind::static_text, "Sigma (ns)", 7, 55, 66, 8, style::none},
    ControlTemplate{1399, ControlKind::edit, "", 75, 53, 44, 12, style::right},
    ControlTemplate{1400, ControlKind::edit, "", 123, 53, 44, 12, style::right},
    ControlTemplate{1401, ControlKind::edit, "", 171, 53, 44, 12, style::right},
    ControlTemplate{1402, ControlKind::edit, "", 219, 53, 44, 12, style::right},
    ControlTemplate{1403, ControlKind::edit, "", 267, 53, 44, 12, style::right},
    ControlTemplate{1404, ControlKind::edit, "", 315, 53, 44, 12, style::right},
    ControlTemplate{1405, ControlKind::edit, "", 363, 53, 44, 12, style::right},
    ControlTemplate{1406, ControlKind::edit, "", 411, 53, 44, 12, style::right},
    ControlTemplate{-1, ControlKind::static_text, "Intensities (%)", 7, 71, 66, 8, style::none},
    ControlTemplate{1131, ControlKind::edit, "", 75, 69, 44, 12, style::right},
    ControlTemplate{1132, ControlKind::edit, "", 123, 69, 44, 12, style::right},
    ControlTemplate{1133, ControlKind::edit, "", 171, 69, 44, 12, style::right},
    ControlTemplate{1134, ControlKind::edit, "", 219, 69, 44, 12, style::right},
    ControlTemplate{1135, ControlKind::edit, "", 267, 69, 44, 12, style::right},
    ControlTemplate{1136, ControlKind::edit, "", 315, 69, 44, 12, style::right},
    ControlTemplate{1137, ControlKind::edit, "", 363, 69, 44, 12, style::right},
    ControlTemplate{1138, ControlKind::edit, "", 411, 69, 44, 12, style::right},
    ControlTemplate{1, ControlKind::push_button, "OK", 348, 90, 50, 14, style::default_button},
    ControlTemplate{2, ControlKind::push_button, "Cancel", 405, 90, 50, 14, style::none},
};

// The layout matches the lifetime dialog but has five columns (x 75 to 267) and other rows: FWHM
// edits 1156–1160, intensity edits 1164–1168 and shift edits 1139–1143. The headings reuse ids
// 1116–1120 from the lifetime dialog, and the count box is 1032 with up-down 1154. OK and Cancel
// move left so Cancel ends at 311, with the last column. A hidden Import button sits at the left
// end of the button row.
constexpr std::array resolution_controls{
    ControlTemplate{-1, ControlKind::static_text, "Number of components", 7, 9, 80, 8, style::none},
    ControlTemplate{1032, ControlKind::static_text, "1", 90, 7, 20, 12, style::center | style::vcenter | style::sunken},
    ControlTemplate{1154, ControlKind::up_down, "", 111, 7, 10, 12, style::buddy_int},
    ControlTemplate{1116, ControlKind::static_text, "# 1", 75, 26, 44, 8, style::center},
    ControlTemplate{1117, ControlKind::static_text, "# 2", 123, 26, 44, 8, style::center},
    ControlTemplate{1118, ControlKind::static_text, "# 3", 171, 26, 44, 8, style::center},
    ControlTemplate{1119, ControlKind::static_text, "# 4", 219, 26, 44, 8, style::center},
    ControlTemplate{1120, ControlKind::static_text, "# 5", 267, 26, 44, 8, style::center},
    ControlTemplate{-1, ControlKind::static_text, "FWHM (ns)", 7, 39, 66, 8, style::none},
    ControlTemplate{1156, ControlKind::edit, "", 75, 37, 44, 12, style::right},
    ControlTemplate{1157, ControlKind::edit, "", 123, 37, 44, 12, style::right},
    ControlTemplate{1158, ControlKind::edit, "", 171, 37, 44, 12, style::right},
    ControlTemplate{1159, ControlKind::edit, "", 219, 37, 44, 12, style::right},
    ControlTemplate{1160, ControlKind::edit, "", 267, 37, 44, 12, style::right},
    ControlTemplate{-1, ControlKind::static_text, "Intensities (%)", 7, 55, 66, 8, style::none},
    ControlTemplate{1164, ControlKind::edit, "", 75, 53, 44, 12, style::right},
    ControlTemplate{1165, ControlKind::edit, "", 123, 53, 44, 12, style::right},
    ControlTemplate{1166, ControlKind::edit, "", 171, 53, 44, 12, style::right},
    ControlTemplate{1167, ControlKind::edit, "", 219, 53, 44, 12, style::right},
    ControlTemplate{1168, ControlKind::edit, "", 267, 53, 44, 12, style::right},
    ControlTemplate{-1, ControlKind::static_text, "Shifts (ns)", 7, 71, 66, 8, style::none},
    ControlTemplate{1139, ControlKind::edit, "", 75, 69, 44, 12, style::right},
    ControlTemplate{1140, ControlKind::edit, "", 123, 69, 44, 12, style::right},
    ControlTemplate{1141, ControlKind::edit, "", 171, 69, 44, 12, style::right},
    ControlTemplate{1142, ControlKind::edit, "", 219, 69, 44, 12, style::right},
    ControlTemplate{1143, ControlKind::edit, "", 267, 69, 44, 12, style::right},
    ControlTemplate{1, ControlKind::push_button, "OK", 204, 90, 50, 14, style::default_button},
    ControlTemplate{2, ControlKind::push_button, "Cancel", 261, 90, 50, 14, style::none},
    ControlTemplate{1087, ControlKind::push_button, "Import", 7, 90, 50, 14, style::hidden},
};

} // namespace

// Width 462 is the eighth column's right edge, 411 + 44 = 455, plus the 7-unit margin the labels
// keep on the left. Height 111 is the button row's bottom, 90 + 14 = 104, plus the same 7.
const DialogTemplate lifetimes_template{173, DialogKind::dialog, "Spectrum simulator - Lifetime components", 462, 111, lifetime_controls};
// This dialog is narrower because it has only five columns: 267 + 44 = 311, plus 7 gives 318. The
// height equals the lifetime dialog's because both keep their buttons at y 90.
const DialogTemplate resolution_template{174, DialogKind::dialog, "Spectrum simulator - Resolution function", 318, 111, resolution_controls};

} // namespace vantrel::resources
