/*
 * Inspects PDF files by running the poppler command-line tools through a shell and parsing what
 * they print. pdf_words turns the word boxes from pdftotext's bounding-box output into PdfWord
 * records with page numbers. pdf_lines builds on it to rebuild one page's text lines in reading
 * order. pdf_pages reads the page count from pdfinfo, and pdf_page_image renders one page with
 * pdftoppm and reads the resulting 8-bit PGM file back.
 */
#include "views/pdf_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "support/test_files.h"

namespace vantrel::testing {
namespace {

// Quotes the path so that a path with blanks reaches the shell as one argument.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Reads the command's standard output until its end. Only a failing popen throws; the command's
// exit status is not checked, so a failed tool gives empty or partial output.
std::string command_output(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

std::string unescaped(std::string text)
{
    static const std::map<std::string, std::string> entities{{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                                             {"&quot;", "\""}, {"&apos;", "'"}};
    // Each entity is replaced wherever it occurs, in the map's sorted order.
    for (const auto& [entity, character] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, entity.size(), character);
    return text;
}

// The number in name="..." of a tag, read in the C locale's way whatever the locale; 0 when
// the tag has none.
double attribute(const std::string& tag, const std::string& name)
{
    double value = 0.0;
    const std::size_t at = tag.find(" " + name + "=\"");
    if (at != std::string::npos)
        std::from_chars(tag.data() + at + name.size() + 3, tag.data() + tag.size(), value);
    return value;
}

} // namespace

// Expects one word element per output line. Each page element line counts a page, so the first
// page is 1 and words before any page element get 0.
std::vector<PdfWord> pdf_words(const std::string& pdf)
{
    const std::string html = command_output("pdftotext -bbox " + quoted(pdf) + " - 2>/dev/null");
    std::vector<PdfWord> words;
    int page = 0;
    std::size_t line_start = 0;
    while (line_start < html.size()) {
        std::size_t line_end = html.find('\n', line_start);
        if (line_end == std::string::npos)
            line_end = html.size();
        const std::string line = html.substr(line_start, line_end - line_start);
        line_start = line_end + 1;
        if (line.find("<page ") != std::string::npos) {
            ++page;
            continue;
        }
        const std::size_t open = line.find("<word ");
        const std::size_t text_start = line.find('>', open);
        const std::size_t text_end = line.find("</word>", text_start);
        // find from npos returns npos, so a line without a word element falls through to this
        // skip.
        if (open == std::string::npos || text_start == std::string::npos || text_end == std::string::npos)
            continue;
        const std::string tag = line.substr(open, text_start - open);
        words.push_back(PdfWord{page, attribute(tag, "xMin"), attribute(tag, "yMin"), attribute(tag, "xMax"),
                                attribute(tag, "yMax"),
                                unescaped(line.substr(text_start + 1, text_end - text_start - 1))});
    }
    return words;
}

std::vector<std::string> pdf_lines(const std::string& pdf, int page)
{
    std::vector<PdfWord> on_page;
    for (PdfWord& w : pdf_words(pdf))
        if (w.page == page)
            on_page.push_back(std::move(w));
    // The words come in the order they were drawn: put them in reading order first.
    std::sort(on_page.begin(), on_page.end(), [](const PdfWord& a, const PdfWord& b) {
        // Words whose tops differ by no more than one point count as the same row and are ordered
        // left to right.
        if (std::abs(a.y_min - b.y_min) > 1.0)
            return a.y_min < b.y_min;
        return a.x_min < b.x_min;
    });
    std::vector<std::string> lines;
    double line_top = 0.0;
    for (const PdfWord& w : on_page) {
        // A word starts a new line when its top lies more than one point below the current line's
        // first word.
        if (lines.empty() || w.y_min - line_top > 1.0) {
            lines.push_back(w.text);
            line_top = w.y_min;
        } else {
            lines.back() += " " + w.text;
        }
    }
    return lines;
}

int pdf_pages(const std::string& pdf)
{
    const std::string info = command_output("pdfinfo " + quoted(pdf) + " 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    // The count is read after the six characters of "Pages:". It is 0 when pdfinfo printed no such
    // field, as when it could not read the file.
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

GreyImage pdf_page_image(const std::string& pdf, int page, int dots_per_inch)
{
    TempFolder folder;
    const std::string prefix = folder.file("page");
    const std::string p = std::to_string(page);
    // With -singlefile, pdftoppm writes just the page given by -f and -l to the prefix plus
    // ".pgm".
    command_output("pdftoppm -gray -singlefile -r " + std::to_string(dots_per_inch) + " -f " + p + " -l " + p + " " +
                   quoted(pdf) + " " + quoted(prefix));
    std::ifstream in(prefix + ".pgm", std::ios::binary);
    std::string magic;
    int max_value = 0;
    GreyImage image;
    in >> magic >> image.width >> image.height >> max_value;
    // Skips the single whitespace byte that ends the PGM header, so that the read below starts at
    // the first pixel.
    in.get();
    if (magic != "P5" || max_value != 255)
        throw std::runtime_error("pdftoppm gave no grey image of " + pdf);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
    return image;
}

} // namespace vantrel::testing
