// The progress window of a simulation run: a frame without caption.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

constexpr std::array progress_controls{
    ControlTemplate{1019, ControlKind::progress_bar, "", 7, 7, 275, 12},
    ControlTemplate{1205, ControlKind::static_text, "Static", 60, 22, 169, 10, style::center | style::vcenter},
    ControlTemplate{1021, ControlKind::static_text, "", 7, 22, 53, 22, style::center | style::multiline},
    ControlTemplate{1022, ControlKind::static_text, "", 229, 22, 53, 22, style::center | style::multiline},
    ControlTemplate{1176, ControlKind::static_text, "Static", 60, 34, 169, 10, style::center | style::vcenter},
};

} // namespace

// Id 108, 289 by 49 units, a tool window with no caption.
const DialogTemplate progress_template{108, DialogKind::tool_window, "", 289, 49, progress_controls};

} // namespace vantrel::resources
