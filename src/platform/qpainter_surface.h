#pragma once
// The drawing surface on a QPainter: the screen's image of the plot area, or a QPrinter (paper
// or PDF). The painter must be active on its device for the surface's life.
//
//   QPainter painter(&printer);
//   QPainterSurface surface(painter);
//   draw_graph(page, {surface, area, pixels_per_cm});

#include "platform/surface.h"

#include <QFont>

class QPainter;

namespace vantrel::platform {

// The face at the FontSpec's pixel height, weight and slant; the escapement is the surface's.
QFont surface_font(const FontSpec& font);

class QPainterSurface final : public Surface {
public:
    explicit QPainterSurface(QPainter& painter);

    int dots_per_inch_y() const override;
    void select_font(const FontSpec& font) override;
    void set_pen(const Pen& pen) override;
    void polyline(std::span<const Point> points) override;
    void rectangle(const Rect& rect) override;
    void fill_rect(const Rect& rect, Colour colour) override;
    void set_clip(const Rect& rect) override;
    void text_out(int x, int y, std::string_view text) override;
    TextExtent text_extent(std::string_view text) override;

private:
    QPainter& painter_;
    int escapement_ = 0;
};

} // namespace vantrel::platform
