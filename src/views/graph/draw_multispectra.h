#pragma once
// The multiplot: every selected spectrum as a row of markers over a common channel axis, with
// frame, ticks, labels, title, axis titles and legend. One routine draws it on any surface; the
// three outputs differ only in device, size and scale.
//
//   draw_multispectra(dialog_records().graph_page, plot_area_id, "show");   // the plot area
//   draw_multispectra(page, plot_area_id, "save");    // a metafile chosen by the user
//   draw_multispectra(page, plot_area_id, "print");   // one page on the graph printer

#include "platform/dialog.h"
#include "platform/surface.h"

#include <string_view>

namespace vantrel::graph {

inline constexpr int plot_area_id = 1322;
inline constexpr int redraw_button_id = 1287;

// Where a drawing goes: the surface, its drawing rectangle and its device units per cm.
struct GraphDevice {
    platform::Surface& surface;
    platform::Rect area;
    float scale = 50.0f;
};

// Device units per cm on screen and in a metafile.
inline constexpr float screen_scale = 50.0f;
inline constexpr float metafile_scale = 40.96f;

// LINE_UNIT: trunc(scale x 0.0254) in single precision.
int line_unit_for(float scale);

// DRAW_MULTISPECTRA: mode "show", "save" or "print"; any other mode does nothing.
void draw_multispectra(platform::DialogRecord& page, int plot_id, std::string_view mode);

// The drawing itself onto a device: reads the range, zoom and log switch from the page, the
// spectra from the store, and keeps the measures in the graph view.
void draw_graph(platform::DialogRecord& page, const GraphDevice& device);

// DRAW_MARKER: marker shape ((k - 1) mod 6) + 1 of spectrum k about (x, y) with size d, in the
// current pen; a spectrum number below 1 draws nothing.
void draw_marker(platform::Surface& surface, int k, int x, int y, int d);

// MULTISPECTRUMVANTRELDISPLAY: the redraw button "R".
void multispectrumvantreldisplay(platform::DialogRecord& page, int id, platform::DialogEvent event);

} // namespace vantrel::graph
