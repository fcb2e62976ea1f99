#pragma once
// The channel range of the graph page, the zoom sliders, the scroll bars, Peak, full range and
// the log switch. No control draws: each change writes the range into the two edit fields
// (1227, 1228) and arms the deferred redraw, whose timer calls the routine once more with id 0
// and event 0 before it draws.

#include "platform/dialog.h"

namespace vantrel::graph {

namespace graph_control {
inline constexpr int first_channel = 1227;
inline constexpr int last_channel = 1228;
inline constexpr int h_scroll = 1295;
inline constexpr int h_zoom = 1296;
inline constexpr int v_zoom = 1297;
inline constexpr int v_scroll = 1298;
inline constexpr int peak = 1245;
inline constexpr int full_range = 1251;
inline constexpr int log_switch = 1184;
inline constexpr int log_label = 1300;
inline constexpr int pointer_channel = 1229;
inline constexpr int pointer_count = 1230;
} // namespace graph_control

// The event the graph timer passes: recompute without arming anything.
inline constexpr platform::DialogEvent recompute_event = platform::DialogEvent::dialog_init;

// MULTISPECTRUM_RANGES_FOR_VANTREL: the registered callback of the range controls.
void multispectrum_ranges_for_vantrel(platform::DialogRecord& page, int id, platform::DialogEvent event);
// MULTISPECTRUM_RANGES_FOR_VANTREL_SUB: also called by the graph timer (id 0, recompute_event)
// and by the wheel (id 1296, changed).
void multispectrum_ranges_for_vantrel_sub(platform::DialogRecord& page, int id, platform::DialogEvent event);

// The static under "L": o CR g while logarithmic, i CR n while linear.
void show_log_label(platform::DialogRecord& page, bool logarithmic);

// A channel range field of the page, as a device integer (0 when it does not read).
int read_channel(platform::DialogRecord& page, int id);
// The channel (from 1) of the first largest count of spectrum k; 0 when it holds none.
float first_peak_channel(int k);

} // namespace vantrel::graph
