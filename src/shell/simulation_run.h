#pragma once
// Simulate: the whole parameter set turned into spectra. The page is checked, the spectrum file
// settled (Append, Replace, New file or Cancel when it exists), every dataset validated, the
// start seed fixed, the spectrum file, both control files and the report opened, the generator
// run for every dataset under the progress window, the files put in place, the report shown, the
// hand-off to the fitting programs enabled and the new spectra read back for the graph.
//
// The four files are written beside their targets (an appended file at its end) and take their
// places together only when the run has succeeded: a run that fails or stops leaves every one of
// them as it was, and a missing one missing.
//
//   SimulationRunSteps steps;
//   steps.check_page = check_vantrelparameters;
//   ...
//   simulate(steps);
//
// The run holds the thread from start to end; the progress window paints without letting any
// other command in.

#include <functional>
#include <string>
#include <string_view>

namespace vantrel::shell {

// What the run takes from the parameter page, the dispatcher, the text page and the tabs. A step
// left empty is skipped (a missing check passes).
struct SimulationRunSteps {
    // Reads and validates the page into the working dataset and its row; false stops the run
    // before anything is asked or opened.
    std::function<bool()> check_page;
    // Refreshes the parameter page from the dataset table (and chains the next numbers of the
    // Auto # datasets). Called while simulation_running() is true: it must leave the spectrum
    // file's name as the run has named it.
    std::function<void()> show_page;
    // Save as, through the dispatcher; the run does not start whatever its outcome.
    std::function<void()> save_as;
    // Shows the closed report file on the text page with the caption "Simulation report" and
    // selects the text tab at once.
    std::function<void(const std::string& report_file)> show_report;
    // The text page's name of what it shows, for the save command ("Save Simulation Report as").
    std::function<void(std::string_view last_output)> set_last_output;
    // Selects the parameter page's tab and runs the tab switch, which refreshes the page.
    std::function<void()> show_parameter_tab;
};

enum class SimulationOutcome {
    completed,    // every spectrum written, every file closed, the report shown
    not_started,  // stopped before any file was opened; the reason (if any) was shown
    failed,       // a run file could not be opened, written, closed or put in place, or the
                  // generator stopped; the reason was shown once, and every file is as before
};

// CMD_SIMULATE. Refuses (not_started) while a run is already going.
SimulationOutcome simulate(const SimulationRunSteps& steps);

// True while a run holds the thread: from the moment its spectrum file is settled (after the
// check, the question and the file dialog) to the end of simulate().
bool simulation_running();

} // namespace vantrel::shell
