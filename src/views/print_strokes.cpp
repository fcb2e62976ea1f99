/*
 * Draws text as line art in fixed cells on a surface. Each character gets a cell 0.2 cm of
 * print-page resolution wide and one print line tall. graftext and graftx choose different stroke
 * sets, which share arrows and diagonals through shared_stroke. A blank leaves its cell empty, a
 * character its set does not draw is printed as plain text at the cell's left, and x advances by
 * one cell for every character.
 */
#include "views/print_strokes.h"

#include <string>

#include "views/graph/graph_text.h"
#include "views/print_job.h"

namespace vantrel::views {
namespace {

using platform::Point;

// The corners, edge middles and centre of one cell.
struct Cell {
    // right and bottom lie on the next cell's edge; the centre uses integer halves, so a cell 47
    // wide at x = 100 has centre_x 123.
    int left, top, right, bottom, centre_x, centre_y;

    Cell(int x, int y, int width, int height)
        : left(x), top(y), right(x + width), bottom(y + height), centre_x(x + width / 2), centre_y(y + height / 2)
    {
    }
    Point centre() const { return {centre_x, centre_y}; }
    Point up() const { return {centre_x, top}; }
    Point down() const { return {centre_x, bottom}; }
    Point leftmost() const { return {left, centre_y}; }
    Point rightmost() const { return {right, centre_y}; }
};

void stroke(platform::Surface& surface, Point from, Point to) { surface.line(from, to); }

void arrow_left(platform::Surface& surface, const Cell& c)
{
    // Both right corners join at the middle of the left edge; arrow_right mirrors this.
    const Point points[] = {{c.right, c.top}, c.leftmost(), {c.right, c.bottom}};
    surface.polyline(points);
}

void arrow_right(platform::Surface& surface, const Cell& c)
{
    const Point points[] = {{c.left, c.top}, c.rightmost(), {c.left, c.bottom}};
    surface.polyline(points);
}

void slash(platform::Surface& surface, const Cell& c) { stroke(surface, {c.left, c.bottom}, {c.right, c.top}); }
void backslash(platform::Surface& surface, const Cell& c) { stroke(surface, {c.left, c.top}, {c.right, c.bottom}); }
void horizontal(platform::Surface& surface, const Cell& c) { stroke(surface, c.leftmost(), c.rightmost()); }
void vertical(platform::Surface& surface, const Cell& c) { stroke(surface, c.up(), c.down()); }

// The strokes shared by both sets; false when the character has none here.
bool shared_stroke(platform::Surface& surface, const Cell& c, char ch)
{
    switch (ch) {
    case '<':
        arrow_left(surface, c);
        return true;
    case '>':
        arrow_right(surface, c);
        return true;
    case '/':
        slash(surface, c);
        return true;
    case '\\':
        backslash(surface, c);
        return true;
    default:
        return false;
    }
}

bool graftext_stroke(platform::Surface& surface, const Cell& c, char ch)
{
    if (ch >= 'A' && ch <= 'O') {
        // The low four bits pick the arms: 1 up, 2 right, 4 down, 8 left. 'A' (0x41) is up only,
        // 'E' is 5 (up and down), 'J' is 10 (left and right), and 'O' draws all four.
        const int bits = static_cast<unsigned char>(ch) & 15;
        if (bits & 1)
            stroke(surface, c.centre(), c.up());
        if (bits & 2)
            stroke(surface, c.centre(), c.rightmost());
        if (bits & 4)
            stroke(surface, c.centre(), c.down());
        if (bits & 8)
            stroke(surface, c.centre(), c.leftmost());
        return true;
    }
    if (ch == '=') {
        // Lines at one and two thirds of the height; a height of 30 puts them at top + 10 and top
        // + 20.
        const int height = c.bottom - c.top;
        stroke(surface, {c.left, c.top + height / 3}, {c.right, c.top + height / 3});
        stroke(surface, {c.left, c.top + 2 * height / 3}, {c.right, c.top + 2 * height / 3});
        return true;
    }
    return shared_stroke(surface, c, ch);
}

bool graftx_stroke(platform::Surface& surface, const Cell& c, char ch)
{
    // Box shapes: 'T' adds a down arm to the bar, 't' an up arm, 'F' a right arm to the post, 'f'
    // a left arm, and 'l' joins up and right.
    switch (ch) {
    case '-':
        horizontal(surface, c);
        return true;
    case '|':
        vertical(surface, c);
        return true;
    case '+':
        horizontal(surface, c);
        vertical(surface, c);
        return true;
    case 'T':
        horizontal(surface, c);
        stroke(surface, c.centre(), c.down());
        return true;
    case 't':
        horizontal(surface, c);
        stroke(surface, c.centre(), c.up());
        return true;
    case 'F':
        vertical(surface, c);
        stroke(surface, c.centre(), c.rightmost());
        return true;
    case 'f':
        vertical(surface, c);
        stroke(surface, c.centre(), c.leftmost());
        return true;
    case 'l':
        stroke(surface, c.up(), c.centre());
        stroke(surface, c.centre(), c.rightmost());
        return true;
    case 'H':
        // The two posts of 'H' run along the cell's side edges, not its middle.
        stroke(surface, {c.left, c.top}, {c.left, c.bottom});
        stroke(surface, {c.right, c.top}, {c.right, c.bottom});
        horizontal(surface, c);
        return true;
    case 'x':
        slash(surface, c);
        backslash(surface, c);
        return true;
    case 'y':
        stroke(surface, {c.left, c.top}, c.centre());
        stroke(surface, {c.right, c.top}, c.centre());
        stroke(surface, c.centre(), c.down());
        return true;
    default:
        // Letters not listed here, unlike in graftext, fall to the shared set and so print as
        // plain text.
        return shared_stroke(surface, c, ch);
    }
}

using StrokeSet = bool (*)(platform::Surface&, const Cell&, char);

void draw_cells(platform::Surface& surface, int& x, int y, std::string_view text, StrokeSet strokes)
{
    const int width = stroke_cell_width();
    // Both sizes come from print_page(), so a job's geometry must be set; with page_ppcm 0 every
    // cell has width 0 and all land at the same x.
    const int height = print_page().line_height;
    for (const char ch : text) {
        const Cell cell(x, y, width, height);
        if (ch != ' ' && !strokes(surface, cell, ch)) {
            // A copy of x, so the fallback text does not move x; only the cell width does.
            int at = x;
            graph::print_l(surface, at, y, std::string(1, ch));
        }
        x += width;
    }
}

} // namespace

// Example: 236.22 pixels per cm gives 47.24, cut to 47 pixels.
int stroke_cell_width() { return static_cast<int>(print_page().page_ppcm * 0.2f); }

void graftext(platform::Surface& surface, int& x, int y, std::string_view text)
{
    draw_cells(surface, x, y, text, graftext_stroke);
}

void graftx(platform::Surface& surface, int& x, int y, std::string_view text)
{
    draw_cells(surface, x, y, text, graftx_stroke);
}

} // namespace vantrel::views
