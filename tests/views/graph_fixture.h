/*
 * A shared test fixture for the graph page. SetUp clears every shared store and view, loads the
 * graph page and spectra selection dialog, and swaps the redraw timer for recorders. It then gives
 * the page's controls their start-up ranges. Tests fill the store with store_spectra or
 * store_peaks first, because select_first reads the stored count and counts. After that they call
 * set_range and draw. TearDown drops the dialog records and clears the shared state again, so
 * nothing carries over to the next test.
 */
#pragma once
// The graph page and the selection dialog loaded as start-up leaves them, a few spectra in the
// store, and the graph timer recorded instead of run.

#include "common/page_setup.h"
#include "platform/dialog_records.h"
#include "platform/recording_surface.h"
#include "resources/dialog_templates.h"
#include "simulation/loaded_spectra.h"
#include "simulation/run_files.h"
#include "support/scripted_messages.h"
#include "views/graph/draw_multispectra.h"
#include "views/graph/graph_hooks.h"
#include "views/graph/graph_output.h"
#include "views/graph/graph_page.h"
#include "views/graph/graph_ranges.h"
#include "views/graph/graph_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::testing {

class GraphFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before loading, so state left by an earlier test or by static setup cannot show
        // through.
        reset_all();
        auto& records = platform::dialog_records();
        ASSERT_TRUE(records.graph_page.load(resources::graph_page_template));
        graph::bind_graph_page_callbacks(records.graph_page, QCursor(Qt::SizeAllCursor));
        ASSERT_TRUE(records.select_spectra.load(resources::select_spectra_template));
        graph::bind_graph_page_callbacks(records.select_spectra, QCursor(Qt::SizeAllCursor));
        records.select_spectra.modeless(nullptr, platform::ShowState::hidden);
        // Arm requests are recorded in armed rather than starting a timer. The redraw_pending hook
        // reports whatever a test puts in pending. Both lambdas capture this, and reset_all calls
        // reset_graph_hooks again in TearDown.
        graph::graph_hooks().arm_redraw = [this](int ms) { armed.push_back(ms); };
        graph::graph_hooks().redraw_pending = [this] { return pending; };

        // The ranges start-up gives the page's controls.
        using platform::Select;
        auto& p = page();
        p.set_integer(1295, 1, Select::range_min);
        p.set_integer(1295, 1000, Select::range_max);
        p.set_integer(1295, 100, Select::big_step);
        p.set_integer(1295, 10, Select::small_step);
        p.set_integer(1295, 1);
        p.set_integer(1296, 0, Select::range_min);
        p.set_integer(1296, 12, Select::range_max);
        p.set_integer(1296, 1);
        p.set_integer(1297, 1, Select::range_min);
        p.set_integer(1297, 12, Select::range_max);
        p.set_integer(1297, 1);
        p.set_integer(1298, 0, Select::range_min);
        p.set_integer(1298, 999, Select::range_max);
        p.set_integer(1298, 0);
        p.set_logical(1184, true);
    }

    void TearDown() override
    {
        platform::reset_dialog_records();
        reset_all();
    }

    static void reset_all()
    {
        graph::reset_graph_view();
        graph::reset_graph_hooks();
        graph::reset_metafile_reference();
        graph::set_graph_printer(nullptr);
        reset_loaded_spectra();
        reset_run_files();
        reset_page_setup();
        reset_font_state();
    }

    static platform::DialogRecord& page() { return platform::dialog_records().graph_page; }
    static platform::DialogRecord& selection() { return platform::dialog_records().select_spectra; }

    // Spectra of equal length into the store, titled "Spectrum k".
    static void store_spectra(const std::vector<std::vector<float>>& spectra)
    {
        LoadedSpectra& store = loaded_spectra();
        // Needs at least one spectrum, and every spectrum must be as long as the first, since each
        // is copied whole into a column sized for nchan.
        const auto nchan = static_cast<std::int32_t>(spectra.front().size());
        // If this fails, only this helper returns; the calling test keeps running and is marked
        // failed.
        ASSERT_TRUE(reallocate_spectra(nchan));
        store.loaded_nchan = nchan;
        store.loaded_nspec = static_cast<std::int32_t>(spectra.size());
        for (std::size_t k = 0; k < spectra.size(); ++k) {
            std::copy(spectra[k].begin(), spectra[k].end(), store.column(static_cast<int>(k + 1)).begin());
            std::string title = "Spectrum " + std::to_string(k + 1);
            // Titles are padded with spaces to the store's fixed width, so tests trim them before
            // searching the drawn text.
            title.resize(loaded_title_length, ' ');
            store.loaded_titles[k] = title;
        }
    }

    // n spectra of nchan channels, spectrum k peaking at channel 10 k with k x 1000 counts.
    static void store_peaks(int n, int nchan)
    {
        std::vector<std::vector<float>> spectra;
        for (int k = 1; k <= n; ++k) {
            std::vector<float> counts(static_cast<std::size_t>(nchan), 10.0f);
            // The peak is clamped to the last channel. With nchan 20, spectrum 1 peaks at index 9
            // (channel 10), while spectra 2 and 3 both peak at index 19.
            counts[static_cast<std::size_t>(std::min(10 * k, nchan) - 1)] = 1000.0f * static_cast<float>(k);
            spectra.push_back(counts);
        }
        store_spectra(spectra);
    }

    // The graph page as the tab switch leaves it for the spectra in the store.
    static void select_first(int n)
    {
        graph::GraphView& gv = graph::graph_view();
        gv.lselected.fill(false);
        for (int k = 1; k <= n; ++k)
            gv.lselected[static_cast<std::size_t>(k - 1)] = true;
        gv.nselected = n;
        gv.nspec_graph = loaded_spectra().loaded_nspec;
        // The maximum is taken over every stored spectrum, not just the selected ones.
        // store_peaks(3, 10) gives 3000 even if only one spectrum is selected.
        float shown = 0.0f;
        for (int k = 1; k <= loaded_spectra().loaded_nspec; ++k)
            for (float c : loaded_spectra().counts(k))
                shown = std::max(shown, c);
        gv.ymax_shown = shown;
    }

    static void set_range(int first, int last)
    {
        // The channel range goes in as control text, which draw_graph reads back from the page.
        page().set_text(1227, std::to_string(first));
        page().set_text(1228, std::to_string(last));
    }

    // One drawing on a recording surface of the given area and scale.
    static platform::RecordingSurface draw(platform::Rect area = {0, 0, 800, 600}, float scale = 50.0f,
                                           int dpi = 96)
    {
        // Resolution reaches the surface's text measures. Area and scale default to 800 by 600 at
        // 50 per cm, which the tests' pixel arithmetic assumes.
        platform::RecordingSurface surface(dpi);
        graph::draw_graph(page(), graph::GraphDevice{surface, area, scale});
        return surface;
    }

    ScriptedMessages messages;
    // Each delay, in milliseconds, that the graph asked the redraw timer to wait.
    std::vector<int> armed;
    bool pending = false;
};

} // namespace vantrel::testing
