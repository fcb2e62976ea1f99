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
    if (open_unit(unit, name, {OpenStatus::old, true}) != 0) {
        close_unit(unit);
        warn("See the " + std::string(readme_file_name) + " file");
        return;
    }
    if (show)
        show(unit);
    close_unit(unit);   // the text page has read it; closing a closed unit does nothing
}

} // namespace

bool locate_documentation(std::string_view program_folder)
{
    const std::string local = std::string(trimmed(program_folder)) + std::string(local_documentation_name);
    const bool exists = file_exists(local);
    program_settings().doc_path = padded(exists ? std::string_view(local) : web_documentation, name_length);
    return exists;
}

void show_documentation_item(const platform::DialogRecord& main, bool local_documentation)
{
    if (local_documentation)
        platform::set_menu_item_text(main, cmd_documentation, local_documentation_item);
}

void show_start_choice(const platform::DialogRecord& main, bool start_empty)
{
    platform::set_menu_item_checked(main, cmd_start_empty, start_empty);
    platform::set_menu_item_checked(main, cmd_start_previous, !start_empty);
}

void help(const platform::DialogRecord& main, int control, const ShowOpenFile& show)
{
    const ProgramSettings& settings = program_settings();
    switch (control) {
    case cmd_documentation:
        // A document or address that the desktop cannot open is not reported.
        platform::launcher().open_document(trimmed(settings.doc_path));
        break;
    case cmd_website:
        platform::launcher().open_document(trimmed(settings.web_address));
        break;
    case cmd_start_empty:
        choose_start(main, true);
        break;
    case cmd_start_previous:
        choose_start(main, false);
        break;
    case cmd_help:
        warn("General help - comes later");
        break;
    case cmd_how_to_use:
        show_readme(show);
        break;
    default:
        break;
    }
}

} // namespace vantrel::shell
