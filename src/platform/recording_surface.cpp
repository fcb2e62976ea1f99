/*
 * Records each drawing call as a DrawOperation that copies the pen, font and clip in force, so
 * tests can check the state behind every operation. set_pen changes state but records nothing.
 * select_font and set_clip both change state and record. The queries filter the recorded list and
 * keep drawing order.
 */
#include "platform/recording_surface.h"

#include <algorithm>

namespace vantrel::platform {

DrawOperation RecordingSurface::base(DrawKind kind) const
{
    DrawOperation op;
    op.kind = kind;
    op.pen = pen_;
    op.font = font_;
    op.clip = clip_;
    return op;
}

void RecordingSurface::select_font(const FontSpec& font)
{
    // font_ is set before base runs, so the recorded font operation carries the new font.
    font_ = font;
    operations_.push_back(base(DrawKind::font));
}

void RecordingSurface::polyline(std::span<const Point> points)
{
    DrawOperation op = base(DrawKind::polyline);
    op.points.assign(points.begin(), points.end());
    operations_.push_back(std::move(op));
}

void RecordingSurface::rectangle(const Rect& rect)
{
    DrawOperation op = base(DrawKind::rectangle);
    op.rect = rect;
    operations_.push_back(std::move(op));
}

void RecordingSurface::fill_rect(const Rect& rect, Colour colour)
{
    DrawOperation op = base(DrawKind::fill);
    op.rect = rect;
    op.colour = colour;
    operations_.push_back(std::move(op));
}

void RecordingSurface::set_clip(const Rect& rect)
{
    // Set before base runs, so the clip operation shows itself as the clip in force.
    clip_ = rect;
    DrawOperation op = base(DrawKind::clip);
    op.rect = rect;
    operations_.push_back(std::move(op));
}

void RecordingSurface::text_out(int x, int y, std::string_view text)
{
    DrawOperation op = base(DrawKind::text);
    op.x = x;
    op.y = y;
    op.text = std::string(text);
    operations_.push_back(std::move(op));
}

TextExtent RecordingSurface::measure(const FontSpec& font, std::string_view text)
{
    // Example: "abc" at pixel height 20 measures 3 × 10 = 30 wide and 25 high. Integer division
    // rounds down, so height 15 gives 7 per character and 18 high.
    return TextExtent{static_cast<int>(text.size()) * (font.pixel_height / 2), font.pixel_height * 5 / 4};
}

TextExtent RecordingSurface::text_extent(std::string_view text) { return measure(font_, text); }

std::vector<DrawOperation> RecordingSurface::of_kind(DrawKind kind) const
{
    std::vector<DrawOperation> result;
    std::copy_if(operations_.begin(), operations_.end(), std::back_inserter(result),
                 [kind](const DrawOperation& op) { return op.kind == kind; });
    return result;
}

std::vector<std::string> RecordingSurface::texts() const
{
    std::vector<std::string> result;
    for (const DrawOperation& op : operations_)
        if (op.kind == DrawKind::text)
            result.push_back(op.text);
    return result;
}

const DrawOperation* RecordingSurface::find_text(std::string_view text) const
{
    const auto found = std::find_if(operations_.begin(), operations_.end(), [text](const DrawOperation& op) {
        return op.kind == DrawKind::text && op.text == text;
    });
    // Returns the first match: a pointer into operations_ that the next recorded operation may
    // invalidate.
    return found == operations_.end() ? nullptr : &*found;
}

} // namespace vantrel::platform
