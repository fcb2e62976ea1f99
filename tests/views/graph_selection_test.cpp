// The spectrum selection: "Select", "Select All" and the selection dialog, by control id.

#include "graph_fixture.h"

#include "support/recorded_status.h"
#include "support/test_files.h"
#include "views/graph/spectrum_selection.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

namespace vantrel::testing {
namespace {

using platform::Select;

// Exercises choosing which spectra the graph plots. SetUp stores eight spectra of 100 channels,
// spectrum k peaking at k × 1000, and selects the first six. Page button 30003 opens the selection
// dialog and 30004 selects all. In the dialog, list 1324 offers the spectra, button 1 confirms the
// marked ones, 2 cancels and 1003 selects all. The helpers read the dialog's list, mark items by
// spectrum number and read the graph's selection flags back as spectrum numbers.
class GraphSelection : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        store_peaks(8, 100);   // spectrum k peaks at k x 1000
        select_first(6);
    }
    static QListWidget* list() { return static_cast<QListWidget*>(selection().control(1324)); }
    static bool dialog_visible() { return selection().window()->isVisible(); }
    static void mark(std::initializer_list<int> items)
    {
        // Spectrum k is the list's row k − 1.
        for (int k : items)
            list()->item(k - 1)->setSelected(true);
    }
    static std::vector<int> selected()
    {
        std::vector<int> result;
        // All 100 flags are scanned, so a select-all that sets slots beyond the file's spectra
        // shows up in the count.
        for (int k = 1; k <= 100; ++k)
            if (graph::graph_view().lselected[static_cast<std::size_t>(k - 1)])
                result.push_back(k);
        return result;
    }
    RecordedStatus status_bar;
};

TEST_F(GraphSelection, SelectOffersTheSpectraAndOkPlotsTheMarkedOnes)
{
    page().activate(30003);
    ASSERT_TRUE(dialog_visible());
    ASSERT_EQ(list()->count(), 8);
    // Each item is the spectrum's number, padded with blanks and followed by a tab, and then its
    // full title.
    EXPECT_EQ(selection().get_text(1324, platform::Selector::item(5)).value_or(""),
              "5     \t" + loaded_spectra().title(5));
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_EQ(graph::graph_view().nselected, 6);   // unchanged until a choice is confirmed
    selection().window()->grab().save(QString::fromStdString((output_folder() / "select_spectra.png").string()));

    mark({2, 5, 8});
    armed.clear();
    selection().activate(1);
    EXPECT_EQ(selected(), (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(graph::graph_view().nselected, 3);
    EXPECT_EQ(page().get_text(1323).value_or(""), "3");
    // The largest count among the marked spectra is spectrum 8's 8000. Spectrum 5's own maximum
    // sits at index 4.
    EXPECT_FLOAT_EQ(graph::graph_view().ymax_shown, 8000.0f);
    EXPECT_FLOAT_EQ(graph::graph_view().ymax_spectrum[4], 5000.0f);
    EXPECT_FALSE(dialog_visible());
    EXPECT_EQ(armed, (std::vector<int>{100}));
}

// Titles are blank-padded to 100 characters: the list scrolls sideways only for a title that
// is wider than it, not for the blanks.
TEST_F(GraphSelection, TheListScrollsSidewaysOnlyForATitleWiderThanIt)
{
    struct Case {
        const char* title;
        bool scrolls;
    };
    for (const Case c : {Case{"Spectrum 1", false}, Case{"", false},
                         Case{"A title of a spectrum that runs on and on and on, far wider than the list is", true}}) {
        SCOPED_TRACE(c.title);
        std::string title = c.title;
        // Every title, even an empty one, is padded to the full title length, so only the long one
        // needs the horizontal bar.
        title.resize(loaded_title_length, ' ');
        loaded_spectra().loaded_titles[0] = title;
        page().activate(30003);
        ASSERT_TRUE(dialog_visible());
        QApplication::processEvents();
        EXPECT_EQ(list()->horizontalScrollBar()->isVisible(), c.scrolls);
        EXPECT_EQ(selection().get_text(1324, platform::Selector::item(1)).value_or(""), "1     \t" + title)
            << "the item keeps its text";
        // Cancel closes the dialog so that the next case opens it afresh.
        selection().activate(2);
    }
}

TEST_F(GraphSelection, CancelAndAnEmptyChoiceChangeNothingOrDrawNothing)
{
    page().activate(30003);
    mark({1});
    // Cancel discards the marks and keeps the six spectra selected before.
    selection().activate(2);
    EXPECT_FALSE(dialog_visible());
    EXPECT_EQ(graph::graph_view().nselected, 6);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    page().activate(30003);
    EXPECT_TRUE(list()->selectedItems().isEmpty());   // the list is built anew
    armed.clear();
    // Confirming with nothing marked selects none and arms no redraw.
    selection().activate(1);
    EXPECT_EQ(graph::graph_view().nselected, 0);
    EXPECT_TRUE(armed.empty());
}

TEST_F(GraphSelection, AllSelectsEverySpectrumFromThePageOrTheDialog)
{
    for (const bool from_dialog : {false, true}) {
        select_first(1);
        armed.clear();
        if (from_dialog) {
            page().activate(30003);
            selection().activate(1003);
        } else {
            page().activate(30004);
        }
        EXPECT_EQ(graph::graph_view().nselected, 8);
        // nselected counts the file's eight spectra, while all 100 selection flags are set.
        EXPECT_EQ(selected().size(), 100u);
        EXPECT_EQ(page().get_text(1008).value_or(""), "8");
        EXPECT_EQ(page().get_text(1323).value_or(""), "8");
        EXPECT_FLOAT_EQ(graph::graph_view().ymax_shown, 8000.0f);
        EXPECT_FALSE(dialog_visible());
        EXPECT_EQ(armed, (std::vector<int>{100}));
    }
}

TEST_F(GraphSelection, FilesOfNoneOrOneSpectrumAreAnsweredOnTheStatusBar)
{
    graph::graph_view().nspec_graph = 0;
    // With no spectra the dialog is not opened: a message and a status bar hint answer instead.
    page().activate(30003);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"You must simulate a spectrum before showing it"}));
    EXPECT_EQ(status_bar.part(3), "Select spectrum file");

    graph::graph_view().nspec_graph = 1;
    graph::graph_view().nselected = 0;
    // With one spectrum it is selected directly and the dialog stays hidden.
    page().activate(30003);
    EXPECT_EQ(graph::graph_view().nselected, 1);
    EXPECT_EQ(status_bar.part(3), "Only one spectrum in file");
    EXPECT_EQ(page().get_text(1323).value_or(""), "1");
    EXPECT_FALSE(dialog_visible());

    graph::setupvantrelmultispectrum(page(), 1239, platform::DialogEvent::clicked);
    EXPECT_EQ(messages.texts().back(), "Not yet programmed");
}

TEST_F(GraphSelection, NeverOffersMoreThanTheStoreHolds)
{
    loaded_spectra().loaded_nspec = 150;
    graph::graph_view().nspec_graph = 150;
    page().activate(30003);
    // The list offers at most 100 items, however many spectra are counted. Select All still counts
    // all 150.
    EXPECT_EQ(list()->count(), 100);
    page().activate(30004);
    EXPECT_EQ(graph::graph_view().nselected, 150);
}

TEST_F(GraphSelection, EveryCallShowsTheScaleUnderTheLogSwitch)
{
    page().set_logical(1184, false);
    graph::setupvantrelmultispectrum(page(), 147, platform::DialogEvent::dialog_init);
    EXPECT_EQ(page().get_text(1300).value_or(""), "i\rn");
    EXPECT_FALSE(graph::graph_view().log_scale);
}

} // namespace
} // namespace vantrel::testing
