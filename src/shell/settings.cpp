/*
 * Connects the settings file to the main window and the graph page. restore_settings reads the
 * file into the records and then applies only the items the file held: the start-up marks, the
 * graph's logarithmic box and the window placement. vantrel_save sorts the recent list, then
 * writes a snapshot of the records together with the main window's current placement.
 */
#include "shell/settings.h"

#include "common/fixed_text.h"
#include "shell/help_commands.h"
#include "shell/recent_files.h"

namespace vantrel::shell {

std::string settings_file_path(std::string_view settings_file_name)
{
    // Both parts are trimmed and joined with no separator added, so ini_dir has to end with its
    // own separator.
    return std::string(trimmed(program_settings().ini_dir)) + std::string(trimmed(settings_file_name));
}

bool restore_settings(platform::DialogRecord& main, platform::DialogRecord& graph_page,
                      std::string_view settings_file_name, const ScreenLayout& screens)
{
    keep_normal_place(main);
    const SettingsRead read = read_settings_file(settings_file_path(settings_file_name));
    const ProgramSettings& settings = program_settings();
    if (read.start_empty_read)
        show_start_choice(main, settings.lstart_empty);
    if (read.linear_read)
        graph_page.set_logical(1184, !settings.llinear, platform::Select::state);   // checked: logarithmic
    if (read.window)
        restore_window_placement(main, *read.window, screens);
    return read.opened;
}

bool vantrel_save(const platform::DialogRecord& main, bool parameters_changed)
{
    // Sorting comes first because settings_snapshot copies recent_sim, and the file should get the
    // tidied list.
    sort_sim(main);
    return write_settings_file(settings_file_path(), settings_snapshot(parameters_changed, window_placement(main)));
}

} // namespace vantrel::shell
