// Save result and Print: the file on the text page, or the graph while the graph page is shown.

#include "platform/dialog_records.h"
#include "views/graph/draw_multispectra.h"
#include "views/graph/graph_view.h"
#include "shell/output_commands.h"

#include "common/file_dialog.h"
#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/replace_file.h"
#include "shell/tab_state.h"
#include "views/text_printing.h"
#include "views/text_viewer.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace vantrel::shell {

namespace {

int selected_spectra()
{
    return graph::graph_view().nselected;
}

void graph_output(std::string_view mode)
{
    graph::draw_multispectra(platform::dialog_records().graph_page, graph::plot_area_id, mode);
}

// The name is made absolute and normalised lexically, so links are not resolved; for example
// "out/../r.txt" in /home/x becomes "/home/x/r.txt". When the filesystem call fails, the name
// comes back unchanged.
std::string absolute_name(std::string_view file)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(std::string(file)), error);
    return error ? std::string(file) : path.lexically_normal().string();
}

// Two names of one file: links, "." and ".." resolved, and for names that exist the same file.
bool same_file(const std::string& a, const std::string& b)
{
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error))
        return true;
    // When equivalent fails or answers false, as it does for a target that does not exist yet,
    // weakly_canonical still resolves the part that exists. If either name cannot be
    // canonicalised, only identical strings count as one file.
    const auto canonical_a = std::filesystem::weakly_canonical(a, error);
    if (error)
        return a == b;
    const auto canonical_b = std::filesystem::weakly_canonical(b, error);
    if (error)
        return a == b;
    return canonical_a == canonical_b;
}

} // namespace

void save_result(platform::DialogRecord&)
{
    // While the graph page is shown, the graph is the result, and it is drawn in "save" mode only
    // when some spectra are selected.
    if (tab_state().lgraphpage) {
        if (selected_spectra() > 0)
            graph_output("save");
        else
            warn("No graphs to save");
        return;
    }

    views::TextViewer& viewer = views::text_viewer();
    const std::string_view shown = trimmed(viewer.viewer_file);
    if (shown.empty() || !file_exists(shown)) {
        warn("There is no result to save");
        return;
    }
    const std::string source = absolute_name(shown);
    // The shown name is replaced by its absolute form, padded to at least max_name_length, so the
    // dialog is offered the full path and later commands see it.
    viewer.viewer_file = padded(source, std::max(max_name_length, source.size()));

    std::string chosen = viewer.viewer_file;
    save_filew(chosen, "Result file", "Any file |*.*||");
    const std::string target(trimmed(chosen));
    // A blank name from the dialog ends the command without copying.
    if (target.empty())
        return;
    // Copying a file onto itself would change nothing, so the user is told where the result
    // already is.
    if (same_file(target, source)) {
        warn("Already saved as " + source);
        return;
    }
    // A failed copy is reported with the target, then the failure text on a line of its own.
    if (const auto failure = copy_file_replacing(source, target))
        warn("Error saving result as " + target + "\r" + *failure);
}

void print_result(platform::DialogRecord& dialog)
{
    if (tab_state().lgraphpage) {
        if (selected_spectra() > 0)
            graph_output("print");
        else
            warn("No graphs to print");
        return;
    }

    const views::TextViewer& viewer = views::text_viewer();
    const std::string file(trimmed(viewer.viewer_file));
    if (file.empty() || !file_exists(file)) {
        warn("There is nothing to print");
        return;
    }
    // A show command that stopped half-way may still hold the file on the write unit.
    if (unit_is_open(unit::write_files) && same_file(unit_file_name(unit::write_files), absolute_name(file)))
        close_unit(unit::write_files);
    views::printfile(dialog.window(), trimmed(viewer.viewer_label), file, views::print_header_option());
}

} // namespace vantrel::shell
