/*
 * One viewer state for the whole program, built on first call; reset assigns a freshly defaulted
 * TextViewer over it.
 */
#include "views/text_viewer.h"

namespace vantrel::views {

TextViewer& text_viewer()
{
    static TextViewer viewer;
    return viewer;
}

void reset_text_viewer()
{
    text_viewer() = TextViewer{};
}

} // namespace vantrel::views
