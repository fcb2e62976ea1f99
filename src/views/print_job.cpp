/*
 * Runs one print job. A PrintJob owns the chosen printer and a Fonts helper, which makes fonts for
 * the printer's device and applies them to the painter the document opens. The constructor fills
 * the file-wide PrintPage with geometry and pen width. startdocument attaches the painter, newpage
 * and enddocument pass through to the printer, and stopprint, also run by the destructor,
 * detaches, aborts and drops the printer. The text writers measure on the printer's device and
 * draw with the painter; print_wrap advances by the page's line_height. startprint and
 * startprint_dc choose the printer first.
 */
#include "views/print_job.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/qt/qt_fonts.h"
#include "common/record_layout.h"
#include "platform/dialog.h"
#include "platform/dialog_records.h"
#include "platform/printer_host.h"
#include "views/printed_file.h"

namespace vantrel::views {
namespace {

// The one PrintPage shared by every job; print_page() hands it out, and the job's methods use it
// directly.
PrintPage page;

} // namespace

PrintPage& print_page() { return page; }

void reset_print_page() { page = PrintPage{}; }

void set_page_geometry(PrintPage& geometry, int logpixx, int horzres, int vertres, const PageSetup& margins)
{
    geometry.page_logpixx = logpixx;
    geometry.page_horzres = horzres;
    geometry.page_vertres = vertres;
    // Example: 600 pixels per inch gives 236.22 per cm. A 2 cm left margin truncates to 472, and a
    // 2 cm right margin rounds 472.44 to 472 before being taken from horzres.
    geometry.page_ppcm = static_cast<float>(logpixx) / 2.54f;
    const float ppcm = geometry.page_ppcm;
    geometry.page_left = static_cast<int>(margins.margin_left * ppcm);
    geometry.page_right = horzres - static_cast<int>(std::lround(margins.margin_right * ppcm));
    geometry.page_top = static_cast<int>(margins.margin_top * ppcm);
    geometry.page_bottom = vertres - static_cast<int>(std::lround(margins.margin_bottom * ppcm));
}

// Examples: 600 dpi gives 600/288 = 2, so 20 pixels; 300 dpi gives 10; 72 dpi gives 0, raised to
// 1, so 10.
int print_pen_width(int logpixx) { return 10 * std::max(logpixx / 288, 1); }

// The fonts of the job: made for the printer's resolution, kept for the painter that the
// document opens, and measured on the printer's device.
class PrintJob::Fonts final : public FontDevice {
public:
    explicit Fonts(QPaintDevice& device) : device_(device) {}

    int dots_per_inch_y() const override { return device_.logicalDpiY(); }

    // The font is kept so a later attach can apply it; the painter changes at once only while a
    // document is open.
    void select_font(const FontSpec& font) override
    {
        font_ = to_qfont(font);
        print_page().line_height = font.line_height;
        print_page().line_height2 = font.line_height;
        if (painter_ != nullptr)
            painter_->setFont(font_);
    }

    void attach(QPainter* painter)
    {
        painter_ = painter;
        if (painter_ != nullptr)
            painter_->setFont(font_);
    }

    QPainter* painter() const { return painter_; }
    // Measured on the printer device rather than through the painter, so widths work before
    // startdocument and after enddocument.
    int width(const QString& text) const { return QFontMetrics(font_, &device_).horizontalAdvance(text); }
    int ascent() const { return QFontMetrics(font_, &device_).ascent(); }

private:
    QPaintDevice& device_;
    QFont font_;
    QPainter* painter_ = nullptr;
};

// fonts_ is declared after printer_, so printer_ is already set when its device is passed to
// Fonts.
PrintJob::PrintJob(std::unique_ptr<platform::Printer> printer)
    : printer_(std::move(printer)), fonts_(std::make_unique<Fonts>(printer_->device()))
{
    const QPaintDevice& device = printer_->device();
    set_page_geometry(page, device.logicalDpiX(), device.width(), device.height(), page_setup());
    page.print_pen = print_pen_width(page.page_logpixx);
    font_state().hfont_current.reset();
}

PrintJob::~PrintJob() { stopprint(); }

bool PrintJob::startdocument(std::string_view name)
{
    // A job whose printer was dropped by stopprint fails here just like a refused document.
    QPainter* painter = printer_ ? printer_->begin_document(platform::to_qstring(trimmed(name))) : nullptr;
    if (painter == nullptr)
        return false;
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(QPen(Qt::black, page.print_pen, Qt::SolidLine));
    // Applies the font selected before the document opened to its new painter.
    fonts_->attach(painter);
    return true;
}

bool PrintJob::newpage()
{
    font_state().hfont_current.reset();
    // The current font is forgotten on each page, so the caller must select its font again.
    return printer_ && printer_->new_page();
}

bool PrintJob::enddocument()
{
    // Detached first so no painter pointer outlives the document.
    fonts_->attach(nullptr);
    font_state().hfont_current.reset();
    return printer_ && printer_->end_document();
}

void PrintJob::stopprint()
{
    // After the first call printer_ is null, so later calls, the destructor's included, do
    // nothing.
    if (!printer_)
        return;
    fonts_->attach(nullptr);
    font_state().hfont_current.reset();
    printer_->abort();
    printer_.reset();
    page.print_pen = 0;
}

bool PrintJob::document_open() const { return printer_ && printer_->document_open(); }

std::string PrintJob::failure() const { return printer_ ? printer_->failure() : "the print job has ended"; }

// Neither accessor checks: device() needs the printer still held, painter() an open document.
QPaintDevice& PrintJob::device() { return printer_->device(); }

QPainter& PrintJob::painter() { return *fonts_->painter(); }

FontDevice& PrintJob::fonts() { return *fonts_; }

int PrintJob::text_width(std::string_view text) const { return fonts_->width(platform::to_qstring(text)); }

void PrintJob::text_out(int x, int y, std::string_view text)
{
    QPainter* painter = fonts_->painter();
    // Before startdocument or after the painter is detached, drawing is skipped silently, as is
    // empty text.
    if (painter == nullptr || text.empty())
        return;
    // drawText places the baseline, so the ascent is added to put the top of the text cell at y.
    painter->drawText(QPoint(x, y + fonts_->ascent()), platform::to_qstring(text));
}

void PrintJob::print_c(int x, int y, std::string_view text)
{
    const std::string_view shown = trimmed(text);
    // Example: text 50 pixels wide centred on x = 300 starts at 275.
    text_out(x - text_width(shown) / 2, y, shown);
}

void PrintJob::print_l(int& x, int y, std::string_view text)
{
    const std::string_view shown = trimmed(text);
    text_out(x, y, shown);
    x += text_width(shown);
}

void PrintJob::print_r(int& x, int y, std::string_view text)
{
    const std::string_view shown = trimmed(text);
    x -= text_width(shown);
    text_out(x, y, shown);
}

void PrintJob::print_wrap(int& x, int& y, std::string_view text, int right_limit, int left_edge)
{
    std::string_view rest = trimmed(text);
    while (x + text_width(rest) > right_limit) {
        // The break: the last run of blanks before which the line fits, else the first run.
        std::size_t cut = std::string_view::npos;
        // Only the first blank of each run is a candidate. The first candidate is always taken,
        // and a later one only while the prefix before it fits, so the last fitting break wins;
        // with "aa bb cc", if "aa bb" fits and the whole does not, the cut is after bb.
        for (std::size_t blank = rest.find(' '); blank != std::string_view::npos; blank = rest.find(' ', blank + 1)) {
            if (blank == 0 || rest[blank - 1] == ' ')
                continue;
            if (cut == std::string_view::npos || x + text_width(trimmed(rest.substr(0, blank))) <= right_limit)
                cut = blank;
        }
        // No blank at all: the loop ends and the rest is written whole, even past the limit.
        if (cut == std::string_view::npos)
            break;
        // A copy, so print_l's advance does not move x, which restarts at left_edge.
        int end = x;
        print_l(end, y, rest.substr(0, cut));
        // Trimming both ends drops the blanks of the break, so the next line starts with a word.
        rest = trimmed_both(rest.substr(cut));
        y += page.line_height;
        x = left_edge;
    }
    // The last piece goes through print_l, so x ends at its right end and y on its line.
    print_l(x, y, rest);
}

void PrintJob::print_number_r(int x, int y, std::int32_t n)
{
    std::string digits(20, ' ');
    // (I20) right-justifies the number in 20 characters; trimming both ends lets print_r end the
    // digits exactly at x, and x is a copy.
    write_text(digits, "(I20)", {n});
    print_r(x, y, trimmed_both(digits));
}

std::unique_ptr<PrintJob> startprint(QWidget* owner)
{
    std::unique_ptr<platform::Printer> printer = platform::printer_host().choose_printer(owner);
    if (!printer)
        return nullptr;
    // The chosen printer is wrapped so the output goes through a temporary file.
    return std::make_unique<PrintJob>(printing_through_a_temporary_file(std::move(printer)));
}

std::unique_ptr<PrintJob> startprint_dc(float& scale, int& width, int& height, int& cancelled,
                                        std::string_view name)
{
    std::unique_ptr<PrintJob> job = startprint(platform::main_window().hwnd_main);
    // A refused document is reported with its trimmed name and the printer's reason; dropping the
    // job runs stopprint.
    if (job && !job->startdocument(name)) {
        warn(print_failure_text(trimmed(name), job->failure()));
        job.reset();
    }
    if (!job) {
        // The other outputs are left as they were.
        cancelled = -1;
        return nullptr;
    }
    // Taken from the geometry the job's constructor wrote.
    scale = page.page_ppcm;
    width = page.page_horzres;
    height = page.page_vertres;
    cancelled = 0;
    return job;
}

std::string print_failure_text(std::string_view what, std::string_view reason)
{
    std::string text = "Unable to print ";
    text += what;
    if (!reason.empty()) {
        // The carriage return puts the reason on a line of its own.
        text += '\r';
        text += reason;
    }
    return text;
}

} // namespace vantrel::views
