// The "Text output" page: a window of text with its own scroll bar and the line-number switch.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

constexpr std::array text_page_controls{
    ControlTemplate{-1, ControlKind::static_text, "Filename:", 2, 2, 55, 10, style::vcenter},
    ControlTemplate{1207, ControlKind::static_text, "", 59, 1, 458, 11, style::vcenter | style::sunken},
    ControlTemplate{1209, ControlKind::check_box, "#", 521, 1, 11, 11, style::push_like},
    ControlTemplate{1072, ControlKind::edit, "", 0, 14, 519, 262,
                    style::multiline | style::read_only | style::no_wrap | style::scroll},
    ControlTemplate{1252, ControlKind::scroll_bar, "", 521, 14, 11, 262, style::vertical},
};

} // namespace

const DialogTemplate text_page_template{171, DialogKind::page, "Text output", 536, 280, text_page_controls};

} // namespace vantrel::resources
