#pragma once
// The two user-chosen fonts with the print margins, and the state of the font routines.

#include <optional>
#include <string>
#include <string_view>

#include "common/fonts.h"

namespace vantrel {

// Names and sizes as the settings file and the page-setup dialog hold them: fixed-length texts.
struct PageSetup {
    std::string report_fontname = padded_field("Courier New", 32);
    std::string report_fontsize = padded_field("10", 6);
    std::string graph_fontname = padded_field("Arial", 32);
    std::string graph_fontsize = padded_field("10", 6);
    float margin_left = 2.0f;     // cm
    float margin_right = 2.0f;
    float margin_top = 2.0f;
    float margin_bottom = 2.0f;

    static std::string padded_field(const char* text, std::size_t length)
    {
        std::string field(text);
        field.resize(length, ' ');
        return field;
    }
};

PageSetup& page_setup();
void reset_page_setup();

// The font sizes the pages can show, in points: below them no label can be read, above them the
// labels leave the graph no room for its plot.
inline constexpr float smallest_shown_font_size = 4.0f;
inline constexpr float largest_shown_font_size = 72.0f;

// A size text that reads as a number of points within those.
bool shown_font_size(std::string_view size);

// The fonts are values: a font stays valid for whoever holds it, so the report font set on the
// text page outlives the next font made.
struct FontState {
    std::string font_facename;                 // base face, without trailing blanks
    float font_pointsize = 0.0f;               // base size in points
    std::optional<FontSpec> hfont_current;     // the font made last
    std::optional<FontSpec> hfont_report;      // the font made by the last set_default_font
    std::optional<FontSpec> hfont_report_set;  // the report font last set on the text page; none: set again
};

FontState& font_state();
void reset_font_state();

} // namespace vantrel
