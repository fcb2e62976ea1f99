#pragma once
// Reading printed PDFs back with poppler's command-line tools: the words with their boxes, the
// text of a page, the number of pages, and a page rendered as a grey image.

#include <string>
#include <vector>

namespace vantrel::testing {

// Word boxes are in points (1/72 inch) from the page's top-left corner.
struct PdfWord {
    int page = 0;   // from 1
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    std::string text;
};

std::vector<PdfWord> pdf_words(const std::string& pdf);
// The words of one page joined into lines: words whose tops are within a point of each other
// form one line, joined by single blanks, lines from the top.
std::vector<std::string> pdf_lines(const std::string& pdf, int page);
int pdf_pages(const std::string& pdf);

// One page rendered in grey at the given resolution; 0 is black, 255 white.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    unsigned char at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
GreyImage pdf_page_image(const std::string& pdf, int page, int dots_per_inch);

// Printer pixels of a resolution in points.
inline double to_points(int pixels, int dots_per_inch) { return pixels * 72.0 / dots_per_inch; }

} // namespace vantrel::testing
