#include "shell/simulation_run.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/clock.h"
#include "common/file_dialog.h"
#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/name_field.h"
#include "common/progress.h"
#include "common/record_layout.h"
#include "common/split_path.h"
#include "common/staged_files.h"
#include "common/status_bar.h"
#include "platform/dialog_records.h"
#include "shell/parameter_page.h"
#include "simulation/current_dataset.h"
#include "simulation/dataset_table.h"
#include "simulation/generate.h"
#include "simulation/generator_state.h"
#include "simulation/load_spectrum_file.h"
#include "simulation/loaded_spectra.h"
#include "simulation/random_numbers.h"
#include "simulation/run_files.h"

namespace vantrel::shell {
namespace {

bool running = false;

class RunningFlag {
public:
    RunningFlag() { running = true; }
    ~RunningFlag() { running = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

namespace control {
inline constexpr int parameter_file_label = 1056;  // DLG_MAIN
inline constexpr int handoff_label = 1413;         // DLG_PARAMPAGE: "Analyse generated spectra with"
inline constexpr int analyse_quillmerane = 1085;
inline constexpr int handoff_or = 1506;
inline constexpr int analyse_sambrevolinde = 1087;
inline constexpr int spectrum_file_line = 1017;    // DLG_GRAPHPAGE
} // namespace control

constexpr std::int32_t last_spectrum_number = 99999;
constexpr std::int32_t seed_for_zero = 10000;
constexpr int seed_warm_up_draws = 10;

std::string number_text(std::int32_t value)
{
    std::string text(12, ' ');
    write_text(text, "(I0)", {value});
    return std::string(trimmed(text));
}

// Drive, folder and name of the path, each without trailing blanks, and the extension; split
// as given or made absolute first. Empty when the split refuses the path (it has said why).
std::string with_extension(std::string_view path, std::string_view extension, bool made_absolute)
{
    PathParts& parts = path_parts();
    if ((made_absolute ? splitpath(path, parts) : split_path_as_given(path, parts)) < 0)
        return {};
    std::string name(trimmed(parts.path_drive));
    name += trimmed(parts.path_dir);
    name += trimmed(parts.path_name);
    name += extension;
    return name;
}

bool parameter_file_named()
{
    const std::string label =
        platform::dialog_records().main.get_text(control::parameter_file_label).value_or(std::string());
    return !label.empty() && label.front() != ' ';
}

// Everything that would make the run fail on the way, before any file is touched.
bool datasets_are_simulatable()
{
    const DatasetTable& table = dataset_table();
    if (table.ndatasets < 1) {
        warn("There is no dataset to simulate");
        return false;
    }
    return datasets_can_be_generated();
}

// The title lines hold five digits: a dataset whose spectra would be numbered past 99999 is
// refused, not written with asterisks.
bool spectrum_numbers_fit()
{
    const DatasetTable& table = dataset_table();
    for (int k = 1; k <= table.ndatasets; ++k) {
        const auto row = static_cast<std::size_t>(k - 1);
        const std::int64_t last = std::int64_t{table.nextnr_t[row]} + table.nspec_t[row] - 1;
        if (table.nspec_t[row] > 0 && last > last_spectrum_number) {
            warn("Dataset " + number_text(k) + " cannot be simulated:\rIts spectra would be numbered up to " +
                 std::to_string(last) + ", beyond " + number_text(last_spectrum_number));
            return false;
        }
    }
    return true;
}

// Asks what to do with an existing spectrum file. Returns whether the run appends, or nothing
// when it is not to start. A name that New file gives is asked about again when it exists and
// is not the file the user confirmed in the dialog (".dat" is forced onto every name).
std::optional<bool> settle_spectrum_file()
{
    RunFiles& files = run_files();
    bool confirmed = false;
    while (!confirmed && file_exists(files.spectrum_file)) {
        files.lqmc_existed = file_exists(with_extension(files.spectrum_file, ".qmc", false));
        files.lsbc_existed = file_exists(with_extension(files.spectrum_file, ".sbc", false));
        switch (ask_append_replace("Spectrum file already exist - Append, Replace, New file or Cancel")) {
        case append_answer::append:
            return true;
        case append_answer::cancel:
            return std::nullopt;
        case append_answer::new_file: {
            std::string chosen = files.spectrum_file;
            save_filew(chosen, "Save simulated spectrum file", "Spectrum file (*.dat)|*.dat||");
            if (is_blank(chosen))
                return std::nullopt;
            const std::string forced = with_extension(chosen, ".dat", false);
            if (forced.empty() || !name_fits_or_warn(forced))
                return std::nullopt;
            assign_fixed(files.spectrum_file, forced);
            confirmed = forced == trimmed(chosen);
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

// Dataset 1's initial random number becomes the start seed of the run. States of 0 or less
// would never leave 0 or run into it, so they start from 10000, as a typed 0 does.
void fix_start_seed()
{
    std::int32_t& seed = dataset_table().ix_t[0];
    if (current_dataset().true_random) {
        const LocalTime now = clock().now();
        std::int32_t ix = 1000 * now.second + now.millisecond;
        if (ix <= 0)
            ix = seed_for_zero;
        for (int i = 0; i < seed_warm_up_draws; ++i)
            uniran(ix);
        seed = ix;
    } else if (seed <= 0) {
        seed = seed_for_zero;
    } else if (seed == uniran_modulus) {
        seed = uniran_modulus - 1;
    }
}

// Opens the spectrum file, the two control files and the report, in that order, each written
// beside its target (or at its end, when appended to) until the run has succeeded. A file that
// cannot be opened is named with the system's reason, and the files opened before it are left
// as they were.
bool open_run_files(bool append, StagedFiles& staged)
{
    RunFiles& files = run_files();
    const auto open = [&staged](int unit, std::string_view name, bool at_end) {
        const int ios = staged.open(unit, name, at_end);
        if (ios == 0)
            return true;
        warn("Unable to open " + std::string(trimmed(name)) + "\r" + ios_reason(ios) + staged.discard());
        return false;
    };

    if (!open(unit::write_files, files.spectrum_file, append))
        return false;
    const std::string quillmerane = with_extension(files.spectrum_file, ".qmc", false);
    const std::string sambrevolinde = with_extension(files.spectrum_file, ".sbc", false);
    if (quillmerane.empty() || sambrevolinde.empty()) {
        staged.discard();
        return false;
    }
    assign_fixed(files.ctrlfile_quillmerane, quillmerane);
    assign_fixed(files.ctrlfile_sambrevolinde, sambrevolinde);
    if (!open(unit::control_quillmerane, quillmerane, append && files.lqmc_existed) ||
        !open(unit::control_sambrevolinde, sambrevolinde, append && files.lsbc_existed))
        return false;
    const std::string report = with_extension(files.spectrum_file, ".out", true);
    if (report.empty()) {
        staged.discard();
        return false;
    }
    assign_fixed(files.report_file, report);
    // A report that is missing is started afresh, as the control files are.
    return open(unit::report, report, append);
}

// Every file of the run takes its place, or none does. Records are buffered, so a full disk may
// show only when a file is closed; then the run has failed as surely as on a failed write.
bool put_run_files_in_place(StagedFiles& staged)
{
    const int ios = staged.commit();
    if (ios == 0)
        return true;
    const std::string failure = run_file_failure_text(staged.failed_unit(), ios);
    warn(failure + staged.discard());
    return false;
}

// After a run that stopped, the files go back to what they were before a file that could not be
// written is named, so that nothing of the run is left while the message is up. A stop for any
// other reason has been reported; then only a file that cannot be put back is worth a word.
void discard_run_files(StagedFiles& staged, const RunFileFailure& failure)
{
    const std::string not_put_back = staged.discard();
    if (failure.unit != 0)
        warn(run_file_failure_text(failure.unit, failure.ios) + not_put_back);
    else if (!not_put_back.empty())
        warn(not_put_back.substr(1));
}

// Whether what a run killed on the spectrum file left is settled, or may be waited for: another
// copy of the program that holds its files says so when they are opened. A set that cannot be
// settled is named once, with what the user can do, and nothing is written: a question about its
// mixed files, or a write over them, could lose what the marker still keeps.
bool killed_run_settled(std::string_view spectrum_file)
{
    const int status = settle_killed_set(spectrum_file);
    if (status == ios_ok || status == ios_error::in_use)
        return true;
    const std::string name(trimmed(spectrum_file));
    warn("A run on " + name + " was killed and its files could not be set right: " + ios_reason(status) +
         "\rNothing was written. Make the folder writable and run again; or check the files, remove " +
         append_marker_name(name) + " and run again.");
    return false;
}

// A run that does not complete leaves the names of the last run's files and the spectrum file
// of the next run as they were, on the page too (a New file answer has been shown there).
void keep_run_files(const RunFiles& before)
{
    run_files() = before;
    platform::dialog_records().param_page.set_text(page_control::spectrum_file, trimmed(before.spectrum_file));
}

void set_progress_message(std::int32_t nspec, int k)
{
    std::string& message = run_files().progress_message;
    if (nspec == 1)
        write_text(message, "(A,I0,A)", {"Simulating a single spectrum in dataset nr ", k});
    else
        write_text(message, "(A,I0,A,I0,A)", {"Simulating ", nspec, " spectra in dataset nr ", k});
}

// Generates every dataset in turn; the random state and the spectrum counter run on through the
// whole run. A run file that cannot be written is left in failure, not reported.
bool generate_all_datasets(RunFileFailure& failure)
{
    DatasetTable& table = dataset_table();
    std::int32_t total = 0;
    for (int k = 1; k <= table.ndatasets; ++k)
        total += table.nspec_t[static_cast<std::size_t>(k - 1)];

    std::int32_t counter = 0;
    for (int k = 1; k <= table.ndatasets; ++k) {
        load_dataset(k);
        table.idataset = k;
        CurrentDataset& d = current_dataset();
        set_progress_message(d.nspec, k);
        // The window opened with the first dataset's message; it follows the run.
        if (counter > 0)
            p_message(run_files().progress_message);
        if (!generate(unit::report, unit::write_files, d.nextnr, counter, total, d.title, &failure))
            return false;
    }
    return true;
}

// The Sambrevolinde program fits resolution functions of spectra without lifetime spreads.
bool without_lifetime_spread(const CurrentDataset& d)
{
    const int nlife = std::clamp(d.nlife, 0, max_lifetimes);
    return std::all_of(d.sigma.begin(), d.sigma.begin() + nlife, [](double sigma) { return sigma == 0.0; });
}

void enable_handoff(bool sambrevolinde)
{
    platform::DialogRecord& page = platform::dialog_records().param_page;
    for (const int id : {control::handoff_label, control::analyse_quillmerane, control::handoff_or})
        page.set_logical(id, true);
    page.set_logical(control::analyse_sambrevolinde, sambrevolinde);
}

} // namespace

bool simulation_running() { return running; }

SimulationOutcome simulate(const SimulationRunSteps& steps)
{
    if (running)
        return SimulationOutcome::not_started;
    DatasetTable& table = dataset_table();
    RunFiles& files = run_files();

    store_dataset(table.idataset);
    if (steps.check_page && !steps.check_page())
        return SimulationOutcome::not_started;
    if (!parameter_file_named()) {
        warn("You must save the simulation parameters");
        if (steps.save_as)
            steps.save_as();
        return SimulationOutcome::not_started;
    }
    if (!datasets_are_simulatable())
        return SimulationOutcome::not_started;
    const RunFiles files_before = files;
    // What a run killed on these files left is settled first, so that the question is asked of
    // the files as they are.
    if (!killed_run_settled(files.spectrum_file))
        return SimulationOutcome::not_started;
    const std::optional<bool> append = settle_spectrum_file();
    if (!append) {
        keep_run_files(files_before);
        return SimulationOutcome::not_started;
    }

    // Seed and refresh come before the files are opened, so that the chained next numbers the
    // refresh gives can be checked while nothing is touched yet. From here the refresh must keep
    // the spectrum file the run has settled (Save as, above, must not).
    const RunningFlag flag;
    fix_start_seed();
    if (steps.show_page)
        steps.show_page();
    if (!spectrum_numbers_fit()) {
        keep_run_files(files_before);
        return SimulationOutcome::not_started;
    }

    StagedFiles staged;
    if (!open_run_files(*append, staged)) {
        keep_run_files(files_before);
        return SimulationOutcome::failed;
    }
    const CurrentDataset kept = current_dataset();
    const std::int32_t kept_index = table.idataset;
    const GeneratorState kept_generator = generator_state();

    RunFileFailure failure;
    bool completed = generate_all_datasets(failure);
    progress(-1, -1);
    if (completed)
        completed = put_run_files_in_place(staged);
    else
        discard_run_files(staged, failure);
    if (!completed) {
        // The page goes on showing the dataset it showed before the run, and the next run starts
        // where this one started.
        current_dataset() = kept;
        table.idataset = kept_index;
        generator_state() = kept_generator;
        keep_run_files(files_before);
        return SimulationOutcome::failed;
    }

    files.last_run_spectrum_file = files.spectrum_file;
    const CurrentDataset& last = current_dataset();
    if (table.autonr_t[0])
        table.nextnr_t[0] = last.nextnr;
    if (steps.show_report)
        steps.show_report(std::string(trimmed(files.report_file)));
    if (steps.set_last_output)
        steps.set_last_output("Save Simulation Report as");
    status((*append ? "Spectra appended to " : "Spectra generated in ") + std::string(trimmed(files.spectrum_file)));
    enable_handoff(without_lifetime_spread(last));

    std::string data_layout(20, ' ');
    load_spectrum_file(unit::read_files, files.last_run_spectrum_file, loaded_spectra().loaded_nchan, data_layout,
                       false);

    if (steps.show_parameter_tab)
        steps.show_parameter_tab();
    if (QWidget* page = platform::dialog_records().param_page.handle())
        page->update();
    if (loaded_spectra().loaded_nchan > 0)
        platform::dialog_records().graph_page.set_text(control::spectrum_file_line,
                                                       trimmed(files.last_run_spectrum_file));
    return SimulationOutcome::completed;
}

} // namespace vantrel::shell
