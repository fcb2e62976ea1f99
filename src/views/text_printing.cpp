#include "views/text_printing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/fonts.h"
#include "common/messages.h"
#include "common/page_setup.h"
#include "common/record_layout.h"
#include "common/split_path.h"
#include "platform/dialog_records.h"
#include "views/print_job.h"
#include "views/text_lines.h"

namespace vantrel::views {
namespace {

constexpr char form_feed = '\f';
constexpr char tab = '\t';
constexpr std::size_t tab_width = 8;   // columns, as the text page shows TABs

// The pieces of a line between its form feeds.
std::vector<std::string_view> split_at_form_feeds(std::string_view line)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = line.find(form_feed); at != std::string_view::npos; at = line.find(form_feed, start)) {
        pieces.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(line.substr(start));
    return pieces;
}

// What the header line of every page holds; when it is not shown an empty line takes its place.
struct PageHeader {
    bool shown = false;
    std::string_view label;              // column 1
    std::string middle;                  // column 3
    std::string_view number_layout;      // of the page number after "page ", left-adjusted
};

std::string page_number_text(std::string_view layout, int page_number)
{
    std::string digits(20, ' ');
    write_text(digits, layout, {page_number});
    return "page " + std::string(trimmed_both(digits));
}

// The pages of one printout: each line one step down, a new page when the next line would pass
// the bottom margin, and on top of every page the header line (or an empty line in its place)
// and an empty line.
class TextPrintout {
public:
    TextPrintout(PrintJob& job, PageHeader header) : job_(job), header_(std::move(header))
    {
        print_page().print_y = print_page().page_top - print_page().line_height;
    }

    // False when the printer failed to start a page.
    bool print(std::string_view line)
    {
        PrintPage& page = print_page();
        if (!checkpage(job_, page.print_y, 0.0f, "N"))
            return false;
        if (page.print_y <= page.page_top) {
            ++page_number_;
            if (header_.shown)
                line_out(job_, header_.label, " ", header_.middle,
                         page_number_text(header_.number_layout, page_number_));
            page.print_y += 2 * page.line_height;
        }
        job_.text_out(page.page_left, page.print_y, printable_line(line));
        printed_ = true;
        return true;
    }

    // The next line starts a new page; before the first line of the printout there is no page
    // to end.
    void break_page()
    {
        if (printed_)
            print_page().print_y = print_page().page_bottom;
    }

private:
    PrintJob& job_;
    PageHeader header_;
    int page_number_ = 0;
    bool printed_ = false;
};

// The name and extension of the file, as the header shows them.
std::string header_file_name(std::string_view file)
{
    PathParts parts;
    splitpath(file, parts);
    return std::string(trimmed(parts.path_name)) + parts.path_ext;
}

PrintoutEnd print_paged(PrintJob& job, RecordSource& lines, PageHeader header)
{
    select_relative_font(job.fonts(), 0.0f, "Normal", 0);
    tab_stop(0.0f, "L", 3.4f, "R", 0.0f, "C", 0.0f, "R");
    TextPrintout printout(job, std::move(header));

    PrintoutEnd end;
    std::string record;
    while ((end.read_status = lines.next_record(record)) == ios_ok) {
        // The cut comes first: a form feed beyond it is not part of the printed line.
        const std::string_view line = std::string_view(record).substr(0, std::min(record.size(), printed_line_length));
        const std::vector<std::string_view> pieces = split_at_form_feeds(line);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                printout.break_page();
            // What stands before a form feed is printed on the old page only when there is any.
            if (i == 0 && pieces.size() > 1 && pieces[0].empty())
                continue;
            if (!printout.print(pieces[i])) {
                end.printer_failed = true;
                return end;
            }
        }
    }
    return end;
}

struct PrintoutRun {
    int read_status = ios_ok;       // of the read that ended the printout; 0 when none ran
    std::string printer_failure;    // why the printer failed; empty when it did not
};

// The lines printed on a printer the user chooses, in the report font, as the document named by
// the label. A cancelled choice prints nothing.
PrintoutRun run_printout(QWidget* owner, std::string_view label, RecordSource& lines, PageHeader header)
{
    PrintoutRun run;
    std::unique_ptr<PrintJob> job = startprint(owner);
    if (!job)
        return run;
    set_default_font(job->fonts(), page_setup().report_fontname, page_setup().report_fontsize);
    if (!job->startdocument(label)) {
        run.printer_failure = job->failure();
        return run;
    }
    const PrintoutEnd end = print_paged(*job, lines, std::move(header));
    run.read_status = end.read_status;
    if (end.printer_failed || !job->enddocument())
        run.printer_failure = job->failure();
    return run;
}

// The lines of a text in memory: the pieces between carriage returns, the character after each
// carriage return (its line feed) skipped. Nothing after the last line end is no line.
class TextPieces final : public RecordSource {
public:
    explicit TextPieces(std::string_view text) : text_(text) {}
    int next_record(std::string& record) override
    {
        record.clear();
        if (next_ >= text_.size())
            return ios_end_of_file;
        const std::size_t cr = text_.find('\r', next_);
        const std::size_t stop = cr == std::string_view::npos ? text_.size() : cr;
        record.assign(text_.substr(next_, stop - next_));
        next_ = cr == std::string_view::npos ? text_.size() : cr + 2;
        return ios_ok;
    }

private:
    std::string_view text_;
    std::size_t next_ = 0;
};

} // namespace

bool print_header_option()
{
    return platform::dialog_records().page_setup.get_logical(print_header_option_id).value_or(false);
}

std::string printable_line(std::string_view line)
{
    const std::string_view kept = line.substr(0, std::min(line.size(), printed_line_length));
    std::string shown;
    shown.reserve(kept.size());
    for (const char c : kept) {
        if (c == tab)
            shown.append(tab_width - shown.size() % tab_width, ' ');
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            shown.push_back(c);
    }
    shown.resize(len_trim(shown));
    return shown;
}

PrintoutEnd print_lines(PrintJob& job, RecordSource& lines, std::string_view label, std::string_view file_name,
                        bool print_header)
{
    return print_paged(job, lines, {print_header, label, header_file_name(file_name), "(I0)"});
}

void printfile(QWidget* owner, std::string_view label, std::string_view file, bool print_header)
{
    const std::string name(trimmed(file));
    OpenMode mode;
    mode.status = OpenStatus::old;
    mode.read_only = true;
    if (open_unit(unit::read_files, name, mode) != ios_ok) {
        close_unit(unit::read_files);
        warn("There is nothing to print");
        return;
    }
    UnitLines lines(unit::read_files, printed_line_length);
    const PrintoutRun run =
        run_printout(owner, label, lines, {print_header, label, header_file_name(name), "(I0)"});
    close_unit(unit::read_files);

    if (run.read_status > 0)
        warn("Error reading " + name + "\r" + ios_reason(run.read_status));
    if (!run.printer_failure.empty())
        warn(print_failure_text(name, run.printer_failure));
}

void printtext(QWidget* owner, std::string_view label, std::string_view subtitle, std::string_view text,
               bool print_header)
{
    TextPieces lines(text);
    const PrintoutRun run =
        run_printout(owner, label, lines, {true, label, std::string(print_header ? subtitle : " "), "(I6)"});
    if (!run.printer_failure.empty())
        warn(print_failure_text(trimmed(label), run.printer_failure));
}

bool checkpage(PrintJob& job, int& y, float size, std::string_view style)
{
    const PrintPage& page = print_page();
    y += page.line_height;
    if (y + page.line_height > page.page_bottom) {
        if (!job.newpage())
            return false;
        select_relative_font(job.fonts(), size, style, 0);
        y = page.page_top;
    }
    return true;
}

bool line_out_1(PrintJob& job, std::string_view text)
{
    if (!checkpage(job, print_page().print_y, 0.0f, "N"))
        return false;
    line_out(job, text, " ", " ", " ");
    return true;
}

void put_line(std::string& line, int position, char kind, std::string_view text)
{
    const std::string_view shown = kind == 'R' ? trimmed_both(text) : trimmed(text);
    const auto width = static_cast<long>(shown.size());
    long first = 0;   // 0-based place of the text's first character
    switch (kind) {
    case 'L':
        first = position - 1;
        break;
    case 'R':
        first = position - width;
        break;
    case 'C':
        first = position - 1 - width / 2;
        break;
    default:
        return;
    }
    // Only the part that falls inside the line is written.
    const auto size = static_cast<long>(line.size());
    for (long k = std::max(0L, -first); k < width && first + k < size; ++k)
        line[static_cast<std::size_t>(first + k)] = shown[static_cast<std::size_t>(k)];
}

void tab_stop(float p1, std::string_view k1, float p2, std::string_view k2, float p3, std::string_view k3,
              float p4, std::string_view k4)
{
    PrintPage& page = print_page();
    const int left = page.page_left;
    const int right = page.page_right;
    const int middle = (left + right) / 2;
    const float s = page.page_ppcm;
    // Where a stop stands when its position is 0, and what a negative position counts from.
    const std::array<int, 4> at_zero{left, middle, middle, right};
    const std::array<int, 4> negative_from{left, middle, right, right};
    const std::array<float, 4> positions{p1, p2, p3, p4};
    const std::array<std::string_view, 4> kinds{k1, k2, k3, k4};
    for (std::size_t k = 0; k < 4; ++k) {
        const float p = positions[k];
        if (p > 0.0f)
            page.tab_pos[k] = static_cast<int>(static_cast<float>(left) + p * s);
        else if (p < 0.0f)
            page.tab_pos[k] = static_cast<int>(static_cast<float>(negative_from[k]) + p * s);
        else
            page.tab_pos[k] = at_zero[k];
        const char letter = kinds[k].empty() ? ' ' : kinds[k].front();
        page.tab_kind[k] = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    }
}

void line_out(PrintJob& job, std::string_view t1, std::string_view t2, std::string_view t3, std::string_view t4)
{
    const PrintPage& page = print_page();
    const std::array<std::string_view, 4> texts{t1, t2, t3, t4};
    for (std::size_t k = 0; k < 4; ++k)
        print_txt(job, page.tab_pos[k], page.tab_kind[k], texts[k]);
}

void print_txt(PrintJob& job, int x, char kind, std::string_view text)
{
    if (is_blank(text))
        return;
    const PrintPage& page = print_page();
    switch (kind) {
    case 'L':
        job.text_out(x, page.print_y, trimmed(text));
        return;
    case 'R': {
        const std::string_view shown = trimmed_both(text);
        job.text_out(std::max(x - job.text_width(shown), page.page_left), page.print_y, shown);
        return;
    }
    case 'C': {
        const std::string_view shown = trimmed(text);
        job.text_out(std::max(x - job.text_width(shown) / 2, page.tab_pos[0]), page.print_y, shown);
        return;
    }
    default:
        warn(std::string("Unknown kind of print \"") + kind + "\"");
        return;
    }
}

} // namespace vantrel::views
