#include "views/text_page.h"

#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <string>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/page_setup.h"
#include "common/qt/dialog_field_values.h"
#include "common/qt/qt_fonts.h"
#include "common/record_layout.h"
#include "common/status_bar.h"
#include "platform/dialog_records.h"
#include "views/text_lines.h"
#include "views/text_viewer.h"
#include "views/text_window_widget.h"

namespace vantrel::views {

using platform::DialogEvent;
using platform::DialogRecord;
using platform::Select;

namespace {

constexpr std::int32_t page_step = 20;

// The report font is made for the screen the page is on; the page sets it on its text itself.
class ScreenFontDevice final : public FontDevice {
public:
    explicit ScreenFontDevice(const QWidget* widget) : widget_(widget) {}
    int dots_per_inch_y() const override { return widget_ ? widget_->logicalDpiY() : 96; }
    void select_font(const FontSpec&) override {}

private:
    const QWidget* widget_;
};

DialogRecord& page()
{
    return platform::dialog_records().text_page;
}

QPlainTextEdit* text_edit()
{
    return qobject_cast<QPlainTextEdit*>(page().control(text_page_control::text));
}

void make_report_font(const QWidget* edit)
{
    ScreenFontDevice device(edit);
    set_default_font(device, page_setup().report_fontname, page_setup().report_fontsize);
}

// Lines the window reads beyond the first: three quarters of the lines of the font size in use
// that fit the control's height. The size in use is never below 1 point, whatever the
// page-setup text says.
std::int32_t visible_lines(const QPlainTextEdit* edit)
{
    const int height = edit ? edit->contentsRect().height() : 0;
    const int points = std::max(1, static_cast<int>(font_state().font_pointsize));
    return 3 * (height / points) / 4;
}

void select_last_hit(QPlainTextEdit& edit, TextViewer& viewer)
{
    viewer.unselected_hit_caret = -1;
    viewer.sel_start = 0;
    viewer.sel_end = 0;
    if (viewer.found_line <= 0 || viewer.found_col <= 0 || viewer.found_len <= 0)
        return;
    if (const auto range = window_range_of(viewer.window_lines, viewer.found_line, viewer.found_col, viewer.found_len)) {
        viewer.sel_start = static_cast<std::int32_t>(range->start);
        viewer.sel_end = static_cast<std::int32_t>(range->end);
        select_window_bytes(edit, viewer.text_window, range->start, range->end);
        return;
    }
    // The hit lies beyond what the page shows of its line: the caret marks the line instead.
    if (const WindowLine* line = window_line_of(viewer.window_lines, viewer.found_line)) {
        place_window_caret(edit, viewer.text_window, line->start);
        viewer.unselected_hit_caret = static_cast<std::int64_t>(line->start);
        viewer.sel_start = static_cast<std::int32_t>(line->start);
        viewer.sel_end = viewer.sel_start;
    }
}

// The block of the first line shown and that line, on the status bar; on a spectrum file the
// block is the spectrum number of the selector.
void report_view(const TextViewer& viewer)
{
    const std::int32_t block = shown_block();
    std::string text(20, ' ');
    write_text(text, "(I0,TR1,I12)", {block, viewer.iline_top});
    status(text);
    // Only a spectrum file turns the selector into the spectrum number; otherwise it holds the
    // current dataset, which a report on the page must not change.
    if (viewer.lmultispec)
        platform::dialog_records().main.set_integer(main_control::selector, block);
}

void set_view(std::int32_t first_line)
{
    page().set_integer(text_page_control::scroll_bar, first_line);
    scroll_result();
}

} // namespace

std::string unable_to_open_message(std::string_view file, int status)
{
    const std::string why =
        status == ios_error::not_regular ? ios_reason(status) : "- the file may be opened by another program";
    return "Unable to open: " + std::string(trimmed(file)) + "\r" + why;
}

bool show_result(int unit, std::string_view label, std::string_view title)
{
    TextViewer& viewer = text_viewer();
    DialogRecord& main = platform::dialog_records().main;
    viewer.viewer_label = padded(label, viewer_label_length);
    viewer.lmultispec = trimmed(viewer.viewer_label) == "Spectrum file";
    main.set_text(main_control::tabs, trimmed(viewer.viewer_label), platform::Selector::item(text_tab));

    viewer.viewer_file = std::string(max_name_length, ' ');
    // A hit in the file of before means nothing in this one.
    viewer.found_line = 0;
    viewer.found_col = 0;
    viewer.found_len = 0;
    viewer.unselected_hit_caret = -1;
    viewer.result_nlines = 0;
    viewer.nlines_spectrum = 0;
    viewer.spectrum_blocks = 0;
    viewer.viewer_heading = padded(title, viewer_heading_length);
    viewer.text_window = " ";
    viewer.window_lines.clear();
    if (QPlainTextEdit* edit = text_edit())
        show_window_text(*edit, viewer.text_window);

    // A unit that is not open rewinds without complaint, but there is nothing on it to read.
    if (!unit_is_open(unit) || rewind_unit(unit) != ios_ok) {
        warn("Error reading Report file");
        close_unit(unit);
        return false;
    }
    // A character more than the page shows tells a line that is cut.
    UnitLines lines(unit, shown_line_length + 1);
    const LineSurvey survey = survey_lines(lines, viewer.lmultispec);
    viewer.result_nlines = std::max<std::int32_t>(survey.nlines, 1);
    viewer.nlines_spectrum = survey.nlines_spectrum;
    viewer.spectrum_blocks = survey.spectrum_blocks;
    // The page shows the first 200 characters of a line; a longer line is never cut unsaid.
    if (survey.longest > shown_line_length)
        warn("Long lines are truncated");

    // A name longer than the field is kept whole: cut, it would name another file.
    const std::string name = unit_file_name(unit);
    viewer.viewer_file = padded(name, std::max(max_name_length, name.size()));
    close_unit(unit);

    DialogRecord& text = page();
    text.set_integer(text_page_control::scroll_bar, 1, Select::range_min);
    text.set_integer(text_page_control::scroll_bar, page_step, Select::big_step);
    text.set_integer(text_page_control::scroll_bar, viewer.result_nlines, Select::range_max);
    text.set_integer(text_page_control::scroll_bar, 1);
    if (viewer.lmultispec) {
        main.set_integer(main_control::selector, 1, Select::range_min);
        main.set_integer(main_control::selector, std::max<std::int32_t>(viewer.spectrum_blocks, 1), Select::range_max);
        dlgsetivalue(main, main_control::selector_count, viewer.spectrum_blocks);
    }
    scroll_result();
    return true;
}

void scroll_result(DialogRecord&, int, DialogEvent)
{
    scroll_result();
}

void scroll_result()
{
    TextViewer& viewer = text_viewer();
    DialogRecord& text = page();
    viewer.show_line_numbers = text.get_logical(text_page_control::line_numbers).value_or(false);
    const std::int32_t first = text.get_integer(text_page_control::scroll_bar).value_or(1);
    QPlainTextEdit* edit = text_edit();

    const std::string_view file = trimmed(viewer.viewer_file);
    text.set_text(text_page_control::file_name, file);
    if (file.empty() || !file_exists(file))
        return;
    make_report_font(edit);
    const std::int32_t last = first + visible_lines(edit) + 1;

    OpenMode mode;
    mode.status = OpenStatus::old;
    mode.read_only = true;
    if (const int opened = open_unit(unit::read_files, file, mode); opened != ios_ok) {
        warn(unable_to_open_message(file, opened));
        return;
    }
    UnitLines lines(unit::read_files, shown_line_length);
    TextWindow window = build_text_window(
        lines, {first, last, viewer.result_nlines, viewer.show_line_numbers, trimmed(viewer.viewer_heading)});
    close_unit(unit::read_files);

    viewer.iline_top = window.iline_top;
    // With no line placed the control keeps its text, and the window its map to match.
    if (!window.text.empty()) {
        viewer.text_window = std::move(window.text);
        viewer.window_lines = std::move(window.lines);
        if (edit) {
            show_window_text(*edit, viewer.text_window);
            edit->setFont(to_qfont(*font_state().hfont_report));
            font_state().hfont_report_set.reset();
            select_last_hit(*edit, viewer);
        }
    }
    report_view(viewer);
}

std::int32_t shown_block()
{
    const TextViewer& viewer = text_viewer();
    return viewer.nlines_spectrum == 0 ? 1 : viewer.iline_top / viewer.nlines_spectrum + 1;
}

void scroll_text_page_to(std::int32_t first_line)
{
    set_view(std::max<std::int32_t>(first_line, 1));
}

void text_page_top()
{
    set_view(1);
}

void text_page_end()
{
    const std::int32_t last = page().get_integer(text_page_control::scroll_bar, Select::range_max).value_or(1);
    set_view(std::max<std::int32_t>(last - page_step, 1));
}

bool text_page_key(int qt_key)
{
    DialogRecord& text = page();
    const std::int32_t p = text.get_integer(text_page_control::scroll_bar).value_or(1);
    const std::int32_t m = text.get_integer(text_page_control::scroll_bar, Select::range_max).value_or(1);
    std::int32_t to = p;
    switch (qt_key) {
    // Near the end the page stops where the last lines fill it, but never moves back up.
    case Qt::Key_PageDown: to = std::max(p, std::min(p + page_step, m - page_step)); break;
    case Qt::Key_PageUp: to = p - page_step; break;
    case Qt::Key_Down: to = p + 1; break;
    case Qt::Key_Up: to = p - 1; break;
    default: return false;
    }
    set_view(std::max<std::int32_t>(to, 1));
    return true;
}

void show_spectrum_block(std::int32_t k)
{
    TextViewer& viewer = text_viewer();
    viewer.iline_top = std::max<std::int32_t>((k - 1) * viewer.nlines_spectrum, 1);
    set_view(viewer.iline_top);
}

void set_text_page_font(bool only_when_changed)
{
    QPlainTextEdit* edit = text_edit();
    make_report_font(edit);
    FontState& fonts = font_state();
    if (edit && (!only_when_changed || fonts.hfont_report_set != fonts.hfont_report))
        edit->setFont(to_qfont(*fonts.hfont_report));
    fonts.hfont_report_set = fonts.hfont_report;
}

void bind_text_page_callbacks(DialogRecord& text)
{
    text.set_callback(text_page_control::scroll_bar, DialogEvent::changed,
                      static_cast<void (*)(DialogRecord&, int, DialogEvent)>(scroll_result));
    text.set_callback(text_page_control::line_numbers, DialogEvent::clicked,
                      static_cast<void (*)(DialogRecord&, int, DialogEvent)>(scroll_result));
    // The page's own scroll bar moves the view; the control scrolls only sideways, and its caret
    // can be moved, so that Find starts where the user puts it.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(text.control(text_page_control::text))) {
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

} // namespace vantrel::views
