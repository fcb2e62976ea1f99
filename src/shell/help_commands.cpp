/*
 * Serves the Help menu, the start-up choice and the readme button. help() switches on the control
 * id and keeps its results in the shared program settings. locate_documentation and the two show_
 * routines set the documentation path and the menu's text and check marks.
 */
#include "shell/help_commands.h"

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "platform/launcher.h"
#include "platform/menu_items.h"
#include "shell/program_settings.h"

#include <string>

namespace vantrel::shell {
namespace {

void choose_start(const platform::DialogRecord& main, bool start_empty)
{
    // The choice goes into the settings first; the message and the check marks only reflect it.
    program_settings().lstart_empty = start_empty;
    if (start_empty)
        tell("The next startup of Korvane will begin with an empty dataset");
    else
        tell("The next startup of Korvane will begin with the dataset previously opened");
    show_start_choice(main, start_empty);
}

void show_readme(const ShowOpenFile& show)
{
    const std::string name = std::string(trimmed(program_settings().program_dir)) + std::string(readme_file_name);
    const int unit = unit::write_files;
    // A non-zero status means the file could not be opened. The unit is closed even then, before
    // the user is pointed to the file.
    if (open_unit(unit, name, {OpenStatus::old, true}) != 0) {
        close_unit(unit);
        warn("See the " + std::string(readme_file_name) + " file");
        return;
    }
    // With no routine given, the file is only opened and closed again, and nothing is shown.
    if (show)
        show(unit);
    close_unit(unit);   // the text page has read it; closing a closed unit does nothing
}

// Where the desktop starts no program for it, the user is told where to look instead.
void open_for_the_user(std::string_view document)
{
    if (platform::launcher().open_document(document).started)
        return;
    // The message names the address or the file, so the user can open it by hand.
    if (platform::is_address(document))
        tell("No web browser could be started. Please open this address yourself:\r" + std::string(document));
    else
        tell("No program could be started to show the documentation. Please open this file yourself:\r" +
             std::string(document));
}

} // namespace

bool locate_documentation(std::string_view program_folder)
{
    const std::string local = std::string(trimmed(program_folder)) + std::string(local_documentation_name);
    const bool exists = file_exists(local);
    // The path is padded to the fixed field length, and help() trims it again before opening. With
    // no local file, the web page is stored and false is returned.
    program_settings().doc_path = padded(exists ? std::string_view(local) : web_documentation, name_length);
    return exists;
}

void show_documentation_item(const platform::DialogRecord& main, bool local_documentation)
{
    // Without the local file, the item keeps whatever text it had.
    if (local_documentation)
        platform::set_menu_item_text(main, CMD_DOCUMENTATION, local_documentation_item);
}

void show_start_choice(const platform::DialogRecord& main, bool start_empty)
{
    platform::set_menu_item_checked(main, CMD_STARTUP_EMPTY, start_empty);
    platform::set_menu_item_checked(main, CMD_STARTUP_PREVIOUS, !start_empty);
}

void help(const platform::DialogRecord& main, int control, const ShowOpenFile& show)
{
    const ProgramSettings& settings = program_settings();
    switch (control) {
    case CMD_DOCUMENTATION:
        open_for_the_user(trimmed(settings.doc_path));
        break;
    case CMD_WEBSITE:
        open_for_the_user(trimmed(settings.web_address));
        break;
    case CMD_STARTUP_EMPTY:
        choose_start(main, true);
        break;
    case CMD_STARTUP_PREVIOUS:
        choose_start(main, false);
        break;
    case CMD_HELP:
        warn("General help - comes later");
        break;
    case CMD_HOW_TO_USE:
        show_readme(show);
        break;
    default:
        break;
    }
}

} // namespace vantrel::shell
