/*
 * Runs the commands on the simulation parameter file: new, load, load recent, save as, save one
 * dataset as a file of its own, and exit. Commands that would replace a set with unsaved changes
 * ask first. A save writes the file and then reads it back through the loader. SetSnapshot copies
 * the dataset table, working dataset, run files, label and change state beforehand and restores
 * them when the save fails or is cancelled. Both loads go through open_parameter_file, which
 * leaves one empty dataset when the file cannot be read.
 */
#include "shell/parameter_file_commands.h"

#include "common/fixed_text.h"
#include "common/file_dialog.h"
#include "common/messages.h"
#include "common/record_layout.h"
#include "common/split_path.h"
#include "common/status_bar.h"
#include "platform/dialog_records.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/new_dataset.h"
#include "shell/page_parameter_view.h"
#include "shell/parameter_page.h"
#include "shell/recent_files.h"
#include "shell/settings.h"
#include "simulation/dataset_table.h"
#include "simulation/generate.h"
#include "simulation/load_vantrel.h"
#include "simulation/run_files.h"
#include "simulation/save_parameter_file.h"

#include <string>

namespace vantrel::shell {

using platform::DialogRecord;

namespace {

constexpr std::string_view parameter_file_title = "Simulation parameter file";
constexpr std::string_view save_filter = "Simulation file (*.sim)|*.sim||";
constexpr std::string_view load_filter = "Simulation file (*.sim)|*.sim|All files|*.*||";

DialogRecord& main_dialog()
{
    return platform::dialog_records().main;
}

void show_parameter_file_label(std::string_view name)
{
    main_dialog().set_text(main_control::parameter_file, trimmed(name));
}

std::string label_text()
{
    return main_dialog().get_text(main_control::parameter_file).value_or("");
}

// Drive, folder and name of a split, each without trailing blanks, and the extension given.
std::string with_extension(const PathParts& parts, std::string_view extension)
{
    // Example: parts with an empty drive and folder and the name "run", with ".sim", give
    // "run.sim".
    std::string name(trimmed(parts.path_drive));
    name += trimmed(parts.path_dir);
    name += trimmed(parts.path_name);
    name += extension;
    return name;
}

// Everything a save or a load may change, to put back when it does not succeed.
struct SetSnapshot {
    // Each member starts as a copy of the current state, so constructing a snapshot records the
    // state at that moment.
    DatasetTable table = dataset_table();
    CurrentDataset current = current_dataset();
    RunFiles files = run_files();
    std::string label = label_text();
    ChangeState changes = change_state();

    void restore() const
    {
        dataset_table() = table;
        current_dataset() = current;
        run_files() = files;
        change_state() = changes;
        main_dialog().set_text(main_control::parameter_file, label);
        show_dataset_selector(table.ndatasets, table.idataset);
    }
};

// Writes the set to the file and reads it back; afterwards the file is the set's parameter file.
bool write_and_read_back(const std::string& file)
{
    if (!save_parameter_file(file))
        return false;
    PageParameterView view;
    // The file just written is read back, so afterwards the set is what the loader makes of it.
    if (!load_vantrel(file, view))
        return false;
    // Absolute paths are compared, so a relative name and the full path of the same file count as
    // one file and keep the last run's spectra.
    if (absolute_path(trimmed(run_files().sim_file)) != absolute_path(file))
        forget_last_run_spectra();
    // Cleared only once both the write and the read-back have succeeded.
    change_state().lchanged = false;
    assign_fixed(run_files().sim_file, file);
    sort_sim(main_dialog());
    show_parameter_file_label(file);
    return true;
}

// A save question before the set is replaced: true to go on. Yes runs Save as, and only a set
// that was saved lets the command go on.
bool saved_or_given_up(DialogRecord& dialog, std::string_view question)
{
    // Any answer other than 'Y' or 'N' stops the command.
    switch (ask_ync(question)) {
    case 'Y':
        return save_as(dialog);
    case 'N':
        return true;
    default:
        return false;
    }
}

} // namespace

void new_project(DialogRecord& dialog)
{
    // Asks only when the set has unsaved changes.
    if (change_state().lchanged
        && !saved_or_given_up(dialog, "The present parameter file is not saved - save before creating the new?"))
        return;
    DatasetTable& table = dataset_table();
    table.idataset = 1;
    table.ndatasets = 1;
    show_dataset_selector(1, 1);
    forget_last_run_spectra();
    assign_fixed(run_files().sim_file, "Untitled.sim");
    show_parameter_file_label(run_files().sim_file);
    set_new_dataset_values(current_dataset());
    store_dataset(1);
    // A new set counts as changed, so replacing it or leaving the program asks for a save even
    // when nothing was edited.
    change_state().lchanged = true;
    change_state().page_edited = false;
    disable_handoff_group();
    set_status_text(status_part::data, "No data");
    show_vantrelparameters();
    status("Ready to accept new data");
}

void load_parameter_file(DialogRecord&)
{
    if (change_state().lchanged
        && !ask_ny("The present Simulation parameter file is not saved - continue anyway?"))
        return;
    const std::string label = label_text();
    // The file dialog starts from the current label when it holds a name. A label that is empty or
    // starts with a blank gives an empty start name, padded to run_file_name_length.
    std::string chosen = padded(label.empty() || label.front() == ' ' ? "" : label, run_file_name_length);
    find_filew(chosen, parameter_file_title, load_filter);
    // A blank answer from the dialog means no file was chosen.
    if (chosen.empty() || chosen.front() == ' ')
        return;   // the set and its file stay as they were
    open_parameter_file(chosen);
}

void load_recent_file(DialogRecord&, int k)
{
    if (change_state().lchanged
        && !ask_ny("The present Simulation parameter file is not saved - continue anyway?"))
        return;
    if (const std::optional<std::string> file = recent_file_to_load(main_dialog(), k))
        open_parameter_file(*file);
}

void open_parameter_file(std::string_view file)
{
    RunFiles& files = run_files();
    forget_last_run_spectra();
    assign_fixed(files.sim_file, file);
    show_parameter_file_label(files.sim_file);
    change_state().page_edited = false;
    PageParameterView view;
    // On any outcome other than loaded, the label is blanked and the set becomes one empty
    // dataset, and the file is dropped from the recent list.
    const LoadOutcome outcome = read_parameter_file(files.sim_file, view);
    if (outcome == LoadOutcome::loaded) {
        change_state().lchanged = false;
        sort_sim(main_dialog());
    } else {
        // A file that is no parameter file has been named in its one message already.
        if (outcome == LoadOutcome::failed) {
            std::string message = "Error reading Simulation file: ";
            message += trimmed(files.sim_file);
            warn(message);
        }
        // Not remembered: neither the recent list nor the next start offers it again.
        forget_recent_file(main_dialog(), files.sim_file);
        main_dialog().set_text(main_control::parameter_file, " ");
        set_status_text(status_part::data, "No data");
        keep_one_empty_dataset();
    }
    // Done after success and failure alike.
    disable_handoff_group();
    show_vantrelparameters();
}

bool save_as(DialogRecord&)
{
    // A set the program's own reader or a run would refuse is not written (over a good file).
    if (!check_vantrelparameters() || !datasets_can_be_generated())
        return false;
    RunFiles& files = run_files();
    // A blank file name is replaced by a default base name, which the dialog offers with .sim.
    if (files.sim_file.empty() || files.sim_file.front() == ' ')
        assign_fixed(files.sim_file, "Generated_spectra");
    PathParts parts;
    splitpath(files.sim_file, parts);
    std::string chosen = padded(with_extension(parts, ".sim"), run_file_name_length);
    save_filewext(chosen, parameter_file_title, save_filter, ".sim");
    bool saved = false;
    // A blank answer writes nothing and leaves saved false.
    if (!is_blank(chosen)) {
        split_path_as_given(chosen, parts);
        std::string file(trimmed(chosen));
        // A name typed without an extension gets .sim. A name with an extension is written as
        // typed.
        if (is_blank(parts.path_ext))
            file = with_extension(parts, ".sim");
        const SetSnapshot before;
        saved = write_and_read_back(file);
        if (!saved)
            before.restore();
    }
    // The page is refreshed whether or not the save succeeded.
    show_vantrelparameters();
    return saved;
}

void save_dataset_as_new(DialogRecord&)
{
    if (!check_vantrelparameters())
        return;
    // Taken before the table is cut down to one dataset, so a cancel or a failure gives back the
    // whole set.
    const SetSnapshot before;
    DatasetTable& table = dataset_table();
    PathParts& parts = path_parts();
    split_path_as_given(run_files().sim_file, parts);
    // Example: with "run.sim" as the file and dataset 3 selected, the name offered is "run_3.sim".
    std::string name(trimmed(parts.path_name));
    name += '_';
    std::string number(10, ' ');
    write_text(number, "(I0)", {table.idataset});
    name += trimmed(number);
    assign_fixed(parts.path_name, name);

    // The selected dataset goes into the working copy, is stored as dataset 1 of a one-entry
    // table, and is loaded again as the current dataset.
    load_dataset(table.idataset);
    table.ndatasets = 1;
    store_dataset(1);
    load_dataset(1);
    show_dataset_selector(1, 1);

    std::string chosen = padded(with_extension(parts, ".sim"), run_file_name_length);
    save_filewext(chosen, parameter_file_title, save_filter, ".sim");
    const std::string file(trimmed(chosen));
    if (file.empty() || !write_and_read_back(file)) {
        // Cancelled or failed: the set is the whole set again.
        before.restore();
        show_vantrelparameters();
        return;
    }
    RunFiles& files = run_files();
    PathParts saved_as;
    split_path_as_given(file, saved_as);
    // After a successful save, the spectrum file is named after the saved file with .dat, for
    // example "run_3.dat", and shown on the page.
    assign_fixed(files.spectrum_file, with_extension(saved_as, ".dat"));
    platform::dialog_records().param_page.set_text(page_control::spectrum_file, trimmed(files.spectrum_file));
    show_vantrelparameters();
}

void exit_program(DialogRecord& dialog)
{
    if (change_state().lchanged) {
        std::string question = "Do you want to save the simulation parameters ";
        question += trimmed(run_files().sim_file);
        question += " before leaving?";
        if (!saved_or_given_up(dialog, question))
            return;
    }
    // Receives the change flag as it stands after the question, which is still set when the user
    // answered No.
    vantrel_save(main_dialog(), change_state().lchanged);
    dialog.exit();
}

} // namespace vantrel::shell
