#pragma once
// A font as the host makes it for a device (face, character height in the device's pixels,
// weight, slant, angle), and the device it is made for: a screen widget, an image, a printer, a
// recording surface. Standard C++ only, so the engine's font routines can make fonts for any
// device without a window.

#include <string>

namespace vantrel::platform {

namespace font_weight {
inline constexpr int normal = 400;
inline constexpr int bold = 700;
} // namespace font_weight

// Two equal specs are the same font.
struct FontSpec {
    std::string face;        // without trailing blanks
    float points = 10.0f;
    int pixel_height = 0;    // character height without internal leading, in device pixels
    int line_height = 0;     // 1.2 em, in device pixels: the line step of printing
    int weight = font_weight::normal;
    bool italic = false;
    int escapement = 0;      // tenths of a degree, counter-clockwise
    bool operator==(const FontSpec&) const = default;
};

class FontDevice {
public:
    virtual ~FontDevice() = default;
    virtual int dots_per_inch_y() const = 0;
    virtual void select_font(const FontSpec& font) = 0;
};

} // namespace vantrel::platform
