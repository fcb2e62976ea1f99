#include "shell/vantrel_ini.h"

#include "common/qt/status_bar_widget.h"
#include "common/status_bar.h"
#include "common/fixed_text.h"
#include "platform/dialog_records.h"
#include "shell/change_state.h"
#include "simulation/dataset_table.h"
#include "simulation/run_files.h"

#include <array>
#include <string>

namespace vantrel::shell {

using platform::Select;
using platform::Selector;

namespace {

void set_ranges()
{
    platform::DialogRecords& r = platform::dialog_records();
    r.main.set_integer(1132, 1, Select::range_min);

    platform::DialogRecord& graph = r.graph_page;
    graph.set_integer(1295, 1, Select::range_min);
    graph.set_integer(1295, 1000, Select::range_max);
    graph.set_integer(1295, 100, Select::big_step);
    graph.set_integer(1295, 10, Select::small_step);
    graph.set_integer(1295, 1, Select::position);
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

} // namespace

void vantrel_ini(platform::DialogRecord& main, std::string_view)
{
    main.set_title("Vantrel - Version " + std::string(version) + " - " + std::string(version_date));

    constexpr std::array status_edges{150, 500, -1};
    create_status_bar(main.client(), status_edges, platform::MainWindow::id_statusbar);

    // Nothing loaded, nothing changed.
    assign_fixed(run_files().sim_file, " - no data -");
    dataset_table().ndatasets = 0;
    dataset_table().idataset = 1;
    change_state().lchanged = false;

    // The hand-off buttons wait for a run.
    platform::DialogRecords& r = platform::dialog_records();
    r.param_page.set_logical(1085, false);
    r.param_page.set_logical(1087, false);

    // Tab n shows the page dialog it carries.
    main.set_integer(1074, 3, Select::item_count);
    constexpr std::array<std::pair<int, std::string_view>, 3> tabs{{
        {platform::dialog_id::param_page, "Spectrum simulator"},
        {platform::dialog_id::text_page, "Text output"},
        {platform::dialog_id::graph_page, "Graphics"},
    }};
    for (int n = 1; n <= 3; ++n) {
        main.set_integer(1074, tabs[n - 1].first, Selector::item(n));
        main.set_text(1074, tabs[n - 1].second, Selector::item(n));
    }

    set_ranges();

    // The start tab: a selection of 0 keeps the tab chosen when the window opened.
    main.set_integer(1074, 0, Select::state);
}

} // namespace vantrel::shell
