#pragma once
// Text placed by a point on the graph's surface: centred on it, starting at it, or ending at it
// (the x moves past the text for the two latter). The text is written without trailing blanks.

#include "platform/surface.h"

#include <string_view>

namespace vantrel::graph {

void print_c(platform::Surface& surface, int x, int y, std::string_view text);
void print_l(platform::Surface& surface, int& x, int y, std::string_view text);
void print_r(platform::Surface& surface, int& x, int y, std::string_view text);

} // namespace vantrel::graph
