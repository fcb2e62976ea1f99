// The query dialogs with more than three answers. Rows in tab order.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

// The question box centres its text both ways.
constexpr std::uint32_t question_style = style::center | style::vcenter;

// Tab therefore goes Ok, Cancel, OK to all, although OK to all sits between the other two on
// screen; the question box comes last.
constexpr std::array okall_controls{
    ControlTemplate{1, ControlKind::push_button, "&Ok", 7, 56, 50, 14, style::default_button},
    ControlTemplate{2, ControlKind::push_button, "Cancel", 148, 56, 50, 14},
    ControlTemplate{1004, ControlKind::push_button, "OK to &all", 78, 56, 50, 14},
    ControlTemplate{1205, ControlKind::static_text, "", 7, 9, 191, 41, question_style},
};

// Same positions and ids as the OK-to-all form, so Separate answers 1 and Together answers 1004.
constexpr std::array separate_controls{
    ControlTemplate{1, ControlKind::push_button, "&Separate", 7, 56, 50, 14, style::default_button},
    ControlTemplate{2, ControlKind::push_button, "Cancel", 148, 56, 50, 14},
    ControlTemplate{1004, ControlKind::push_button, "&Together", 78, 56, 50, 14},
    ControlTemplate{1205, ControlKind::static_text, "", 7, 9, 191, 41, question_style},
};

// Here the default, Replace, is 1019 rather than 1. The buttons step 62 units (x 7, 69, 131, 193),
// and Append is leftmost yet last in tab order.
constexpr std::array append_controls{
    ControlTemplate{1019, ControlKind::push_button, "&Replace", 69, 42, 50, 14, style::default_button},
    ControlTemplate{2, ControlKind::push_button, "Cancel", 193, 42, 50, 14},
    ControlTemplate{1021, ControlKind::push_button, "&New file", 131, 42, 50, 14},
    ControlTemplate{1205, ControlKind::static_text, "", 7, 9, 236, 28, question_style},
    ControlTemplate{1050, ControlKind::push_button, "&Append", 7, 42, 50, 14},
};

} // namespace

// Ids 120, 179 and 140; the first two share the 205 by 77 size.
const DialogTemplate query_okall_template{120, DialogKind::dialog, "Vantrel Query", 205, 77, okall_controls};
const DialogTemplate query_separate_template{179, DialogKind::dialog, "Vantrel Query", 205, 77, separate_controls};
// Wider and shorter, 250 by 63, to hold four buttons in a row.
const DialogTemplate query_append_template{140, DialogKind::dialog, "Korvane Simulator Query", 250, 63, append_controls};

} // namespace vantrel::resources
