#pragma once
// One print job at a time: the printer choice, the page geometry from the printer's resolution
// and the four print margins, the document and its pages, and the small text writers. All
// coordinates are printer pixels with the origin at the top-left corner of the printable area.
//
//   std::unique_ptr<PrintJob> job = startprint(owner);     // null: cancelled, print nothing
//   if (!job) return;
//   set_default_font(job->fonts(), face, size);            // fonts go through the job
//   if (!job->startdocument("Simulation report")) ...       // report job->failure()
//   draw on job->painter(); job->newpage(); ...
//   job->enddocument();                                     // then the job is released
//
// Destroying the job releases whatever it still holds (stopprint): a document still open is
// aborted, so no path leaves a job open.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/fonts.h"
#include "common/page_setup.h"

class QPainter;
class QPaintDevice;
class QWidget;

namespace vantrel::platform {
class Printer;
}

namespace vantrel::views {

// The geometry of the current print job, kept until the next job starts.
struct PrintPage {
    int page_horzres = 0;      // printable width in pixels
    int page_vertres = 0;      // printable height in pixels
    int page_logpixx = 0;      // pixels per inch across
    float page_ppcm = 0.0f;    // pixels per cm
    int page_left = 0;         // the text area inside the margins
    int page_right = 0;
    int page_top = 0;
    int page_bottom = 0;
    std::array<int, 4> tab_pos{};                       // x of the four column stops
    std::array<char, 4> tab_kind{' ', ' ', ' ', ' '};   // 'L', 'R' or 'C' each
    int print_y = 0;           // y of the current print line
    int line_height = 0;       // line advance of the font selected last
    int line_height2 = 0;      // the same value
    int print_pen = 0;         // width in pixels of the job's pen; 0 while no job holds one
};

PrintPage& print_page();
void reset_print_page();

// The page geometry for a printer of the given resolution and printable size, with the margins
// of the page setup: pixels per cm in single precision, left and top margins cut toward zero,
// right and bottom margins rounded to the nearest pixel.
void set_page_geometry(PrintPage& page, int logpixx, int horzres, int vertres, const PageSetup& margins);
// The job's pen: 10 pixels for every full 288 pixels per inch, at least 10.
int print_pen_width(int logpixx);

class PrintJob {
public:
    // Sets the geometry in print_page() from the printer and the margins of page_setup(), makes
    // the job's pen and forgets the font made last.
    explicit PrintJob(std::unique_ptr<platform::Printer> printer);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // STARTDOCUMENT: the document named by the trimmed name, and its first page, drawn in black
    // on a transparent background with the job's pen and the font selected last. False when the
    // printer refuses it.
    bool startdocument(std::string_view name);
    // NEWPAGE: ends the page and starts the next; the caller selects its font again. False when
    // the printer fails.
    bool newpage();
    // ENDDOCUMENT: ends the last page and the document. False when the printer fails to finish.
    bool enddocument();
    // STOPPRINT: releases what the job still holds; a document still open is aborted.
    void stopprint();

    bool document_open() const;
    // Why the last step of the printer failed.
    std::string failure() const;

    // The printer's device: resolution and printable size.
    QPaintDevice& device();
    // Draws on the current page; valid while the document is open.
    QPainter& painter();
    // Where the fonts of the printout are made: selecting one sets the painter's font and the
    // line height of print_page().
    FontDevice& fonts();

    // The width of the text (as given) in the font selected last.
    int text_width(std::string_view text) const;
    // The text (as given) with the top-left corner of its cell at (x, y).
    void text_out(int x, int y, std::string_view text);

    // The trimmed text centred on x (x - width div 2).
    void print_c(int x, int y, std::string_view text);
    // The trimmed text starting at x; x moves to its right end.
    void print_l(int& x, int y, std::string_view text);
    // The trimmed text ending at x; x moves to its left end.
    void print_r(int& x, int y, std::string_view text);
    // PRINT_WRAP: the trimmed text starting at x like print_l while it ends by the right limit;
    // a longer one breaks at a run of blanks: the words before it stay on the line, y moves one
    // line down, x to the left edge, and the rest is placed the same way. The break is the last
    // one before which the line still fits; when none fits, the first, so a word longer than the
    // line stands alone on its line, and a text without a blank is written whole.
    void print_wrap(int& x, int& y, std::string_view text, int right_limit, int left_edge);
    // PRINT_NUMBER_R: n written with layout (I20), its digits ending at x; x is not changed.
    void print_number_r(int x, int y, std::int32_t n);

private:
    class Fonts;
    std::unique_ptr<platform::Printer> printer_;
    std::unique_ptr<Fonts> fonts_;
};

// STARTPRINT: the printer choice (owner: the window the choice belongs to); the job when the
// user confirmed it, null when the choice was cancelled or failed.
std::unique_ptr<PrintJob> startprint(QWidget* owner);

// STARTPRINT_DC, the graph printout's start: the choice owned by the main window, then the
// document named name. On success scale = pixels per cm, width and height = the printable size,
// cancelled = 0. Cancelled = -1 otherwise, with the outputs untouched and null returned; a
// document the printer refuses is reported.
std::unique_ptr<PrintJob> startprint_dc(float& scale, int& width, int& height, int& cancelled,
                                        std::string_view name);

// The message for a printout that failed: what was printed, then the reason on a line of its own.
std::string print_failure_text(std::string_view what, std::string_view reason);

} // namespace vantrel::views
