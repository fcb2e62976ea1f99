// The choice of the spectra that the graph shows.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

// Many spectra can be selected at once; All (1003) sits between OK and Cancel, with the buttons 18
// units apart.
constexpr std::array select_spectra_controls{
    ControlTemplate{1324, ControlKind::list_box, "", 7, 7, 200, 120, style::multi_select | style::scroll},
    ControlTemplate{1, ControlKind::push_button, "&OK", 215, 7, 50, 14, style::default_button},
    ControlTemplate{1003, ControlKind::push_button, "&All", 215, 25, 50, 14},
    ControlTemplate{2, ControlKind::push_button, "&Cancel", 215, 43, 50, 14},
};

} // namespace

// Id 148; the list ends at x 207 and the buttons run from 215 to 265, leaving a 7-unit margin.
const DialogTemplate select_spectra_template{148, DialogKind::dialog, "Select spectra for multiplot", 272, 134,
                                             select_spectra_controls};

} // namespace vantrel::resources
