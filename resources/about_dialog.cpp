// The About box: the program's icon, name, version, date and a line about it. It has no
// visible button; Escape or the close box end it.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

constexpr std::array about_controls{
    ControlTemplate{-1, ControlKind::picture, ":/vantrel/icon.xpm", 10, 10, 24, 24},
    ControlTemplate{-1, ControlKind::static_text, "Vantrel", 44, 10, 160, 10},
    ControlTemplate{-1, ControlKind::static_text, "Positron lifetime spectrum simulator of the Korvane package",
                    44, 21, 170, 18},
    ControlTemplate{1174, ControlKind::static_text, "Version x.xx", 44, 42, 90, 8},
    ControlTemplate{1173, ControlKind::static_text, "Date", 140, 42, 74, 8, style::right},
    ControlTemplate{-1, ControlKind::frame, "", 44, 53, 170, 1},
    ControlTemplate{1410, ControlKind::static_text, "", 44, 58, 170, 26},
    ControlTemplate{1, ControlKind::push_button, "OK", 164, 88, 50, 14, style::hidden | style::default_button},
};

} // namespace

const DialogTemplate about_template{145, DialogKind::dialog, "About Vantrel", 222, 92, about_controls};

} // namespace vantrel::resources
