#pragma once
// A surface that keeps every operation for tests to inspect. Text is measured by a fixed rule
// (each character half the font's pixel height wide, the height 5/4 of it), so positions that
// depend on text widths can be worked out by hand.

#include "platform/surface.h"

#include <optional>
#include <string>
#include <vector>

namespace vantrel::platform {

enum class DrawKind { polyline, rectangle, fill, clip, text, font };

struct DrawOperation {
    DrawKind kind = DrawKind::polyline;
    Pen pen;                    // the pen in force
    std::vector<Point> points;  // polyline
    Rect rect;                  // rectangle, fill, clip
    Colour colour;              // fill
    int x = 0, y = 0;           // text
    std::string text;
    FontSpec font;              // the font in force (for text and font)
    std::optional<Rect> clip;   // the clip in force
};

class RecordingSurface final : public Surface {
public:
    explicit RecordingSurface(int dots_per_inch = 96) : dpi_(dots_per_inch) {}

    int dots_per_inch_y() const override { return dpi_; }
    void select_font(const FontSpec& font) override;
    void set_pen(const Pen& pen) override { pen_ = pen; }
    void polyline(std::span<const Point> points) override;
    void rectangle(const Rect& rect) override;
    void fill_rect(const Rect& rect, Colour colour) override;
    void set_clip(const Rect& rect) override;
    void text_out(int x, int y, std::string_view text) override;
    TextExtent text_extent(std::string_view text) override;

    static TextExtent measure(const FontSpec& font, std::string_view text);

    const std::vector<DrawOperation>& operations() const { return operations_; }
    // The operations of one kind, in drawing order.
    std::vector<DrawOperation> of_kind(DrawKind kind) const;
    // The texts drawn, in order.
    std::vector<std::string> texts() const;
    // The text operation with exactly this text, or null.
    const DrawOperation* find_text(std::string_view text) const;

private:
    DrawOperation base(DrawKind kind) const;
    int dpi_;
    Pen pen_;
    FontSpec font_;
    std::optional<Rect> clip_;
    std::vector<DrawOperation> operations_;
};

} // namespace vantrel::platform
