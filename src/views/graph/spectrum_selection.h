#pragma once
// The choice of the spectra the graph plots: the graph page's "Select" and "Select All" and the
// modeless selection dialog with its list of the loaded spectra.

#include "platform/dialog.h"

#include <string>

namespace vantrel::graph {

namespace selection_control {
inline constexpr int select = 30003;
inline constexpr int select_all = 30004;
inline constexpr int setup = 1239;
inline constexpr int list = 1324;
inline constexpr int ok = 1;
inline constexpr int all = 1003;
inline constexpr int cancel = 2;
inline constexpr int spectra_count = 1008;
inline constexpr int selected_count = 1323;
} // namespace selection_control

// SETUPVANTRELMULTISPECTRUM: the callback of the graph page (147) and of the selection dialog
// (148) and of their buttons.
void setupvantrelmultispectrum(platform::DialogRecord& dialog, int id, platform::DialogEvent event);

// List item k: k left-aligned in six characters, a TAB, the 100-character title.
std::string selection_item(int k);

// The largest count of each selected spectrum, and of them all (at least 0).
void compute_selected_maxima();

} // namespace vantrel::graph
