/*
 * Keeps the page setup and font state as process-wide values with reset functions, and checks
 * whether a font size text reads as a number within the shown range.
 */
#include "common/page_setup.h"

#include "common/record_layout.h"

namespace vantrel {
namespace {

PageSetup setup;
FontState fonts;

} // namespace

PageSetup& page_setup() { return setup; }

void reset_page_setup() { setup = PageSetup{}; }

bool shown_font_size(std::string_view size)
{
    float points = 0.0f;
    return read_text(size.substr(0, 6), "(F6.0)", {points}) == 0 && points >= smallest_shown_font_size &&
           points <= largest_shown_font_size;
}

FontState& font_state() { return fonts; }

void reset_font_state() { fonts = FontState{}; }

} // namespace vantrel
