// The "Graphics" page: the plot area with its zoom and scroll controls and the channel range.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

// Used by the two counters, spectra in file (1008) and selected (1323): text centred both ways in
// a sunken box, like the component count in the simulator dialogs.
constexpr std::uint32_t number_field = style::center | style::vcenter | style::sunken;

// The top rows show the file name, the two counts and the selection buttons, with Setup hidden.
// The sunken frame 1322, 510 by 198 at (3, 38), is the plot area. The column at x 519 to its right
// stacks a vertical scroll bar, a push-like check box, a text, a vertical slider and the R button.
// Below the plot, edits at x 3 and x 500 mirror each other, and the upper one on each side is
// hidden and read-only.
constexpr std::array graph_page_controls{
    ControlTemplate{-1, ControlKind::static_text, "Spectrum file", 3, 6, 48, 8},
    ControlTemplate{1017, ControlKind::static_text, "", 53, 4, 479, 12, style::vcenter | style::sunken},
    ControlTemplate{-1, ControlKind::static_text, "Spectra in file", 3, 23, 55, 8},
    ControlTemplate{1008, ControlKind::static_text, "0", 60, 21, 24, 12, number_field},
    ControlTemplate{-1, ControlKind::static_text, "Selected", 94, 23, 34, 8},
    ControlTemplate{1323, ControlKind::static_text, "0", 130, 21, 24, 12, number_field},
    ControlTemplate{1239, ControlKind::push_button, "Set&up", 332, 20, 45, 14, style::hidden},
    ControlTemplate{30003, ControlKind::push_button, "&Select", 382, 20, 50, 14},
    ControlTemplate{30004, ControlKind::push_button, "Select &All", 437, 20, 55, 14},
    ControlTemplate{1322, ControlKind::frame, "", 3, 38, 510, 198, style::sunken},
    ControlTemplate{1298, ControlKind::scroll_bar, "", 519, 40, 12, 50, style::vertical},
    ControlTemplate{1184, ControlKind::check_box, "L", 519, 96, 13, 12, style::push_like},
    ControlTemplate{1300, ControlKind::static_text, "o\rg", 519, 110, 12, 26, style::center},
    ControlTemplate{1297, ControlKind::slider, "", 519, 140, 12, 50, style::vertical},
    ControlTemplate{1287, ControlKind::push_button, "R", 519, 196, 13, 12},
    ControlTemplate{1229, ControlKind::edit, "", 3, 242, 30, 12, style::hidden | style::read_only | style::right},
    ControlTemplate{1227, ControlKind::edit, "", 3, 258, 30, 12, style::right},
    ControlTemplate{1295, ControlKind::scroll_bar, "", 40, 242, 120, 12},
    ControlTemplate{1245, ControlKind::push_button, "Peak", 330, 241, 30, 14},
    ControlTemplate{1251, ControlKind::push_button, "<--->", 365, 241, 30, 14},
    ControlTemplate{1296, ControlKind::slider, "", 403, 241, 90, 14, style::ticks},
    ControlTemplate{1230, ControlKind::edit, "", 500, 242, 30, 12, style::hidden | style::read_only | style::right},
    ControlTemplate{1228, ControlKind::edit, "", 500, 258, 30, 12, style::right},
};

} // namespace

// Its kind is page, not dialog like the other templates in these files. The size 536 by 280 holds
// the right-hand column, which ends at 519 + 13 = 532, and the lower edits, which end at 258 + 12
// = 270.
const DialogTemplate graph_page_template{147, DialogKind::page, "Graphics", 536, 280, graph_page_controls};

} // namespace vantrel::resources
