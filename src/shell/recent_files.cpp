/*
 * Keeps the recent parameter-file and spectrum-list lists of the shared program settings tidy and
 * writes them into the main window's recent-file menu items. sort_sim and sort_vtl each pair a
 * list with its current file and pass them through sort_list, which first rebuilds the list in
 * place with tidy_recent_list and then rewrites the menu with show_recent_list. Entries are
 * compared in their list_name form, a padded absolute path, so relative and absolute spellings of
 * one file count as one entry. Both lists write the same menu items, so the menu shows whichever
 * list was sorted last.
 */
#include "shell/recent_files.h"

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/split_path.h"
#include "platform/menu_items.h"
#include "simulation/run_files.h"

#include <algorithm>
#include <vector>

namespace vantrel::shell {
namespace {

// A NUL and everything after it become blanks.
void cut_at_nul(std::string& text)
{
    // The length never changes, so a fixed-width field stays its width; for example "ab\0cd"
    // becomes "ab   ".
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(nul), text.end(), ' ');
}

bool names_existing_file(std::string_view name)
{
    // A blank name counts as no file without file_exists being asked.
    return !is_blank(name) && file_exists(trimmed(name));
}

// One name per file, whichever way it was given (relative from the command line, absolute from
// the Load dialog): the absolute form with "." and ".." resolved, as long as it fits the field.
std::string list_name(std::string_view entry)
{
    // A blank entry stays a blank field of the full name_length.
    if (is_blank(entry))
        return padded("", name_length);
    std::string full = absolute_path(trimmed(entry));
    // An absolute form longer than the field is dropped, and the trimmed name as given is kept
    // instead.
    if (full.size() > name_length)
        full = std::string(trimmed(entry));
    return padded(full, name_length);
}

bool may_head_the_list(std::string_view current)
{
    // A name with a leading blank never heads the list, even if trimming it would name a file.
    return !current.empty() && current.front() != ' ' && !current.starts_with("Untitled.") &&
           names_existing_file(current);
}

void sort_list(const platform::DialogRecord& main, RecentList& list, std::string& current, Promote promote)
{
    // Tidying comes first, so the menu shows the list after blanks, missing files and repeats are
    // gone.
    tidy_recent_list(list, current, promote);
    show_recent_list(main, list);
}

} // namespace

void tidy_recent_list(RecentList& list, std::string& current, Promote promote)
{
    cut_at_nul(current);
    // kept collects fields in list order; only the first of several entries for one file survives.
    std::vector<std::string> kept;
    for (std::string& entry : list) {
        cut_at_nul(entry);
        const std::string field = list_name(entry);
        if (names_existing_file(field) && std::find(kept.begin(), kept.end(), field) == kept.end())
            kept.push_back(field);
    }

    // With Promote::nothing the current name is not placed on top, though an existing entry for it
    // stays where it is.
    if (promote == Promote::current_file && may_head_the_list(current)) {
        // Compared as the fields hold them, all characters and case counting.
        const std::string head = list_name(current);
        const auto place = std::find(kept.begin(), kept.end(), head);
        if (place != kept.end())
            kept.erase(place);
        // Eight kept entries plus a new head make nine, and the fill loop below stops at
        // list.size(), so the ninth one drops out.
        kept.insert(kept.begin(), head);
    }

    const std::string blank = ProgramSettings::blank_name();
    // Slots past the kept entries become blank fields, so the list always holds exactly
    // recent_count entries.
    for (std::size_t k = 0; k < list.size(); ++k)
        list[k] = k < kept.size() ? kept[k] : blank;
}

void show_recent_list(const platform::DialogRecord& main, const RecentList& list)
{
    // Items 1 to recent_count map to consecutive ids from CMD_RECENT_1; an item the menu does not
    // hold is skipped.
    for (int k = 1; k <= recent_count; ++k) {
        const int id = CMD_RECENT_1 + k - 1;
        const std::optional<std::string> present = platform::menu_item_text(main, id);
        if (!present)
            continue;
        // The first three characters of the item's text (its number, such as "&3.") are kept, so a
        // blank entry leaves just "&3.".
        std::string text = present->substr(0, 3);
        text += trimmed(list[static_cast<std::size_t>(k - 1)]);
        platform::set_menu_item_text(main, id, text);
    }
}

void sort_sim(const platform::DialogRecord& main, Promote promote)
{
    sort_list(main, program_settings().recent_sim, run_files().sim_file, promote);
}

void forget_recent_file(const platform::DialogRecord& main, std::string_view file)
{
    if (is_blank(file))
        return;
    // Comparing in list_name form removes every entry that names the file, however it was spelled.
    const std::string forgotten = list_name(file);
    for (std::string& entry : program_settings().recent_sim) {
        if (!is_blank(entry) && list_name(entry) == forgotten)
            entry = ProgramSettings::blank_name();
    }
    // Promote::nothing keeps the failed file, which may still be the current sim_file, from being
    // put back on top.
    sort_sim(main, Promote::nothing);
}

void sort_vtl(const platform::DialogRecord& main)
{
    ProgramSettings& settings = program_settings();
    sort_list(main, settings.recent_vtl, settings.speclist_file, Promote::current_file);
}

std::optional<std::string> recent_file_to_load(const platform::DialogRecord& main, int k)
{
    // A k outside 1..recent_count returns nothing and leaves the list as it is.
    if (k < 1 || k > recent_count)
        return std::nullopt;
    std::string& entry = program_settings().recent_sim[static_cast<std::size_t>(k - 1)];
    if (is_blank(entry))
        return std::nullopt;
    if (file_exists(trimmed(entry)))
        return std::string(trimmed(entry));
    // Only the warning depends on the name; a gone "Untitled" file is still removed from the list.
    if (split_path_parts(entry).name != "Untitled")
        warn("The parameter file " + std::string(trimmed(entry)) + " has been removed");
    entry = ProgramSettings::blank_name();
    // sort_sim closes the gap, promotes the current parameter file and shows the list again.
    sort_sim(main);
    return std::nullopt;
}

} // namespace vantrel::shell
