#pragma once
// The count axes of the multiplot, logarithmic and linear, inside the drawing.

#include "platform/dialog.h"
#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantrel::graph {

// A real converted toward zero, held inside the 32-bit range (counts far off the plot are
// clipped away whatever their exact place).
inline int to_device(double value)
{
    if (!(value == value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -1.0e9, 1.0e9)));
}

// The plot box and the units of a drawing.
struct PlotFrame {
    int left = 0, right = 0, bottom = 0, top = 0;
    int u = 1;    // line unit
    int fs = 10;  // graphic font size in points
};

// Where a count lies on the axis drawn.
struct CountAxis {
    bool logarithmic = true;
    float k = 0.0f;          // device units per count, or per decade (negative: upwards)
    float origin = 0.0f;     // the axis origin: log10(1.1) or the lowest count shown
    int bottom = 0;
    int divisor = 1;         // 1000 when the linear labels are thousands
    int y(float count) const;
};

// log10(1.1), the origin of the logarithmic axis.
inline constexpr float log_axis_origin = 0.041392695f;

CountAxis draw_log_axis(platform::DialogRecord& page, platform::Surface& surface, const PlotFrame& plot);
CountAxis draw_linear_axis(platform::DialogRecord& page, platform::Surface& surface, const PlotFrame& plot);

// The linear axis's major step for its top and zoom: 5, 10, 25, 50, ... while more than six
// steps would show; 1 when fewer than three do. The minor step is the step before that last
// rule, divided by 5.
struct LinearSteps {
    std::int64_t major = 5;
    std::int64_t minor = 1;
};
LinearSteps linear_steps(float ytop, float zf);

// The channel axis's steps for a width of W channels: 5, 10, 25, ... while more than ten show;
// every minor tick is major when fewer than three do.
struct ChannelSteps {
    int major = 5;
    int minor = 1;
};
ChannelSteps channel_steps(int width);

} // namespace vantrel::graph
