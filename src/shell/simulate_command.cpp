/*
 * Binds the simulation run to this shell. simulate_command fills a SimulationRunSteps with
 * callbacks for the page check, the refresh, Save as, the report, the text page's save name and
 * the tab switch. It then hands them to simulate(), which calls each one at its stage.
 */
#include "shell/simulate_command.h"

#include "platform/dialog_records.h"
#include "shell/command_ids.h"
#include "shell/parameter_file_commands.h"
#include "shell/parameter_page.h"
#include "shell/simulation_run.h"
#include "shell/tab_state.h"
#include "shell/tabs.h"
#include "shell/text_output.h"
#include "views/text_viewer.h"
#include "common/fixed_text.h"

namespace vantrel::shell {

void simulate_command(platform::DialogRecord& dialog)
{
    SimulationRunSteps steps;
    steps.check_page = check_vantrelparameters;
    // The keep mode is used because this refresh runs after the run has settled the spectrum file,
    // and it must leave that name as it is.
    steps.show_page = [] { show_vantrelparameters(SpectrumFileName::keep); };
    // The dialog is captured by reference, and simulate() calls this only before it returns.
    steps.save_as = [&dialog] { save_as(dialog); };
    steps.show_report = [](const std::string& report_file) {
        show_file_on_text_page(report_file, "Simulation report", " ");
    };
    steps.set_last_output = [](std::string_view text) { assign_fixed(views::text_viewer().last_output, text); };
    steps.show_parameter_tab = [] { select_tab(tab_state().itab_param); };
    simulate(steps);
}

} // namespace vantrel::shell
