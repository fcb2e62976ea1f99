#pragma once
// Our writer of enhanced metafiles (the open EMF record format): a Surface whose operations
// become records, laid out as the host's own metafile device lays them out (a header with the
// reference device and the description, the drawing records, an end-of-file record).
//
//   EmfWriter emf(reference, frame, description, measure);
//   draw_graph(page, {emf, {0, 0, 1024, 768}, 40.96f});
//   std::vector<std::uint8_t> bytes = emf.finish();
//
// Records written: EMR_HEADER, EMR_SETBKMODE, EMR_SETTEXTCOLOR, EMR_CREATEPEN,
// EMR_CREATEBRUSHINDIRECT, EMR_EXTCREATEFONTINDIRECTW, EMR_SELECTOBJECT, EMR_DELETEOBJECT,
// EMR_POLYLINE16 (EMR_POLYLINE beyond 16-bit coordinates), EMR_RECTANGLE, EMR_EXTSELECTCLIPRGN,
// EMR_EXTTEXTOUTW, EMR_EOF.

#include "platform/surface.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::platform {

// The device the metafile is made for: its size in millimetres and pixels and its resolution.
struct EmfReferenceDevice {
    int horzsize_mm = 0;
    int vertsize_mm = 0;
    int horzres = 0;
    int vertres = 0;
    int dots_per_inch_y = 96;
};

// The reference device of the desktop: the primary screen.
EmfReferenceDevice screen_reference_device();

// How wide and high a text is in a font; the writer's own placements (the bounds, the spacing of
// the characters) use it, so tests can fix it.
using TextMeasure = std::function<TextExtent(const FontSpec& font, std::string_view text)>;
// Qt's metrics of the font at its pixel height.
TextExtent qt_text_measure(const FontSpec& font, std::string_view text);

class EmfWriter final : public Surface {
public:
    // frame: the picture's rectangle in 0.01 mm; description: the header's text, as bytes
    // (NUL characters included), written as UTF-16.
    EmfWriter(const EmfReferenceDevice& reference, const Rect& frame, std::string_view description,
              TextMeasure measure = qt_text_measure);

    int dots_per_inch_y() const override { return reference_.dots_per_inch_y; }
    void select_font(const FontSpec& font) override;
    void set_pen(const Pen& pen) override;
    void polyline(std::span<const Point> points) override;
    void rectangle(const Rect& rect) override;
    void fill_rect(const Rect& rect, Colour colour) override;
    void set_clip(const Rect& rect) override;
    void text_out(int x, int y, std::string_view text) override;
    TextExtent text_extent(std::string_view text) override;

    // The whole file: header, the records so far, end of file.
    std::vector<std::uint8_t> finish() const;

private:
    class Record;
    void add(const Record& record);
    std::uint32_t allocate_handle();
    void release_handle(std::uint32_t handle);
    void select(std::uint32_t object);
    void include(Rect box);

    EmfReferenceDevice reference_;
    Rect frame_;
    std::u16string description_;
    TextMeasure measure_;
    std::vector<std::uint8_t> records_;
    std::uint32_t record_count_ = 0;
    std::vector<bool> handles_in_use_{true};   // index 0 is the metafile itself
    std::optional<std::uint32_t> pen_handle_;
    std::optional<std::uint32_t> font_handle_;
    Pen pen_;
    FontSpec font_;
    std::optional<Rect> clip_;
    std::optional<Rect> bounds_;
};

} // namespace vantrel::platform
