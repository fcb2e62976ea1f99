// The graph page set up by the tab switch: the spectrum file read back once, the first six
// spectra preselected, the maxima and the whole range, the selection dialog put away.

#include "graph_fixture.h"

#include "common/fixed_text.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

// n spectra of 20 channels as the generator writes them; spectrum k peaks at 100 k.
void write_spectrum_file(const std::string& path, int n)
{
    std::string bytes;
    for (int k = 1; k <= n; ++k) {
        bytes += padded(std::to_string(k) + " Test spectrum", 80) + "\r\n";
        for (int line = 0; line < 2; ++line) {
            for (int j = 0; j < 10; ++j) {
                const int count = line == 0 && j == 4 ? 100 * k : 10 + j;
                std::string field = std::to_string(count);
                bytes += std::string(8 - field.size(), ' ') + field;
            }
            bytes += "\r\n";
        }
        bytes += "\r\n";
    }
    write_bytes(path, bytes);
}

class GraphPageSetUp : public GraphFixture {
protected:
    TempFolder folder;
};

TEST_F(GraphPageSetUp, ReadsTheFileOncePreselectsSixAndShowsTheWholeRange)
{
    const std::string file = folder.file("run.dat");
    write_spectrum_file(file, 40);
    run_files().spectrum_file = padded(file, 260);
    page().set_integer(1296, 7);
    page().set_integer(1297, 4);
    page().set_text(1300, "i\rn");   // as the selection dialog's first call left it

    graph::set_up_graph_page();
    const graph::GraphView& gv = graph::graph_view();
    EXPECT_EQ(loaded_spectra().loaded_nspec, 40);
    EXPECT_EQ(gv.nspec_graph, 40);
    EXPECT_EQ(gv.nselected, 6);
    EXPECT_TRUE(gv.lselected[5]);
    EXPECT_FALSE(gv.lselected[6]);
    EXPECT_FLOAT_EQ(gv.ymax_shown, 4000.0f);   // of all spectra, not only the selected
    EXPECT_EQ(page().get_text(1008).value_or(""), "40");
    EXPECT_EQ(page().get_text(1323).value_or(""), "6");
    EXPECT_EQ(page().get_text(1227).value_or(""), "1");
    EXPECT_EQ(page().get_text(1228).value_or(""), "20");
    EXPECT_EQ(page().get_text(1017).value_or(""), file);
    EXPECT_EQ(page().get_integer(1296).value_or(-1), 1);
    EXPECT_EQ(page().get_integer(1297).value_or(-1), 4);   // the vertical zoom stays
    EXPECT_EQ(armed, (std::vector<int>{100}));
    EXPECT_EQ(page().get_text(1300).value_or(""), "o\rg");

    // A second switch without a new file reads nothing and selects the first six again.
    loaded_spectra().loaded_titles[0] = padded("kept", 100);
    graph::graph_view().lselected.fill(true);
    graph::set_up_graph_page();
    EXPECT_EQ(std::string(trimmed(loaded_spectra().title(1))), "kept");
    EXPECT_EQ(gv.nselected, 6);
    EXPECT_FALSE(gv.lselected[6]);
}

// After a file of spectra, a page with none to show (no file named, a file with no spectra in it,
// a file that is gone) selects none and draws the empty state, not the last graph's frame.
TEST_F(GraphPageSetUp, AFewSpectraAreAllPreselectedAndNoSpectraShowTheEmptyState)
{
    write_bytes(folder.file("empty.dat"), "");
    int run = 0;
    for (const std::string& none : {std::string(), folder.file("empty.dat"), folder.file("gone.dat")}) {
        SCOPED_TRACE(none);
        const std::string file = folder.file("three" + std::to_string(++run) + ".dat");
        write_spectrum_file(file, 3);
        run_files().spectrum_file = padded(file, 260);
        graph::set_up_graph_page();
        EXPECT_EQ(graph::graph_view().nselected, 3);

        run_files().spectrum_file = padded(none, 260);
        graph::set_up_graph_page();
        EXPECT_EQ(graph::graph_view().nspec_graph, 0);
        EXPECT_EQ(graph::graph_view().nselected, 0);
        EXPECT_EQ(page().get_text(1323).value_or(""), "0");
        EXPECT_FLOAT_EQ(graph::graph_view().ymax_spectrum[0], 0.0f);
        const auto s = draw();
        EXPECT_NE(s.find_text("No graphics data available"), nullptr);
        EXPECT_TRUE(s.of_kind(platform::DrawKind::rectangle).empty()) << "no frame";
        messages.clear();
    }
}

TEST_F(GraphPageSetUp, PutsAwayASelectionListOfBefore)
{
    store_peaks(8, 20);
    select_first(6);
    page().activate(30003);
    ASSERT_TRUE(selection().window()->isVisible());
    run_files().spectrum_file = padded(folder.file("other.dat"), 260);
    write_spectrum_file(folder.file("other.dat"), 2);
    graph::set_up_graph_page();
    EXPECT_FALSE(selection().window()->isVisible());
}

} // namespace
} // namespace vantrel::testing
