#include "views/graph/draw_multispectra.h"
#include "views/graph/graph_ranges.h"

#include "common/fixed_text.h"
#include "common/fonts.h"
#include "common/messages.h"
#include "common/page_setup.h"
#include "common/qt/dialog_field_values.h"
#include "common/record_layout.h"
#include "simulation/loaded_spectra.h"
#include "simulation/run_files.h"
#include "views/graph/graph_axes.h"
#include "views/graph/graph_output.h"
#include "views/graph/graph_text.h"
#include "views/graph/graph_view.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vantrel::graph {

using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::Surface;

namespace {

constexpr int first_channel_id = 1227;
constexpr int last_channel_id = 1228;
constexpr int selected_count_id = 1323;
constexpr int spectra_count_id = 1008;
constexpr int select_button_id = 30003;
constexpr int select_all_button_id = 30004;
constexpr int log_switch_id = 1184;
constexpr int horizontal_zoom_id = 1296;

constexpr std::array<Colour, 9> spectrum_colours{
    Colour{0, 0, 0},     Colour{210, 0, 0},   Colour{0, 155, 0},   Colour{0, 0, 255}, Colour{255, 0, 255},
    Colour{128, 128, 0}, Colour{0, 0, 128},   Colour{128, 128, 0}, Colour{0, 0, 0}};

// Seven digits, as many as the largest spectrum has channels.
std::string channel_label(int value)
{
    std::string text(7, ' ');
    write_text(text, "(I7)", {static_cast<std::int32_t>(value)});
    return std::string(trimmed_both(text));
}


void draw_frame_and_channel_axis(Surface& s, const PlotFrame& p, int c1, int c2, float xs)
{
    const int u = p.u;
    s.rectangle(Rect{p.left, p.top, p.right + 1, p.bottom + 1});
    const ChannelSteps steps = channel_steps(c2 - c1);
    const int minor = std::max(steps.minor, 1);
    const int major = std::max(steps.major, 1);
    const int values = (c2 + minor) / minor;
    for (int n = 0; n < values; ++n) {
        const int v = n * minor;
        if (v < c1) {
            if (c1 == 1 && v == 0)
                print_c(s, p.left, p.bottom + 2 * u, "1");
            continue;
        }
        const int x = to_device(static_cast<float>(p.left) + static_cast<float>(v - c1) * xs);
        if (x >= p.right)
            break;
        const bool is_major = v % major == 0;
        const int length = (is_major ? 8 : 4) * u;
        if (is_major)
            print_c(s, x, p.bottom + 2 * u, channel_label(v));
        s.line({x, p.bottom - 1}, {x, p.bottom - 1 - length});
        s.line({x, p.top}, {x, p.top + length});
    }
}

// Legend rows repeat after eight; further entries go on in further columns.
constexpr int legend_rows = 8;
// The right axis's longest ticks (the logarithmic axis's decades) reach this many line units
// into the box.
constexpr int right_tick_reach = 10;

// The title as the legend writes it: all of it, so that it is measured as it is drawn.
std::string_view legend_title(int k) { return trimmed(loaded_spectra().title(k)); }

// The leftmost column start at which every selected title still ends inside the plot box, and
// before the right axis's ticks: 20 units of room after the title, or the ticks' reach beside
// the title's indent when that is more (a graphic font above 10 points).
int legend_left_that_fits(Surface& s, const PlotFrame& p)
{
    const GraphView& gv = graph_view();
    const int room = std::max(20 * p.u, right_tick_reach * p.u + p.fs * p.u);
    int left = p.right;
    for (int k = 1; k <= stored_spectra(); ++k) {
        if (!gv.lselected[static_cast<std::size_t>(k - 1)])
            continue;
        left = std::min(left, p.right - s.text_extent(legend_title(k)).width - room);
    }
    return left;
}

// The legend column on this device: kept as a share of the plot box's width, so a column
// placed on the screen stands at the same place on paper, and always inside the box. Text is
// relatively wider on some devices than on the screen it was placed on, and a drag may leave
// the column near the box's right edge: the column then moves left until its titles fit, so
// the clip never cuts them.
void place_legend(Surface& s, const PlotFrame& p)
{
    GraphView& gv = graph_view();
    const int width = p.right - p.left;
    const int fitting = legend_left_that_fits(s, p);
    if (gv.legend_left == 0 || gv.legend_fraction < 0.0f) {
        gv.legend_left = std::clamp(fitting, p.left, p.right);
        gv.legend_fraction = width > 0 ? static_cast<float>(gv.legend_left - p.left) / static_cast<float>(width) : 0.0f;
        return;
    }
    const int kept = p.left + to_device(gv.legend_fraction * static_cast<float>(width));
    gv.legend_left = std::clamp(std::min(kept, fitting), p.left, p.right);
}

// Where the legend's entries go: eight rows one under the other, then a further column to the
// left of the one before, so that no entry is drawn over another however many are selected and
// the legend stays in the upper part of the box, above the spectra's background. A box too low
// for eight rows takes as many rows as end, text and marker included, above the channel ticks.
struct LegendGrid {
    int rows = 1;
    int column_step = 0;
};

LegendGrid legend_grid(Surface& s, const PlotFrame& p)
{
    const GraphView& gv = graph_view();
    const int u = p.u;
    const int fsu = p.fs * u;
    LegendGrid grid;
    int widest = 0;
    int text_height = 0;
    for (int k = 1; k <= stored_spectra(); ++k) {
        if (!gv.lselected[static_cast<std::size_t>(k - 1)])
            continue;
        const platform::TextExtent extent = s.text_extent(legend_title(k));
        widest = std::max(widest, extent.width);
        text_height = std::max(text_height, extent.height);
    }
    // Row r lies at top + 30u + 20u r; its marker reaches 6u below that, its title from 3fsu/4
    // above it down by the text's height. The channel ticks rise 8u from the bottom edge.
    const int below_row = std::max(6 * u, text_height - (3 * fsu) / 4);
    const int last_row_y = p.bottom - 1 - 8 * u - below_row;
    const int fitting = (last_row_y - (p.top + 30 * u)) / (20 * u);
    grid.rows = std::clamp(fitting, 1, legend_rows);
    grid.column_step = widest + fsu + 20 * u;
    return grid;
}

// One legend entry, marker and title, drawn after the spectra over a background-coloured
// rectangle of exactly its extent: the further columns stand left, where the spectra's peaks
// rise, and their markers would otherwise cross the titles.
void draw_legend_entry(Surface& s, const PlotFrame& p, int k, int left, int y)
{
    const int u = p.u;
    const int fsu = p.fs * u;
    // The marker reaches three times its size around its centre, and its lines half a pen
    // width further.
    const int marker_reach = 3 * 2 * u + u / 2;
    int x = left + fsu;
    const int text_top = y - (3 * fsu) / 4;
    const platform::TextExtent text = s.text_extent(legend_title(k));
    s.fill_rect(Rect{left - marker_reach, std::min(y - marker_reach, text_top),
                     std::max(left + marker_reach + 1, x + text.width),
                     std::max(y + marker_reach + 1, text_top + text.height)},
                platform::white);
    draw_marker(s, k, left, y, 2 * u);
    print_l(s, x, text_top, loaded_spectra().title(k));
}

void draw_legend_and_data(Surface& s, const PlotFrame& p, const CountAxis& axis, int c1, int c2, float xs)
{
    GraphView& gv = graph_view();
    const LoadedSpectra& store = loaded_spectra();
    const int u = p.u;
    const int fsu = p.fs * u;
    gv.spectrum_colour = spectrum_colours;
    place_legend(s, p);
    const LegendGrid grid = legend_grid(s, p);
    const auto pen_of = [&gv, u](int k) { return platform::Pen{gv.spectrum_colour[static_cast<std::size_t>((k - 1) % 8)], u}; };

    bool headed = false;
    for (int k = 1; k <= stored_spectra(); ++k) {
        if (!gv.lselected[static_cast<std::size_t>(k - 1)])
            continue;
        s.set_pen(pen_of(k));
        if (!headed) {
            int x = gv.legend_left;
            print_l(s, x, p.top + 30 * u - (3 * fsu) / 4, "Selected spectra");
            gv.legend_bottom = p.top + 30 * u + 20 * u + 4 * fsu;
            headed = true;
        }
        const auto counts = store.counts(k);
        const int last_channel = std::min(c2, static_cast<int>(counts.size()));
        for (int j = c1; j <= last_channel; ++j) {
            const int xj = to_device(static_cast<float>(p.left) + static_cast<float>(j - c1) * xs);
            draw_marker(s, k, xj, axis.y(counts[static_cast<std::size_t>(j - 1)]), u);
        }
        if (k == 1)
            gv.peak_channel = first_peak_channel(1);
    }

    int entry = 0;
    for (int k = 1; k <= stored_spectra(); ++k) {
        if (!gv.lselected[static_cast<std::size_t>(k - 1)])
            continue;
        const int r = entry % grid.rows + 1;
        const int column = entry / grid.rows;
        ++entry;
        const int left = gv.legend_left - column * grid.column_step;
        // A further column with no room left in the box would show only the ends of its titles.
        if (column > 0 && left - 3 * 2 * u < p.left)
            continue;
        const int y = p.top + 30 * u + 20 * u * r;
        s.set_pen(pen_of(k));
        draw_legend_entry(s, p, k, left, y);
        gv.legend_bottom = std::max(gv.legend_bottom, y + 4 * fsu);
    }
}

} // namespace

int line_unit_for(float scale)
{
    // Both factors are 4-byte reals; their product is taken in full before it is cut, so a
    // printer of 300 pixels per inch (118.11 per cm) gives 2, not 3.
    return static_cast<int>(static_cast<double>(scale) * static_cast<double>(0.0254f));
}

void draw_marker(Surface& s, int k, int x, int y, int d)
{
    if (k < 1)
        return;
    switch ((k - 1) % 6 + 1) {
    case 1: {
        const Point pts[] = {{x, y - 3 * d}, {x - 2 * d, y + d}, {x + 2 * d, y + d}, {x, y - 3 * d}};
        s.polyline(pts);
        break;
    }
    case 2: {
        const Point pts[] = {{x - 2 * d, y - 2 * d}, {x - 2 * d, y + 2 * d}, {x + 2 * d, y + 2 * d},
                             {x + 2 * d, y - 2 * d}, {x - 2 * d, y - 2 * d}};
        s.polyline(pts);
        break;
    }
    case 3: {
        const Point pts[] = {{x, y - 3 * d},     {x - 2 * d, y - 2 * d}, {x - 3 * d, y}, {x - 2 * d, y + 2 * d},
                             {x, y + 3 * d},     {x + 2 * d, y + 2 * d}, {x + 3 * d, y}, {x + 2 * d, y - 2 * d},
                             {x, y - 3 * d}};
        s.polyline(pts);
        break;
    }
    case 4: {
        const Point pts[] = {{x, y - 3 * d}, {x - 3 * d, y}, {x, y + 3 * d}, {x + 3 * d, y}, {x, y - 3 * d}};
        s.polyline(pts);
        break;
    }
    case 5: {
        const Point pts[] = {{x, y + 3 * d}, {x - 2 * d, y - d}, {x + 2 * d, y - d}, {x, y + 3 * d}};
        s.polyline(pts);
        break;
    }
    default:
        s.line({x - 3 * d + 1, y - 3 * d + 1}, {x + 3 * d, y + 3 * d});
        s.line({x + 3 * d - 1, y - 3 * d + 1}, {x - 3 * d, y + 3 * d});
        break;
    }
}

void draw_graph(platform::DialogRecord& page, const GraphDevice& device)
{
    GraphView& gv = graph_view();
    Surface& s = device.surface;
    gv.graph_dc = &s;
    gv.draw_area = device.area;
    gv.graph_scale = device.scale;
    const Rect& a = device.area;

    // Preparation.
    const std::string file(trimmed(shown_spectrum_file()));
    const int c1 = std::max(read_channel(page, first_channel_id), 1);
    const int c2 = read_channel(page, last_channel_id);
    dlgsetivalue(page, selected_count_id, gv.nselected);
    dlgsetivalue(page, spectra_count_id, gv.nspec_graph);
    page.set_logical(select_button_id, gv.nspec_graph > 0);
    page.set_logical(select_all_button_id, gv.nspec_graph > 0);
    const PageSetup& setup = page_setup();
    set_default_font(s, setup.graph_fontname, setup.graph_fontsize);
    select_relative_font(s, 0.0f, "N", 0);

    // The page is white before anything is written on it, whatever follows.
    s.fill_rect(a, platform::white);

    if (gv.nselected < 1) {
        const int cx = (a.left + a.right) / 2;
        const int cy = (a.top + a.bottom) / 2;
        if (gv.nspec_graph > 0) {
            print_c(s, cx, cy, "No analysis selected");
        } else {
            print_c(s, cx, cy - 15, "No graphics data available");
            print_c(s, cx, cy + 15, "Please Analyse (F5)");
            page.set_integer(horizontal_zoom_id, 0);
        }
        gv.graph_dc = nullptr;
        return;
    }

    // Frame, title and channel axis.
    PlotFrame p;
    p.u = line_unit_for(device.scale);
    gv.line_unit = p.u;
    s.set_pen({platform::black, p.u});
    std::int32_t points = 10;
    read_text(setup.graph_fontsize, "*", {points});
    p.fs = points;
    gv.graph_font_points = points;
    const int fsu = p.fs * p.u;
    p.left = a.left + 6 * fsu;
    p.right = a.right - 10;
    p.bottom = a.bottom - 4 * fsu;
    p.top = a.top + 3 * fsu;
    gv.plot_left = p.left;
    gv.plot_right = p.right;
    gv.plot_bottom = p.bottom;
    gv.plot_top = p.top;

    select_relative_font(s, 0.0f, "N", 0);
    print_c(s, (p.left + p.right) / 2, a.top + fsu, "Spectra from: " + file);
    const float xs = static_cast<float>(p.right - p.left) / static_cast<float>(std::max(c2 - c1, 1));
    draw_frame_and_channel_axis(s, p, c1, c2, xs);
    gv.log_scale = page.get_logical(log_switch_id).value_or(gv.log_scale);

    const CountAxis axis = gv.log_scale ? draw_log_axis(page, s, p) : draw_linear_axis(page, s, p);

    // Axis titles.
    select_relative_font(s, 0.0f, "N", 90);
    const std::string y_title = !gv.log_scale && axis.divisor == 1000 ? "Counts (thousands)" : "Counts";
    const int w = s.text_extent(y_title).width;
    s.text_out(a.left + 2 * p.u, (p.top + p.bottom) / 2 + w / 2, y_title);
    select_relative_font(s, 0.0f, "N", 0);
    print_c(s, (p.left + p.right) / 2, p.bottom + (4 * fsu) / 2, "Channel no.");
    s.set_clip(Rect{p.left, p.top, p.right, p.bottom});

    draw_legend_and_data(s, p, axis, c1, c2, xs);
    gv.graph_dc = nullptr;
}

void draw_multispectra(platform::DialogRecord& page, int plot_id, std::string_view mode)
{
    if (mode == "show")
        show_graph(page, plot_id);
    else if (mode == "save")
        save_graph_metafile(page);
    else if (mode == "print")
        print_graph(page);
}

void multispectrumvantreldisplay(platform::DialogRecord& page, int id, platform::DialogEvent event)
{
    if (event != platform::DialogEvent::clicked)
        return;
    if (id == redraw_button_id)
        draw_multispectra(page, plot_area_id, "show");
    else
        warn("Not yet programmed");
}

} // namespace vantrel::graph
