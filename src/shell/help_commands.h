#pragma once
// The Help menu (documentation, web site), the two start-up choices of the File menu, and the
// main window's hidden "Help" and "How to use Korvane" buttons.

#include "platform/dialog.h"
#include "shell/command_ids.h"

#include <functional>
#include <string_view>

namespace vantrel::shell {

// The main window's hidden buttons "Help" and "How to use Korvane".
inline constexpr int CMD_HELP = 1081;
inline constexpr int CMD_HOW_TO_USE = 1082;

inline constexpr std::string_view readme_file_name = "Readme.txt";
inline constexpr std::string_view readme_caption = "Korvane Help";
inline constexpr std::string_view readme_label = " ";
inline constexpr std::string_view local_documentation_item = "Korvane Documentation";

// Sets the documentation to open: "Korvane.pdf" in the program's folder when that file exists,
// else the documentation page of the web site. True for the local file.
bool locate_documentation(std::string_view program_folder);
// The Help item 30036 reads "Korvane Documentation" while the local file is the documentation.
void show_documentation_item(const platform::DialogRecord& main, bool local_documentation);

// The check marks of the two start-up items: 1335 exactly when the next start begins with an
// empty dataset, 1336 exactly when it begins with the previous file.
void show_start_choice(const platform::DialogRecord& main, bool start_empty);

// Shows the file open on the unit on the text page and closes the unit (the text page's
// SHOW_RESULT with the caption readme_caption, the label readme_label, and the text tab).
using ShowOpenFile = std::function<void(int unit)>;

// HELP: the command with the id, from the main window's menu or buttons. 1335 and 1336 each set
// their own choice and say what the next start will do; 30036 and 30034 open the documentation
// and the web site; 1081 says help comes later; 1082 shows "Readme.txt" from the program's
// folder through show_readme.
void help(const platform::DialogRecord& main, int control, const ShowOpenFile& show_readme = {});

} // namespace vantrel::shell
