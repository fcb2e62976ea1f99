/*
 * Builds font specs and keeps the shared font_state current. set_default_font and select_font
 * change the base size, while select_relative_font only offsets from it. All three go through
 * make_and_select, which stores the new font as hfont_current before selecting it on the device.
 * The page-setup lists are drawn from the installed families, and a family's position in a list is
 * found by its trimmed name.
 */
#include "common/fonts.h"

#include <algorithm>
#include <cmath>

#include "common/fixed_text.h"
#include "common/page_setup.h"
#include "common/record_layout.h"

namespace vantrel {
namespace {

void make_and_select(FontDevice& device, float points, std::string_view style, int angle)
{
    // The face always comes from font_state, so it is whatever set_default_font last stored there.
    FontState& state = font_state();
    state.hfont_current = make_font(state.font_facename, points, style, angle, device.dots_per_inch_y());
    device.select_font(*state.hfont_current);
}

} // namespace

FontSpec make_font(std::string_view face, float points, std::string_view style, int angle, int dots_per_inch)
{
    FontSpec font;
    font.face = std::string(trimmed(face));
    font.points = points;
    const char letter = style.empty() ? ' ' : style.front();
    switch (letter) {
    case 'N': case 'n': font.weight = font_weight::normal; font.italic = false; break;
    case 'I': case 'i': font.weight = font_weight::normal; font.italic = true; break;
    case 'B': case 'b': font.weight = font_weight::bold; font.italic = false; break;
    default: font.weight = font_weight::bold; font.italic = true; break;
    }
    // For 96 dpi and 10 points, t is 960: line height 960/60 = 16, pixel height trunc(960/72) =
    // 13.
    const double t = static_cast<double>(dots_per_inch) * static_cast<double>(points);
    font.line_height = static_cast<int>(std::trunc(t / 60.0));
    font.pixel_height = static_cast<int>(std::trunc(t / 72.0));
    font.escapement = 10 * angle;
    return font;
}

void set_default_font(FontDevice& device, std::string_view face, std::string_view size)
{
    FontState& state = font_state();
    state.font_facename = std::string(trimmed(face));
    float points = state.font_pointsize;
    // Only the first six characters are read; where the read fails, points still holds the current
    // size, and that size is kept.
    if (read_text(size.substr(0, 6), "(F6.0)", {points}) == 0)
        state.font_pointsize = points;
    if (state.font_pointsize <= 0.0f)
        state.font_pointsize = 10.0f;
    state.hfont_current.reset();
    select_font(device, state.font_pointsize, "Normal", 0);
    // The report font is the one just made; later selections replace hfont_current only.
    state.hfont_report = state.hfont_current;
}

void select_font(FontDevice& device, float points, std::string_view style, int angle)
{
    font_state().font_pointsize = points;
    make_and_select(device, points, style, angle);
}

void select_relative_font(FontDevice& device, float difference, std::string_view style, int angle)
{
    make_and_select(device, font_state().font_pointsize + difference, style, angle);
}

FontLists font_lists(std::span<const FontFamily> families)
{
    FontLists lists;
    for (const FontFamily& family : families) {
        const std::string name(trimmed(family.name));
        // Only scalable families with a non-blank name enter either list, so the report list is
        // always a subset of the graphic one.
        if (name.empty() || !family.scalable)
            continue;
        lists.graphic.push_back(name);
        if (family.fixed_pitch && family.latin)
            lists.report.push_back(name);
    }
    for (auto* list : {&lists.report, &lists.graphic}) {
        std::sort(list->begin(), list->end());
        // unique needs the sort first: it drops only neighbouring repeats, such as two families of
        // one trimmed name.
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return lists;
}

int font_list_selection(std::span<const std::string> list, std::string_view current)
{
    const std::string_view wanted = trimmed(current);
    const auto found = std::find_if(list.begin(), list.end(),
                                    [wanted](const std::string& name) { return trimmed(name) == wanted; });
    // Counted from 1, so the third entry gives 3; a miss falls back to the first entry.
    return found == list.end() ? 1 : static_cast<int>(found - list.begin()) + 1;
}

void copycstr(std::string_view source, std::string& text)
{
    // Without a NUL, find gives npos and the whole source is taken.
    const std::string_view characters = source.substr(0, source.find('\0'));
    if (!characters.empty())
        assign_fixed(text, characters);
}

} // namespace vantrel
