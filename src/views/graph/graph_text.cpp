/*
 * Writes text with its trailing blanks trimmed at a point on a surface: centred on x, starting at
 * x with x moved past it, or ending at x with x moved back to its start.
 */
#include "views/graph/graph_text.h"

#include "common/fixed_text.h"

namespace vantrel::graph {

void print_c(platform::Surface& surface, int x, int y, std::string_view text)
{
    const std::string_view t = trimmed(text);
    surface.text_out(x - surface.text_extent(t).width / 2, y, t);
}

void print_l(platform::Surface& surface, int& x, int y, std::string_view text)
{
    const std::string_view t = trimmed(text);
    surface.text_out(x, y, t);
    x += surface.text_extent(t).width;
}

void print_r(platform::Surface& surface, int& x, int y, std::string_view text)
{
    const std::string_view t = trimmed(text);
    // Moving x back first makes the text end exactly at the old x.
    x -= surface.text_extent(t).width;
    surface.text_out(x, y, t);
}

} // namespace vantrel::graph
