// The four show commands: a file opened read-only on the write unit and put on the text page.

#include "shell/output_commands.h"

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/long_title.h"
#include "common/messages.h"
#include "common/qt/dialog_field_values.h"
#include "platform/dialog_records.h"
#include "shell/tab_state.h"
#include "shell/tabs.h"
#include "shell/text_output.h"
#include "simulation/run_files.h"
#include "views/text_page.h"
#include "views/text_viewer.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace vantrel::shell {

namespace {

using platform::Select;

constexpr std::size_t title_length = max_name_length;
constexpr std::size_t blank_test_length = 20;

// Opens the named file read-only on the write unit; false (with the unit closed) when there is
// no name or the file cannot be opened, which the message says when there is one. A pipe or
// device in the file's place is named as such.
bool open_to_show(std::string_view file, std::string_view no_file_message)
{
    int status = ios_error::bad_name;
    if (!file.empty()) {
        OpenMode mode;
        mode.status = OpenStatus::old;
        mode.read_only = true;
        status = open_unit(unit::write_files, file, mode);
        if (status == ios_ok)
            return true;
        close_unit(unit::write_files);
    }
    if (status == ios_error::not_regular)
        warn(views::unable_to_open_message(file, status));
    else if (!no_file_message.empty())
        warn(no_file_message);
    return false;
}

// The file open on the write unit, now known to be readable, on the text page under its title.
void show_opened(std::string_view file, std::string_view label, std::string_view title_label)
{
    views::TextViewer& viewer = views::text_viewer();
    viewer.viewer_file = padded(file, std::max(max_name_length, file.size()));
    viewer.viewer_title = padded(long_title(title_label, file), title_length);
    show_on_text_page(unit::write_files, label, viewer.viewer_title);
}

bool blank_line(std::string_view line)
{
    return trimmed(line.substr(0, std::min(line.size(), blank_test_length))).empty();
}

// The spectrum blocks of the file open on the unit: a block starts at a line after an empty
// one, and further empty lines between blocks start none. The count of the read that meets the
// end of the file is taken back, which counts a last block that lacks its closing empty line
// one short. The unit is rewound.
std::int32_t count_spectrum_blocks(int unit)
{
    std::int32_t blocks = 0;
    std::string line;
    const RecordKeeping keeping{.kept = blank_test_length};
    for (;;) {
        ++blocks;
        if (read_record(unit, line, keeping) != ios_ok)
            break;
        if (blank_line(line)) {
            --blocks;
            continue;
        }
        int status = ios_ok;
        while ((status = read_record(unit, line, keeping)) == ios_ok && !blank_line(line)) {
        }
        if (status != ios_ok)
            break;
    }
    rewind_unit(unit);
    return blocks - 1;
}

void set_spectrum_selector(std::int32_t blocks)
{
    platform::DialogRecord& main = platform::dialog_records().main;
    main.set_integer(views::main_control::selector, std::max<std::int32_t>(blocks, 1), Select::range_max);
    main.set_integer(views::main_control::selector, 1, Select::position);
    dlgsetivalue(main, views::main_control::selector_count, blocks);
}

} // namespace

void show_report()
{
    const std::string file(trimmed(run_files().report_file));
    if (!open_to_show(file, "There is no simulation report to show"))
        return;
    show_opened(file, "Simulation report", "Simulation report:  ");
}

void show_spectrum_file()
{
    const std::string file(trimmed(shown_spectrum_file()));
    if (!open_to_show(file, "There is no spectrum file to show"))
        return;
    const std::int32_t blocks = count_spectrum_blocks(unit::write_files);

    views::TextViewer& viewer = views::text_viewer();
    viewer.viewer_file = padded(file, std::max(max_name_length, file.size()));
    viewer.viewer_title = padded(long_title("Simulated spectra:  ", file), title_length);
    if (!views::show_result(unit::write_files, "Spectrum file", viewer.viewer_title))
        return;
    // The page's own survey stops at the store's limit of spectra; the selector offers every
    // block this command counted.
    viewer.spectrum_blocks = blocks;
    set_spectrum_selector(blocks);
    select_tab(tab_state().itab_text);
}

void show_parameter_file()
{
    const std::string file(trimmed(run_files().sim_file));
    if (!open_to_show(file, {}))
        return;
    show_opened(file, "Simulation Parameters", "Simulation Parameters: ");
}

void show_log()
{
    // The held log stays open and locked: a second copy of the program must not start while the
    // log is on the page. It is read through a descriptor of its own.
    const std::string file = unit_file_name(unit::log);
    flush_unit(unit::log);
    if (!open_to_show(file, "There is no logfile to show"))
        return;
    views::TextViewer& viewer = views::text_viewer();
    viewer.viewer_file = padded(file, std::max(max_name_length, file.size()));
    viewer.viewer_title = padded("Vantrel logfile", title_length);
    show_on_text_page(unit::write_files, "Vantrel log", viewer.viewer_title);
}

} // namespace vantrel::shell
