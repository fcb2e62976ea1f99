#pragma once
// The font and size lists of the page-setup dialog.
//
//   page.set_callback(platform::dialog_id::page_setup, platform::DialogEvent::dialog_init, setupfonts);

#include "platform/dialog.h"

namespace vantrel {

namespace page_setup_control {
inline constexpr int report_font = 1036;
inline constexpr int report_size = 1037;
inline constexpr int graph_font = 1038;
inline constexpr int graph_size = 1039;
} // namespace page_setup_control

// SETUPFONTS: on dialog_init fills the report-font combo with every installed monospaced
// family, the graphic-font combo with every family, both size combos with the usual sizes, and
// selects the current fonts by name; the fields show the current names and sizes whether or not
// they are listed. Other events do nothing.
void setupfonts(platform::DialogRecord& dialog, int id, platform::DialogEvent event);

} // namespace vantrel
