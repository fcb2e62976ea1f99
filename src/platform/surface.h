#pragma once
// A drawing surface in device units, with the few operations the graph needs: pens, lines,
// rectangles, text placed at its top-left point, text extents and one clip rectangle. The
// screen image, the printer, the metafile writer and the test recorder each implement it, so
// one drawing routine serves them all.
//
//   surface.set_pen({{210, 0, 0}, 2});
//   surface.polyline({{10, 10}, {20, 30}});
//   surface.select_font(font);                 // a FontSpec made for surface.dots_per_inch_y()
//   surface.text_out(x, y, "Channel no.");

#include "platform/font_device.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vantrel::platform {

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

enum class PenStyle { solid, dash, dot, none };

struct Pen {
    Colour colour;
    int width = 1;   // device units; 0 draws one unit wide
    PenStyle style = PenStyle::solid;
    bool operator==(const Pen&) const = default;
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// Left and top inside, right and bottom outside, as the host's rectangles are.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct TextExtent {
    int width = 0, height = 0;
    bool operator==(const TextExtent&) const = default;
};

inline constexpr Colour black{0, 0, 0};
inline constexpr Colour white{255, 255, 255};

class Surface : public FontDevice {
public:
    // The pen of the lines, polylines and rectangle outlines that follow; black, 1 at start.
    virtual void set_pen(const Pen& pen) = 0;
    // Lines from point to point, the last point excluded as the host draws them.
    virtual void polyline(std::span<const Point> points) = 0;
    void line(Point from, Point to)
    {
        const Point points[] = {from, to};
        polyline(points);
    }
    // The outline in the current pen, the inside white (the host's default brush).
    virtual void rectangle(const Rect& rect) = 0;
    // The rectangle filled with the colour, no outline.
    virtual void fill_rect(const Rect& rect, Colour colour) = 0;
    // Later drawing is clipped to the rectangle.
    virtual void set_clip(const Rect& rect) = 0;
    // The text in the current font, in black on a transparent background, its top-left corner
    // at (x, y); a font with an escapement runs from there at that angle.
    virtual void text_out(int x, int y, std::string_view text) = 0;
    // Width and height of the text in the current font, unrotated.
    virtual TextExtent text_extent(std::string_view text) = 0;
};

} // namespace vantrel::platform
