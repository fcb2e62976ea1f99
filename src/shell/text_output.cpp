/*
 * Puts results on the text page and brings its tab to the front. The file path opens the file
 * read-only on the write_files unit and hands that unit to show_on_text_page. That function shows
 * the unit and selects the text tab only when showing succeeds.
 */
#include "shell/text_output.h"

#include "common/file_units.h"
#include "common/messages.h"
#include "shell/tab_state.h"
#include "shell/tabs.h"
#include "views/text_page.h"


namespace vantrel::shell {

bool show_on_text_page(int unit, std::string_view label, std::string_view title)
{
    if (!views::show_result(unit, label, title))
        return false;
    select_tab(tab_state().itab_text);
    return true;
}

bool show_file_on_text_page(std::string_view file, std::string_view label, std::string_view title)
{
    OpenMode mode;
    mode.status = OpenStatus::old;
    mode.read_only = true;
    const int opened = open_unit(unit::write_files, file, mode);
    if (opened != 0) {
        // The unit is closed on a failed open too, so it is not left open.
        close_unit(unit::write_files);
        warn(views::unable_to_open_message(file, opened));
        return false;
    }
    return show_on_text_page(unit::write_files, label, title);
}

void show_readme(int unit)
{
    show_on_text_page(unit, "Korvane Help", " ");
}

} // namespace vantrel::shell
