#pragma once
// The recent parameter files: the list kept tidy (existing files only, no repeats, the current
// file on top) and shown as the File menu's items "&1." to "&8.".

#include "platform/dialog.h"
#include "shell/command_ids.h"
#include "shell/program_settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::shell {

// Whether the current file is put on top of the list.
enum class Promote { current_file, nothing };

// The tidying of a list on its own: every entry and the current name are cut at a NUL; each entry
// is kept as its absolute name, "." and ".." resolved (one name per file, however it was given);
// blank entries, entries naming no existing file and repeats of an earlier entry leave the list,
// the rest moving up in their order; then, with Promote::current_file, a current name that
// names an existing file, does not begin with a blank and is no "Untitled." file moves to the
// top (from its place in the list, or pushing the last entry out).
void tidy_recent_list(RecentList& list, std::string& current, Promote promote);

// Rewrites the items 30021-30028 of the window's menu: each keeps its number ("&1.") and shows
// the entry after it with no blank between, or its number alone for an empty entry.
void show_recent_list(const platform::DialogRecord& main, const RecentList& list);

// SORT_SIM: tidies the recent parameter files around the current parameter file and shows them.
// After a start file that exists but could not be read, pass Promote::nothing, so that the
// file that failed does not become the first recent entry.
void sort_sim(const platform::DialogRecord& main, Promote promote = Promote::current_file);
// A parameter file that failed to load leaves the recent list (under any name it is listed by),
// so that neither the list nor the next start offers it again; the list is then shown.
void forget_recent_file(const platform::DialogRecord& main, std::string_view file);
// SORT_VTL: the same for the spectrum-list files, into the same menu items.
void sort_vtl(const platform::DialogRecord& main);

// The file to load for the recent item k (1..8): its name when the file exists; nothing for an
// empty entry; for a file that is gone, nothing after the warning "The parameter file <name>
// has been removed" (silent for a file named "Untitled") and the entry's removal from the list.
std::optional<std::string> recent_file_to_load(const platform::DialogRecord& main, int k);

} // namespace vantrel::shell
