#pragma once
// The file-open and file-save dialogs. Each routine takes the file text that proposes the start
// and receives the answer: the chosen full path (blank-padded to the text's former length), or
// blanks when the user cancelled or the dialog failed. The filter is written as pairs
// "description|pattern|" closed by one more "|", as in "Simulation file (*.sim)|*.sim||".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct FileFilter {
    std::string description;   // as written, trailing blanks included
    std::string patterns;      // as written, several separated by ";", such as "*.sim" or "*.*"
    bool operator==(const FileFilter&) const = default;
};

enum class FileDialogKind { open, save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::open;
    std::string title;                 // without trailing blanks
    std::vector<FileFilter> filters;   // the first one is selected
    std::string folder;                // the folder to start in; empty: the platform's default
    std::string name;                  // the proposed name; may be a whole path
    std::string default_extension;     // without its point; empty: none
    bool confirm_overwrite = false;    // ask before an existing file is chosen for writing
};

// What shows the dialog: the desktop's, or a test's script. Returns the chosen full path, or
// nothing when the user cancelled or the dialog failed.
class FileDialogHost {
public:
    virtual ~FileDialogHost() = default;
    virtual std::optional<std::string> run_file_dialog(const FileDialogRequest& request) = 0;
};

// The host in use; without one every dialog answers as cancelled.
FileDialogHost* file_dialog_host();
void set_file_dialog_host(FileDialogHost* host);   // not owned; nullptr removes it

// The pairs of a filter text; the list ends at the first empty description.
std::vector<FileFilter> parse_file_filter(std::string_view filter);

// FIND_FILEW: choose a file to open, starting in the proposal's folder with its name; a blank
// proposal starts in the platform's default folder with no name.
void find_filew(std::string& file, std::string_view title, std::string_view filter);
// SAVE_FILEW: choose a file to write, starting in the proposal's folder (a relative name against
// the current folder) with its name; an existing file is confirmed first.
void save_filew(std::string& file, std::string_view title, std::string_view filter);
// SAVE_FILEWEXT: as save_filew, proposing the text unchanged in the platform's default folder;
// a name typed without an extension gets the default extension (given with or without its point).
void save_filewext(std::string& file, std::string_view title, std::string_view filter,
                   std::string_view default_extension);

} // namespace vantrel
