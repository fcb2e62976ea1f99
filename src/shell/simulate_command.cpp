#include "shell/simulate_command.h"

#include "platform/dialog_records.h"
#include "shell/command_ids.h"
#include "shell/parameter_file_commands.h"
#include "shell/parameter_page.h"
#include "shell/simulation_run.h"

namespace vantrel::shell {

void simulate_command(platform::DialogRecord& dialog)
{
    SimulationRunSteps steps;
    steps.check_page = check_vantrelparameters;
    steps.show_page = [] { show_vantrelparameters(SpectrumFileName::keep); };
    steps.save_as = [&dialog] { save_as(dialog); };
    steps.show_parameter_tab = [] {
        platform::dialog_records().main.set_integer(main_control::tabs, 1, platform::Select::state);
        show_vantrelparameters();
    };
    simulate(steps);
}

} // namespace vantrel::shell
