#pragma once
// The main window's status bar: where its three parts end at 96 dpi (-1: at the window's edge),
// and the longer of the two texts its first part shows.

#include <array>
#include <string_view>

namespace vantrel::shell {

inline constexpr std::array<int, 3> status_part_edges{150, 500, -1};
inline constexpr std::string_view parameters_changed_text = "Simulation parameters changed";

} // namespace vantrel::shell
