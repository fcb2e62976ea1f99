#pragma once
// What the graph asks of the shell around it: the deferred redraw (the graph timer), whether one
// is pending, the text page's redraw after the wheel moved its scroll bar, and the printer for a
// printed graph. The shell installs them at start-up; tests install recorders.

#include "platform/surface.h"

#include <functional>
#include <optional>
#include <string_view>

namespace vantrel::graph {

struct GraphHooks {
    // Arm the graph timer with the period in milliseconds; a request while one is pending is
    // absorbed by the timer itself.
    std::function<void(int milliseconds)> arm_redraw;
    // The graph timer is pending.
    std::function<bool()> redraw_pending;
    // The text page shows its scroll bar's new position.
    std::function<void()> scroll_text_page;
};

GraphHooks& graph_hooks();
void reset_graph_hooks();

void arm_graph_redraw(int milliseconds);
bool graph_redraw_pending();

// A printed graph's page: the surface on the printer and its geometry in printer pixels.
struct PrintedGraphPage {
    platform::Surface* surface = nullptr;
    float pixels_per_cm = 0.0f;   // single precision, as the print job computes it
    int page_width = 0;
    int page_height = 0;
};

// The print job as the graph needs it: start asks for a printer and opens a document of the
// name (nothing when the user cancelled), end finishes the page and the document and releases
// the job.
class GraphPrinter {
public:
    virtual ~GraphPrinter() = default;
    virtual std::optional<PrintedGraphPage> start(std::string_view document_name) = 0;
    virtual void end() = 0;
};

GraphPrinter* graph_printer();
void set_graph_printer(GraphPrinter* printer);   // not owned; nullptr removes it

} // namespace vantrel::graph
