#include "common/page_setup.h"

namespace vantrel {
namespace {

PageSetup setup;
FontState fonts;

} // namespace

PageSetup& page_setup() { return setup; }

void reset_page_setup() { setup = PageSetup{}; }

FontState& font_state() { return fonts; }

void reset_font_state() { fonts = FontState{}; }

} // namespace vantrel
