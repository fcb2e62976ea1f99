#pragma once
// The state of the graph page: which spectra are plotted, zoom and scroll positions, the pointer
// and drag state of the mouse, and what the last drawing measured (device, plot box, axes,
// legend). One record for the whole run.

#include "platform/surface.h"

#include <array>
#include <cstdint>

namespace vantrel::graph {

inline constexpr int max_graph_spectra = 100;

// Zoom levels 0..12 and their factors; 0 and 1 both mean no zoom.
inline constexpr std::array<float, 13> zoom_factors{1.0f, 1.0f, 1.4f, 2.0f, 2.8f, 4.0f, 5.6f,
                                                    8.0f, 11.0f, 16.0f, 20.0f, 28.0f, 40.0f};
// The factor of a level; levels outside 0..12 count as the nearest end.
float zoom_factor(int level);

struct GraphView {
    // Selection.
    std::array<bool, max_graph_spectra> lselected{};
    std::int32_t nselected = 0;
    std::int32_t nspec_graph = 0;
    std::array<float, max_graph_spectra> ymax_spectrum{};
    float ymax_shown = 0.0f;
    float peak_channel = 0.0f;
    bool log_scale = true;

    // Zoom and scroll.
    std::int32_t h_zoom = 1;
    float h_zoom_factor = 1.0f;
    std::int32_t v_zoom = 1;
    float v_zoom_factor = 1.0f;
    std::int32_t h_scroll_pos = 1;
    std::int32_t h_scroll_prev = 1;
    std::int32_t v_scroll_pos = 0;

    // Mouse.
    std::int32_t ichan_pointer = 0;
    std::int32_t nwheel = 0;
    std::int32_t grab_channel = 0;
    std::int32_t mouse_x = 0, mouse_y = 0;
    std::int32_t drag_x = 0, drag_y = 0;
    char cursor_shape = ' ';
    bool on_legend = false;

    // Legend: its column in the device units of the last drawing (0: place it anew), and the same
    // column as a fraction of the plot box's width, which carries it from device to device.
    std::int32_t legend_left = 0;
    std::int32_t legend_bottom = 200;
    float legend_fraction = -1.0f;

    // The last drawing.
    platform::Surface* graph_dc = nullptr;   // only while a drawing runs
    platform::Rect draw_area;
    float graph_scale = 50.0f;
    std::int32_t line_unit = 1;
    std::int32_t graph_font_points = 10;
    std::int32_t plot_left = 0, plot_right = 0, plot_bottom = 0, plot_top = 0;
    float y_axis_top = 0.0f;
    float y_axis_bottom = 0.0f;
    std::array<platform::Colour, 9> spectrum_colour{};

    // The plot box has been measured by a drawing: the mouse needs its width.
    bool has_plot_box() const { return plot_right > plot_left; }
};

GraphView& graph_view();
void reset_graph_view();

// The spectra a loop over the loaded spectra may visit: never more than the store holds.
int stored_spectra();

} // namespace vantrel::graph
