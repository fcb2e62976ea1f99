#include "views/graph/graph_view.h"

#include "simulation/loaded_spectra.h"

#include <algorithm>

namespace vantrel::graph {

float zoom_factor(int level)
{
    return zoom_factors[static_cast<std::size_t>(std::clamp(level, 0, 12))];
}

GraphView& graph_view()
{
    static GraphView view;
    return view;
}

void reset_graph_view() { graph_view() = GraphView(); }

int stored_spectra()
{
    // The spectrum-file listing on the text page counts blocks without the store's limit.
    return std::clamp(loaded_spectra().loaded_nspec, 0, max_loaded_spectra);
}

} // namespace vantrel::graph
