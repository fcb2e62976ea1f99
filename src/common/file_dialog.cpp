/*
 * Builds a FileDialogRequest from a title, a bar-separated filter text and the caller's file text,
 * runs it on the one installed host and writes the answer back into the file text. Without a host,
 * or when the host returns an empty or all-blank path, the answer counts as cancelled and the text
 * becomes blanks. The open and save routines differ in the dialog kind, in overwrite confirmation
 * and in how the proposal becomes a folder and a name.
 */
#include "common/file_dialog.h"

#include "common/fixed_text.h"
#include "common/split_path.h"

namespace vantrel {
namespace {

FileDialogHost* installed_host = nullptr;

// The chosen path, or blanks, padded to the file text's former length (never cut).
void take_answer(std::string& file, const std::optional<std::string>& chosen)
{
    const std::size_t length = file.size();
    // An answer longer than the old text is kept whole, so the text may grow.
    file = chosen.value_or(std::string());
    if (file.size() < length)
        file.resize(length, ' ');
}

std::optional<std::string> run(const FileDialogRequest& request)
{
    if (installed_host == nullptr)
        return std::nullopt;
    auto chosen = installed_host->run_file_dialog(request);
    if (chosen && trimmed(*chosen).empty())
        return std::nullopt;
    return chosen;
}

FileDialogRequest base_request(FileDialogKind kind, std::string_view title, std::string_view filter)
{
    FileDialogRequest request;
    request.kind = kind;
    request.title = std::string(trimmed(title));
    request.filters = parse_file_filter(filter);
    return request;
}

// The proposal's folder (drive and directory) and its name with extension.
void propose(FileDialogRequest& request, std::string_view file)
{
    // The proposal is made absolute first, so a relative name starts against the current folder.
    const PathSplit split = split_path_parts(absolute_path(file));
    request.folder = split.drive + split.dir;
    request.name = split.name + split.ext;
}

} // namespace

FileDialogHost* file_dialog_host() { return installed_host; }

void set_file_dialog_host(FileDialogHost* host) { installed_host = host; }

std::vector<FileFilter> parse_file_filter(std::string_view filter)
{
    std::vector<FileFilter> filters;
    std::string_view rest = trimmed(filter);
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        const std::string_view description = rest.substr(0, bar);
        // An empty description ends the list, which is how the closing extra "|" stops it. For
        // "A|*.a||", the pair A and *.a is taken, the leftover "|" has an empty description, and
        // the loop stops.
        if (description.empty())
            break;
        if (bar == std::string_view::npos) {
            // A description with no bar after it still becomes a filter, with no patterns.
            filters.push_back(FileFilter{std::string(description), std::string()});
            break;
        }
        rest.remove_prefix(bar + 1);
        const std::size_t end = rest.find('|');
        filters.push_back(FileFilter{std::string(description), std::string(rest.substr(0, end))});
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return filters;
}

void find_filew(std::string& file, std::string_view title, std::string_view filter)
{
    FileDialogRequest request = base_request(FileDialogKind::open, title, filter);
    if (!trimmed(file).empty())
        propose(request, file);
    take_answer(file, run(request));
}

void save_filew(std::string& file, std::string_view title, std::string_view filter)
{
    FileDialogRequest request = base_request(FileDialogKind::save, title, filter);
    request.confirm_overwrite = true;
    // A blank proposal starts in the current folder with no name.
    if (trimmed(file).empty())
        request.folder = absolute_path("") + "/";
    else
        propose(request, file);
    take_answer(file, run(request));
}

void save_filewext(std::string& file, std::string_view title, std::string_view filter,
                   std::string_view default_extension)
{
    FileDialogRequest request = base_request(FileDialogKind::save, title, filter);
    request.confirm_overwrite = true;
    // The text is only trimmed, not split: a path in it stays in the name, and no folder is set.
    request.name = std::string(trimmed(file));
    std::string_view extension = trimmed(default_extension);
    // A leading point is dropped, so ".sim" and "sim" give the same default.
    if (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    request.default_extension = std::string(extension);
    take_answer(file, run(request));
}

} // namespace vantrel
