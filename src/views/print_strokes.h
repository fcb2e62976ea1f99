#pragma once
// Texts drawn cell by cell with pen strokes, for simple line drawings (frames, trees, arrows)
// on a printed page: every character takes one cell 0.2 cm wide (the print job's pixels per cm)
// and one line high (the line height of the font selected last), whose top-left corner is (x, y).
// Characters without a drawing of their own are written in the current font at the cell's left
// edge; a blank leaves its cell empty. Strokes run in the current pen; x moves on by one cell per
// character.
//
//   platform::QPainterSurface surface(job->painter());
//   int x = print_page().page_left;
//   graftx(surface, x, y, "+--T--+");
//
// The strokes end at the cell's edges or centre, so cells side by side join up.

#include <string_view>

#include "platform/surface.h"

namespace vantrel::views {

// The width of one cell: 0.2 cm in printer pixels, cut to whole pixels.
int stroke_cell_width();

// GRAFTEXT: the letters A to O are the box-drawing strokes chosen by the low four bits of the
// letter's code, each a stroke from the centre to the edge: 1 up, 2 right, 4 down, 8 left (so A
// is a stroke up, E the whole vertical, J the whole horizontal and O a cross). "<" and ">" are
// arrow heads pointing left and right (from the corners of one side to the middle of the other),
// "/" and the backslash the diagonals, "=" two horizontals at a third and two thirds of the
// cell's height.
void graftext(platform::Surface& surface, int& x, int y, std::string_view text);

// GRAFTX, with a set of its own:
//   "-" the horizontal through the centre      "|" the vertical through the centre
//   "+" both                                    "T" the horizontal and the lower half of the vertical
//   "t" the horizontal and the upper half       "F" the vertical and the right half of the horizontal
//   "f" the vertical and the left half          "l" the upper half of the vertical and the right half
//   "H" the verticals of both edges and the horizontal between them
//   "<", ">", "/" and the backslash as graftext draws them
//   "x" both diagonals                          "y" the upper halves of both diagonals and the lower
//                                               half of the vertical
void graftx(platform::Surface& surface, int& x, int y, std::string_view text);

} // namespace vantrel::views
