#pragma once
// What Save result and Print do while the graph page is shown: the graph layer binds these. An
// unbound hook counts no selected spectra, so the commands say there is no graph to save or print.

#include "platform/dialog.h"

#include <functional>

namespace vantrel::shell {

struct GraphOutput {
    std::function<int()> selected_spectra;                      // spectra drawn on the graph
    std::function<void(platform::DialogRecord&)> save_graph;    // the metafile export with its own dialog
    std::function<void(platform::DialogRecord&)> print_graph;
};

GraphOutput& graph_output();
void reset_graph_output();

} // namespace vantrel::shell
