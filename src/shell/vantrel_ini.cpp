/*
 * Builds the program's start-up state. vantrel_ini fills the settings with the program folder, the
 * settings file's folder and the first command-line argument as the start file. It then sets the
 * title and status bar, puts every record at its start value, names the three tabs, restores the
 * settings, builds the toolbar and the control ranges, and starts either an empty dataset or the
 * start file. It ends on the parameter tab with a relayout. The start values come before
 * restore_settings, so the restored settings replace them.
 */
#include "shell/vantrel_ini.h"

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/page_setup.h"
#include "common/qt/dialog_field_values.h"
#include "common/qt/status_bar_widget.h"
#include "common/split_path.h"
#include "common/status_bar.h"
#include "common/text_case.h"
#include "platform/dialog_records.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/help_commands.h"
#include "shell/keys_and_toolbar.h"
#include "shell/status_parts.h"
#include "shell/new_dataset.h"
#include "shell/page_parameter_view.h"
#include "shell/parameter_page.h"
#include "shell/program_settings.h"
#include "shell/recent_files.h"
#include "shell/relayout.h"
#include "shell/settings.h"
#include "shell/tab_state.h"
#include "shell/tabs.h"
#include "simulation/dataset_table.h"
#include "simulation/load_vantrel.h"
#include "simulation/loaded_spectra.h"
#include "simulation/run_files.h"
#include "views/graph/graph_view.h"
#include "views/text_viewer.h"

#include <QCoreApplication>

#include <array>
#include <string>

namespace vantrel::shell {

using platform::Select;
using platform::Selector;

namespace {

// The trimmed drive and directory of the path joined, without the name or extension; used for the
// settings file's folder.
std::string folder_of(std::string_view path)
{
    PathParts parts;
    splitpath(path, parts);
    std::string folder(trimmed(parts.path_drive));
    folder += trimmed(parts.path_dir);
    return folder;
}

// Ranges, steps and start positions of the numeric controls, plus the page setup fields filled
// from page_setup() as it stands once the settings are restored.
void set_ranges()
{
    platform::DialogRecords& r = platform::dialog_records();
    r.main.set_integer(main_control::dataset_updown, 1, Select::range_min);

    const PageSetup& setup = page_setup();
    r.page_setup.set_text(1036, trimmed(setup.report_fontname));
    r.page_setup.set_text(1037, trimmed(setup.report_fontsize));
    r.page_setup.set_text(1038, trimmed(setup.graph_fontname));
    r.page_setup.set_text(1039, trimmed(setup.graph_fontsize));
    dlgsetreal(r.page_setup, 1030, "(f10.2)", setup.margin_left);
    dlgsetreal(r.page_setup, 1032, "(f10.2)", setup.margin_right);
    dlgsetreal(r.page_setup, 1031, "(f10.2)", setup.margin_top);
    dlgsetreal(r.page_setup, 1033, "(f10.2)", setup.margin_bottom);

    platform::DialogRecord& graph = r.graph_page;
    graph.set_integer(1295, 1, Select::range_min);
    graph.set_integer(1295, 1000, Select::range_max);
    graph.set_integer(1295, 100, Select::big_step);
    graph.set_integer(1295, 10, Select::small_step);
    graph.set_integer(1295, 1, Select::position);
    // Both sliders run up to 12 in steps of 1, with a tick at every step, and start at 1; the
    // first may go down to 0, the second only to 1.
    for (int slider : {1296, 1297}) {
        graph.set_integer(slider, slider == 1296 ? 0 : 1, Select::range_min);
        graph.set_integer(slider, 12, Select::range_max);
        graph.set_integer(slider, 1, Select::small_step);
        graph.set_integer(slider, 1, Select::big_step);
        graph.set_integer(slider, 1, Select::tick_freq);
        graph.set_integer(slider, 1, Select::position);
    }
    graph.set_integer(1298, 0, Select::range_min);
    graph.set_integer(1298, 999, Select::range_max);
    graph.set_integer(1298, 10, Select::small_step);
    graph.set_integer(1298, 0, Select::position);

    constexpr int nlife_max = 8;
    r.lifetimes.set_integer(1087, 1, Select::range_min);
    r.lifetimes.set_integer(1087, nlife_max, Select::range_max);
    r.resolution.set_integer(1154, 1, Select::range_min);
    r.resolution.set_integer(1154, 5, Select::range_max);

    r.text_page.set_logical(1209, false, Select::state);
}

// The records as every start finds them, before the settings are read.
void set_start_values()
{
    // No datasets yet, but the index is already at 1, the slot where the first dataset is stored.
    assign_fixed(run_files().sim_file, " - no data -");
    dataset_table().ndatasets = 0;
    dataset_table().idataset = 1;
    change_state() = ChangeState{};
    reset_page_field_memory();
    reset_loaded_spectra();
    views::reset_text_viewer();
    TabState& tabs = tab_state();
    tabs.lgraphpage = false;
    // Tab numbers follow the order in which vantrel_ini fills the tab control: parameter page 1,
    // text page 2, graph page 3.
    tabs.itab_param = 1;
    tabs.itab_text = 2;
    tabs.itab_graph = 3;
    // The count axis starts logarithmic, and its box says so until the settings say otherwise.
    graph::GraphView& graph = graph::graph_view();
    graph.log_scale = true;
    graph.legend_left = 0;
    graph.legend_bottom = 200;
    platform::dialog_records().graph_page.set_logical(1184, graph.log_scale, Select::state);
    reset_page_setup();
    disable_handoff_group();
}

// A start with nothing loaded: one dataset built from the new-dataset values, counted and stored
// at slot 1 before the parameters are shown, under the name Untitled.sim.
void start_with_empty_dataset(platform::DialogRecord& main)
{
    set_status_text(status_part::data, "No data");
    assign_fixed(run_files().sim_file, "Untitled.sim");
    main.set_text(main_control::parameter_file, trimmed(run_files().sim_file));
    set_new_dataset_values(current_dataset());
    dataset_table().ndatasets = 1;
    dataset_table().idataset = 1;
    store_dataset(1);
    show_vantrelparameters();
}

} // namespace

// The start file, when it names a parameter file; a file that is there but does not load leaves
// the recent list, or the settings' fallback to the first recent file would offer it again at
// every start.
void start_with_file(platform::DialogRecord& main)
{
    ProgramSettings& settings = program_settings();
    const std::string start(trimmed(settings.start_file));
    PathParts parts;
    splitpath(start, parts);
    std::string extension(trimmed(parts.path_ext));
    lowcase(extension);
    // The extension is compared in lower case, so RUN.SIM and run.dkc are loaded and notes.txt is
    // not; an empty start file is never a parameter file.
    const bool parameter_file = !start.empty() && (extension == ".sim" || extension == ".dkc");

    bool loaded = false;
    bool refused = false;   // no parameter file at all: its one message has named it
    if (parameter_file) {
        RunFiles& files = run_files();
        assign_fixed(files.sim_file, start);
        PageParameterView view;
        const LoadOutcome outcome = read_parameter_file(files.sim_file, view);
        refused = outcome == LoadOutcome::not_parameters;
        if (outcome == LoadOutcome::loaded) {
            loaded = true;
            main.set_text(main_control::parameter_file, trimmed(files.sim_file));
            set_status_text(status_part::state,
                            change_state().lchanged ? parameters_changed_text : "Ready for Simulation");
            std::string data = "Parameter file [";
            data += trimmed(parts.path_name);
            data += trimmed(parts.path_ext);
            data += "] loaded";
            set_status_text(status_part::data, data);
            show_vantrelparameters();
        } else {
            if (!refused)
                warn("Unable to load simulation-file: " + std::string(trimmed(files.sim_file)));
            forget_recent_file(main, files.sim_file);
            assign_fixed(files.sim_file, " no simulation parameter file");
            set_status_text(status_part::data, "No data");
            // As after a failed Load: no half-read rows that Save as could write over a good file.
            keep_one_empty_dataset();
            platform::dialog_records().param_page.set_text(page_control::spectrum_file, " - no file specified -");
        }
    } else {
        set_status_text(status_part::data, "No simulation parameters available");
        main.set_text(main_control::parameter_file, " -  no data");
    }
    // This runs for any start file that did not load, whatever its extension, and overwrites the
    // field and status set above. With notes.txt the status first says no parameters are
    // available, then No data, and the field says no parameter file is specified. An empty start
    // file keeps the first texts.
    if (!loaded && !start.empty()) {
        if (!refused)
            warn("Error loading parameter file " + start);
        set_status_text(status_part::data, "No data");
        main.set_text(main_control::parameter_file, " - no parameter file specified -");
    }
}

void vantrel_ini(platform::DialogRecord& main, std::string_view settings_file)
{
    reset_program_settings();
    ProgramSettings& settings = program_settings();
    // The program folder ends in a slash.
    const std::string program_folder = (QCoreApplication::applicationDirPath() + "/").toStdString();
    assign_fixed(settings.program_dir, program_folder);
    show_documentation_item(main, locate_documentation(program_folder));
    assign_fixed(settings.ini_dir, folder_of(settings_file));
    const QStringList arguments = QCoreApplication::arguments();
    // The start file is the first argument after the program's own name, or empty when there is
    // none.
    assign_fixed(settings.start_file, arguments.size() > 1 ? arguments.at(1).toStdString() : std::string());

    main.set_title("Vantrel - Version " + std::string(trimmed(settings.version)) + " - "
                   + std::string(trimmed(settings.version_date)));

    // The status bar stays along the bottom of the window, outside what scrolls.
    main.hold_bar(create_status_bar(main.frame() ? main.frame() : main.client(), status_part_edges,
                                    platform::MainWindow::id_statusbar),
                  platform::BarEdge::bottom);

    // This comes before the settings are read, so what they restore replaces these start values,
    // such as the logarithmic count axis.
    set_start_values();

    // Tab n shows the page dialog it carries.
    main.set_integer(main_control::tabs, 3, Select::item_count);
    constexpr std::array<std::pair<int, std::string_view>, 3> tabs{{
        {platform::dialog_id::param_page, "Spectrum simulator"},
        {platform::dialog_id::text_page, "Text output"},
        {platform::dialog_id::graph_page, "Graphics"},
    }};
    // Item n takes entry n-1 of the array, so the item order matches the tab numbers 1 to 3 that
    // set_start_values gave the pages.
    for (int n = 1; n <= 3; ++n) {
        main.set_integer(main_control::tabs, tabs[n - 1].first, Selector::item(n));
        main.set_text(main_control::tabs, tabs[n - 1].second, Selector::item(n));
    }

    const bool read = restore_settings(main, platform::dialog_records().graph_page, settings_file);
    // sort_sim runs here only when a settings file was read for a start that loads a file; it runs
    // again unconditionally after the parameter tab is selected.
    if (read && !settings.lstart_empty)
        sort_sim(main);
    // The menu's check marks say what the next start does, with or without a settings file.
    show_start_choice(main, settings.lstart_empty);

    buildvantreltoolbar();
    set_ranges();

    if (settings.lstart_empty)
        start_with_empty_dataset(main);
    else
        start_with_file(main);

    // Whichever branch ran, the spectrum file takes the start file name, which is empty when no
    // argument was given.
    assign_fixed(run_files().spectrum_file, trimmed(settings.start_file));
    // The program always opens on the parameter page, shown from the set just read.
    select_tab(tab_state().itab_param);
    sort_sim(main);
    // The relayout comes last, once the tabs, the data and the selected page are in place.
    resize_vantrel();
}

} // namespace vantrel::shell
