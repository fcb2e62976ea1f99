#include "views/text_printing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/fonts.h"
#include "common/messages.h"
#include "common/page_setup.h"
#include "common/split_path.h"
#include "platform/dialog_records.h"
#include "views/print_job.h"

namespace vantrel::views {
namespace {

constexpr char form_feed = '\f';
constexpr char tab = '\t';
constexpr std::size_t tab_width = 8;   // columns, as the text page shows TABs

// The lines of the file open on the read unit.
class UnitLines final : public RecordSource {
public:
    int next_record(std::string& record) override { return read_record(unit::read_files, record); }
};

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

// The pages of one printout: each line one step down, a new page when the next line would pass
// the bottom margin, and on top of every page the header line (or an empty line in its place)
// and an empty line.
class TextPrintout {
public:
    TextPrintout(PrintJob& job, std::string_view label, std::string header_name, bool print_header)
        : job_(job), label_(label), header_name_(std::move(header_name)), print_header_(print_header)
    {
        print_page().print_y = print_page().page_top - print_page().line_height;
    }

    // False when the printer failed to start a page.
    bool print(std::string_view line)
    {
        PrintPage& page = print_page();
        page.print_y += page.line_height;
        if (page.print_y + page.line_height > page.page_bottom) {
            if (!job_.newpage())
                return false;
            select_relative_font(job_.fonts(), 0.0f, "N", 0);
            page.print_y = page.page_top;
        }
        if (page.print_y <= page.page_top) {
            ++page_number_;
            if (print_header_)
                line_out(job_, label_, " ", header_name_, "page " + std::to_string(page_number_));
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
    std::string_view label_;
    std::string header_name_;
    bool print_header_;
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
    select_relative_font(job.fonts(), 0.0f, "Normal", 0);
    tab_stop(0.0f, "L", 3.4f, "R", 0.0f, "C", 0.0f, "R");
    TextPrintout printout(job, label, header_file_name(file_name), print_header);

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
    std::unique_ptr<PrintJob> job = startprint(owner);
    if (!job) {
        close_unit(unit::read_files);
        return;
    }
    set_default_font(job->fonts(), page_setup().report_fontname, page_setup().report_fontsize);
    if (!job->startdocument(label)) {
        const std::string reason = job->failure();
        job.reset();
        close_unit(unit::read_files);
        warn(print_failure_text(name, reason));
        return;
    }

    UnitLines lines;
    const PrintoutEnd end = print_lines(*job, lines, label, name, print_header);
    std::string printer_failure;
    if (end.printer_failed || !job->enddocument())
        printer_failure = job->failure();
    job.reset();
    close_unit(unit::read_files);

    if (end.read_status > 0)
        warn("Error reading " + name + "\r" + ios_reason(end.read_status));
    if (!printer_failure.empty())
        warn(print_failure_text(name, printer_failure));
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
