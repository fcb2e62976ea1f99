#pragma once
// The fonts the program draws with: a face, a size in points, a style letter and an angle, made
// for a device at its resolution as the host does (pixel height trunc(dpi x points / 72), line
// height trunc(dpi x points / 60)). The base face and size are kept in FontState.

#include "platform/font_device.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

using platform::FontDevice;
using platform::FontSpec;
namespace font_weight = platform::font_weight;

// The style's first letter, upper-cased, decides: N normal, I italic, B bold, any other letter
// (or none) bold italic.
FontSpec make_font(std::string_view face, float points, std::string_view style, int angle, int dots_per_inch);

// SETDEFAULTFONT: base face = face, base size = the size text read as a number (a text that does
// not read keeps the previous size; 0 or less gives 10); makes the normal upright font, selects
// it and keeps it as the report font.
void set_default_font(FontDevice& device, std::string_view face, std::string_view size);
// SELECTFONT: base size = points; makes the font and selects it.
void select_font(FontDevice& device, float points, std::string_view style, int angle);
// SELECTRELATIVEFONT: a font of the base size + difference; the base size stays.
void select_relative_font(FontDevice& device, float difference, std::string_view style, int angle);

// The sizes the page-setup lists offer; the one-digit sizes begin with a blank so that a sorted
// list keeps numeric order.
inline constexpr std::array<std::string_view, 12> font_size_items{" 6", " 7", " 8", " 9", "10", "11",
                                                                   "12", "14", "16", "18", "20", "24"};
inline constexpr int default_font_size_item = 5;   // "10", from 1

// One installed font family as the page-setup lists need it.
struct FontFamily {
    std::string name;
    bool fixed_pitch = false;
    bool scalable = true;       // outline font that draws at any size
    bool latin = true;          // covers the Latin characters the reports are written in
};

struct FontLists {
    std::vector<std::string> report;    // scalable, fixed-pitch, Latin families
    std::vector<std::string> graphic;   // every scalable family
};

// Both lists, sorted by byte value (upper case before lower case), each family once; no limit
// on their length.
FontLists font_lists(std::span<const FontFamily> families);
// The position (from 1) of the family named like the current font (trailing blanks do not
// count), or 1 when it is not in the list.
int font_list_selection(std::span<const std::string> list, std::string_view current);

// COPYCSTR: the characters of the source before its first NUL into the fixed-length text,
// blank-padded or cut at its length; an empty source leaves the text unchanged.
void copycstr(std::string_view source, std::string& text);

} // namespace vantrel
