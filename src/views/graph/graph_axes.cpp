/*
 * Draws the count axis of the multiplot, logarithmic or linear, and returns a CountAxis that maps
 * counts to device y for the markers drawn after it. Each drawer reads the graph view's largest
 * shown count, stores the axis top it settles on back in the view, and shows or hides the page's
 * vertical scroll and zoom controls. Tick spacing comes from a step grown through the factors 2,
 * 2.5, 2 in turn until few enough ticks remain.
 */
#include "views/graph/graph_axes.h"

#include "common/fixed_text.h"
#include "common/fonts.h"
#include "common/record_layout.h"
#include "views/graph/graph_text.h"
#include "views/graph/graph_view.h"

#include <algorithm>
#include <string>

namespace vantrel::graph {

namespace {

// Taken in turn from the second, so a step of 5 grows to 10, 25, 50, 100, 250, 500 and so on.
constexpr float tick_step_factor[3] = {2.0f, 2.0f, 2.5f};
constexpr int vertical_scroll_id = 1298;
constexpr int vertical_zoom_id = 1297;

// The value is held to the 32-bit range before the layout writes it into width characters; the
// blanks are then trimmed.
std::string integer_text(std::int64_t value, const char* layout, std::size_t width)
{
    std::string text(width, ' ');
    write_text(text, layout, {static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX))});
    return std::string(trimmed_both(text));
}

void show_vertical_controls(platform::DialogRecord& page, bool visible)
{
    for (const int id : {vertical_scroll_id, vertical_zoom_id})
        if (QWidget* w = page.control(id))
            w->setVisible(visible);
}

// A negative length draws leftwards, as the ticks on the right edge do.
void horizontal_tick(platform::Surface& s, int x, int y, int length)
{
    s.line({x, y}, {x + length, y});
}

} // namespace

int CountAxis::y(float count) const
{
    // Counts below 0.1, zero among them, are taken as 0.1, a decade under 1, which lies below the
    // origin log10(1.1) and so beneath the bottom edge.
    if (logarithmic) {
        const float lg = std::log10(std::max(count, 0.1f));
        return to_device(static_cast<float>(bottom) + (lg - origin) * k);
    }
    // k is negative, so a count above the origin gives a y above bottom.
    return to_device(static_cast<float>(bottom) + (count - origin) * k);
}

ChannelSteps channel_steps(int width)
{
    ChannelSteps steps;
    int i = 1;
    // Example: a width of 120 channels gives 24 steps of 5, then 12 of 10, then 4 of 25, where the
    // loop stops with a minor step of 5.
    int count = width / steps.major;
    while (count > 10) {
        i = (i % 3) + 1;
        steps.major = static_cast<int>(static_cast<float>(steps.major) * tick_step_factor[i - 1]);
        count = width / steps.major;
    }
    steps.minor = steps.major / 5;
    // A width under 15 channels stops at major 5, so minor and major both become 1.
    if (count < 3)
        steps.major = steps.minor;
    return steps;
}

LinearSteps linear_steps(float ytop, float zf)
{
    LinearSteps steps;
    int i = 1;
    auto count = [&] { return static_cast<std::int64_t>(std::trunc(ytop / static_cast<float>(steps.major) / zf)); };
    // Example: top 1100 at zoom 1 gives 220, 110, 44, 22, 11 and 4 steps for 5, 10, 25, 50, 100
    // and 250, so major 250 and minor 50.
    std::int64_t n = count();
    while (n > 6) {
        i = (i % 3) + 1;
        steps.major = static_cast<std::int64_t>(static_cast<float>(steps.major) * tick_step_factor[i - 1]);
        n = count();
    }
    steps.minor = steps.major / 5;
    // A major step of 1 makes every tick value a major one, so every tick is labelled.
    if (n < 3)
        steps.major = 1;
    return steps;
}

CountAxis draw_log_axis(platform::DialogRecord& page, platform::Surface& surface, const PlotFrame& p)
{
    GraphView& gv = graph_view();
    const int u = p.u;
    const int fsu = p.fs * u;
    // A maximum under 0.5 is taken as 0.5 so that the logarithm stays finite.
    const float top = std::log10(std::max(gv.ymax_shown, 0.5f));
    // A top at or below 0.1 counts as unset and starts at 1.1 times the maximum's decades; the
    // next line keeps any top within 1.05..1.2 times them, so a maximum of 1000 (3 decades) gives
    // 3.15..3.6.
    if (gv.y_axis_top <= 0.1f)
        gv.y_axis_top = 1.1f * top;
    gv.y_axis_top = std::max(1.05f * top, std::min(1.2f * top, gv.y_axis_top));
    // At least one decade above the origin: small or empty spectra would otherwise turn the
    // axis over or divide by nothing.
    gv.y_axis_top = std::max(gv.y_axis_top, 1.0f);

    CountAxis axis;
    axis.logarithmic = true;
    axis.origin = log_axis_origin;
    axis.bottom = p.bottom;
    // The box's height over the decades shown, negative because device y grows downwards.
    axis.k = static_cast<float>(p.top - p.bottom) / (gv.y_axis_top - log_axis_origin);

    select_relative_font(surface, -2.0f, "N", 0);
    const int last_decade = to_device(gv.y_axis_top);
    for (int e = -1; e <= last_decade; ++e) {
        const float decade = static_cast<float>(e) - log_axis_origin;
        for (int i = 2; i <= 9; ++i) {
            const float lg = static_cast<float>(std::log10(static_cast<double>(i)));
            const int y = to_device(static_cast<float>(p.bottom) + (decade + lg) * axis.k);
            if (p.top < y && y < p.bottom) {
                // Minor ticks at 2..9 times each power of ten, the one at 5 longer.
                const int length = (i == 5 ? 7 : 5) * u;
                horizontal_tick(surface, p.left, y, length);
                horizontal_tick(surface, p.right, y, -length);
            }
        }
        const int y0 = to_device(static_cast<float>(p.bottom) + decade * axis.k);
        // Each power of ten from 1 upwards gets its exponent in the smaller font, raised above the
        // tick's height; the loop below writes the base beside it.
        if (e >= 0) {
            int x = p.left - fsu;
            print_l(surface, x, y0 - (4 * fsu) / 3, integer_text(e, "(I4)", 4));
            if (p.top < y0 && y0 < p.bottom) {
                horizontal_tick(surface, p.left, y0, 10 * u);
                horizontal_tick(surface, p.right, y0, -10 * u);
            }
        }
    }
    select_relative_font(surface, 0.0f, "N", 0);
    // The base is right-aligned 2 units left of where the exponent starts and set lower, so the
    // exponent reads as a superscript.
    for (int e = 0; e <= last_decade; ++e) {
        int x = p.left - fsu - 2 * u;
        const int y0 = to_device(static_cast<float>(p.bottom) + (static_cast<float>(e) - log_axis_origin) * axis.k);
        print_r(surface, x, y0 - (2 * fsu) / 3, "10");
    }
    // Only the linear axis reads the scroll and zoom controls.
    show_vertical_controls(page, false);
    return axis;
}

CountAxis draw_linear_axis(platform::DialogRecord& page, platform::Surface& surface, const PlotFrame& p)
{
    GraphView& gv = graph_view();
    const int u = p.u;
    const float zf = zoom_factor(page.get_integer(vertical_zoom_id).value_or(1));
    // A top of at least one count: an empty spectrum would otherwise divide by nothing.
    const float ytop = std::max((0.1f / zf + 1.0f) * gv.ymax_shown, 1.0f);
    CountAxis axis;
    axis.logarithmic = false;
    axis.bottom = p.bottom;
    axis.k = static_cast<float>(p.top - p.bottom) * zf / ytop;
    gv.v_scroll_pos = page.get_integer(vertical_scroll_id).value_or(0);
    gv.y_axis_top = ytop;
    // The scroll position counts thousandths of the top: 500 starts the axis at half the top.
    gv.y_axis_bottom = static_cast<float>(gv.v_scroll_pos) * ytop / 1000.0f;
    axis.origin = gv.y_axis_bottom;

    select_relative_font(surface, 0.0f, "N", 0);
    const LinearSteps steps = linear_steps(ytop, zf);
    const std::int64_t s = steps.major;
    const std::int64_t m = std::max<std::int64_t>(steps.minor, 1);
    // Labels are written in thousands once the minor step reaches 1000, as the axis title says.
    axis.divisor = m >= 1000 ? 1000 : 1;
    // Ticks run over multiples of the minor step up to two major steps past the top; those outside
    // the box are skipped below.
    const std::int64_t values = (m + static_cast<std::int64_t>(std::trunc(static_cast<float>(2 * s) + ytop))) / m;
    for (std::int64_t n = 0; n < values; ++n) {
        const std::int64_t v = n * m;
        for (int side = 0; side < (v == 0 ? 1 : 2); ++side) {
            const std::int64_t w = side == 0 ? v : -v;
            const int y = p.bottom + to_device((static_cast<float>(w) - gv.y_axis_bottom) * axis.k);
            // The bottom edge itself counts as inside, so zero is ticked when the axis is not
            // scrolled.
            if (!(p.top < y && y <= p.bottom))
                continue;
            const bool major = w % s == 0;
            // In line units, so the ticks keep their length on paper.
            const int length = (v == 0 ? 30 : (major ? 10 : 5)) * u;
            horizontal_tick(surface, p.left, y, length);
            horizontal_tick(surface, p.right - 1, y, -length);
            if (major) {
                int x = v == 0 ? p.left - 10 * u : p.left - 2 * u;
                print_r(surface, x, y - 8 * u, integer_text(w / axis.divisor, "(I8)", 8));
            }
        }
    }
    show_vertical_controls(page, true);
    return axis;
}

} // namespace vantrel::graph
