/*
 * Keeps one process-wide set of shell hooks, built on first use, and the installed printer's
 * pointer; each wrapper calls its hook only when one is installed.
 */
#include "views/graph/graph_hooks.h"

namespace vantrel::graph {

namespace {
GraphPrinter* installed_printer = nullptr;
}

GraphHooks& graph_hooks()
{
    static GraphHooks hooks;
    return hooks;
}

void reset_graph_hooks() { graph_hooks() = GraphHooks(); }

void arm_graph_redraw(int milliseconds)
{
    if (graph_hooks().arm_redraw)
        graph_hooks().arm_redraw(milliseconds);
}

// False when no pending check is installed.
bool graph_redraw_pending() { return graph_hooks().redraw_pending && graph_hooks().redraw_pending(); }

GraphPrinter* graph_printer() { return installed_printer; }

void set_graph_printer(GraphPrinter* printer) { installed_printer = printer; }

} // namespace vantrel::graph
