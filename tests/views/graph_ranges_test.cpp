// The channel range, zoom sliders, scroll bars, Peak, full range and the log switch of the graph
// page, driven by control id.

#include "graph_fixture.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

namespace vantrel::testing {
namespace {

using platform::Select;

// Drives the graph page's range controls by id, as a user would, and checks what the page then
// shows. SetUp stores two spectra of 1000 channels, selects both and shows channels 1 to 1000, so
// every test starts unzoomed over the whole file. move sets a slider's value, which fires the
// page's handler as a drag would. type_range fills both channel fields and then sends the last one
// a focus-out, which is when a typed range is applied. Each test checks fields 1227 and 1228
// through range(), the scroll bar settings, and the entries collected in armed.
class GraphRanges : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        store_peaks(2, 1000);
        select_first(2);
        set_range(1, 1000);
    }
    // Moves a slider or scroll bar as the user does.
    static void move(int id, int value) { static_cast<QAbstractSlider*>(page().control(id))->setValue(value); }
    // Types a range and leaves the field.
    static void type_range(const std::string& first, const std::string& last)
    {
        page().set_text(1227, first);
        page().set_text(1228, last);
        QFocusEvent leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(page().control(1228), &leave);
    }
    static std::pair<std::string, std::string> range()
    {
        return {page().get_text(1227).value_or("?"), page().get_text(1228).value_or("?")};
    }
    using Range = std::pair<std::string, std::string>;
};

TEST_F(GraphRanges, HorizontalZoomCentresOnThePointerAndStaysInsideTheFile)
{
    struct Case {
        int pointer;
        Range range;
    };
    // Zoom slider value 3 puts 500 of the 1000 channels in view. At pointer 300 the window is
    // centred there: 300 − 250 = 50, up to 549. At pointer 900 it would end at 1149, past the
    // file, so it is moved back to end at 1000, giving 501 to 1000.
    for (const Case& c : {Case{300, {"50", "549"}}, Case{900, {"501", "1000"}}}) {
        set_range(1, 1000);
        page().set_integer(1296, 1);
        graph::graph_view().ichan_pointer = c.pointer;
        armed.clear();
        move(1296, 3);   // factor 2
        EXPECT_EQ(range(), c.range) << c.pointer;
        EXPECT_EQ(page().get_integer(1295).value_or(0), std::stoi(c.range.first));
        // The scroll bar's position follows the first channel shown, its big step is the window's
        // width, and its range ends at the file's last channel.
        EXPECT_EQ(page().get_integer(1295, Select::big_step).value_or(0), 500);
        EXPECT_EQ(page().get_integer(1295, Select::range_max).value_or(0), 1000);
        EXPECT_EQ(armed, (std::vector<int>{100}));
    }
    // Value 0 shows the whole file again, as value 1 does.
    move(1296, 0);
    EXPECT_EQ(range(), (Range{"1", "1000"}));
}

TEST_F(GraphRanges, FullRangeAndPeak)
{
    set_range(100, 300);
    page().set_integer(1296, 5);
    // Full Range (1251) shows the whole file and also resets the zoom slider to 1.
    page().activate(1251);
    EXPECT_EQ(range(), (Range{"1", "1000"}));
    EXPECT_EQ(page().get_integer(1296).value_or(-1), 1);

    // A peak at channel 120 at zoom factor 8 of 1024 channels.
    std::vector<float> counts(1024, 5.0f);
    counts[119] = 900.0f;
    counts[500] = 900.0f;   // a later equal count does not move the peak
    store_spectra({counts});
    select_first(1);
    page().set_integer(1296, 7);
    page().activate(1245);
    // Zoom 7 shows 128 of the 1024 channels, centred on the peak: 120 − 64 = 56, up to 56 + 127 =
    // 183.
    EXPECT_EQ(range(), (Range{"56", "183"}));
    EXPECT_FLOAT_EQ(graph::graph_view().peak_channel, 120.0f);
}

TEST_F(GraphRanges, TypedRangesAreClampedWhenTheFieldIsLeft)
{
    store_peaks(1, 1024);
    struct Case {
        std::string first, last;
        Range range;
    };
    // Each case is typed and then applied on leaving the field. A last channel past the file's
    // 1024 is lowered to 1024, a first channel of 0 is raised to 1, and a last channel not above
    // the first becomes the first plus one. The second case shows first 1024 and last 1025.
    for (const Case& c : {Case{"1", "5000", {"1", "1024"}}, Case{"2000", "3000", {"1024", "1025"}},
                          Case{"2000", "1024", {"2000", "2001"}}, Case{"0", "10", {"1", "10"}}}) {
        armed.clear();
        type_range(c.first, c.last);
        EXPECT_EQ(range(), c.range) << c.first << ".." << c.last;
        EXPECT_EQ(armed, (std::vector<int>{100}));
    }
    // Past the file nothing is plotted: the one spectrum's legend marker is all.
    type_range("2000", "1024");
    const auto s = draw();
    const auto markers = std::count_if(s.operations().begin(), s.operations().end(), [](const auto& op) {
        return op.kind == platform::DrawKind::polyline && op.clip;
    });
    EXPECT_EQ(markers, 1);
}

TEST_F(GraphRanges, EnterInAChannelFieldAppliesItAtOnce)
{
    for (const int id : {1227, 1228}) {
        set_range(1, 1000);
        armed.clear();
        auto* edit = static_cast<QLineEdit*>(page().control(id));
        // Channel 200 is kept as the first. The last channel 5000 comes back as 1000, this file's
        // last channel.
        edit->setText(id == 1227 ? "200" : "5000");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(range(), id == 1227 ? (Range{"200", "1000"}) : (Range{"1", "1000"})) << id;
        EXPECT_EQ(armed, (std::vector<int>{100})) << id;
    }
    EXPECT_EQ(page().get_integer(1295).value_or(0), 1);
}

TEST_F(GraphRanges, HorizontalScrollMovesTheWindowOfTheZoom)
{
    page().set_integer(1296, 3);
    // The recompute event sets up the scroll bars for zoom factor 2 before the range is narrowed
    // to a 500-channel window.
    graph::multispectrum_ranges_for_vantrel_sub(page(), 0, graph::recompute_event);
    set_range(1, 500);
    // Scrolling to 101 keeps the window's width of 500, so the last channel is 101 + 499 = 600.
    move(1295, 101);
    EXPECT_EQ(range(), (Range{"101", "600"}));
    EXPECT_EQ(graph::graph_view().h_scroll_prev, 101);
}

// The thumbs dragged to their far ends, as a user does: the window ends with the file's last
// channel, an unzoomed bar does not move, and the linear axis stops where the data's top shows.
TEST_F(GraphRanges, ScrollBarsStopAtTheirLastPositions)
{
    store_peaks(2, 1024);
    select_first(2);
    set_range(1, 1024);
    const auto drag_to_end = [](int id) {
        static_cast<QAbstractSlider*>(page().control(id))->triggerAction(QAbstractSlider::SliderToMaximum);
    };

    move(1296, 3);   // factor 2: 512 channels in view
    move(1295, 1);
    EXPECT_EQ(range(), (Range{"1", "512"}));
    drag_to_end(1295);
    // The last position is 1024 − 512 + 1 = 513, so the window ends exactly at channel 1024.
    EXPECT_EQ(page().get_integer(1295).value_or(0), 513);
    EXPECT_EQ(range(), (Range{"513", "1024"}));

    page().activate(1251);   // no zoom: the page is the whole file
    EXPECT_EQ(range(), (Range{"1", "1024"}));
    drag_to_end(1295);
    EXPECT_EQ(page().get_integer(1295).value_or(0), 1);
    EXPECT_EQ(range(), (Range{"1", "1024"}));

    // The click turns the log switch off, which the page starts with on, so the vertical checks
    // run on a linear axis.
    static_cast<QAbstractButton*>(page().control(1184))->click();   // linear
    move(1297, 5);                                                     // factor 4
    graph::multispectrum_ranges_for_vantrel_sub(page(), 0, graph::recompute_event);
    drag_to_end(1298);
    // This matches the vertical bar's settings under factor 4 in the next test (range 999, big
    // step 249): 1000 − 249 = 751.
    EXPECT_EQ(graph::graph_view().v_scroll_pos, 751);
    draw();
    const graph::GraphView& gv = graph::graph_view();
    // Under factor 4 a quarter of the axis height is in view above its bottom. That top must reach
    // the largest count but stay within 10% of it.
    const float top_shown = gv.y_axis_bottom + gv.y_axis_top / 4.0f;
    EXPECT_GE(top_shown, gv.ymax_shown) << "the largest count is in view";
    EXPECT_LT(top_shown, 1.1f * gv.ymax_shown) << "and the view does not run on above it";
}

TEST_F(GraphRanges, VerticalScrollOnlyActsWhileZoomed)
{
    armed.clear();
    move(1298, 500);
    // Unzoomed, the vertical bar's move is ignored: the position stays 0 and nothing is armed.
    EXPECT_EQ(graph::graph_view().v_scroll_pos, 0);
    EXPECT_TRUE(armed.empty());

    move(1297, 5);   // factor 4
    graph::multispectrum_ranges_for_vantrel_sub(page(), 0, graph::recompute_event);
    EXPECT_EQ(page().get_integer(1298, Select::big_step).value_or(0), 249);
    EXPECT_EQ(page().get_integer(1298, Select::range_max).value_or(0), 999);
    move(1298, 600);
    EXPECT_EQ(graph::graph_view().v_scroll_pos, 600);
    // One entry comes from the zoom slider's move and one from the scroll. The recompute event
    // between them adds none, as the next test shows.
    EXPECT_EQ(armed, (std::vector<int>{100, 100}));
}

TEST_F(GraphRanges, TheLogSwitchNamesItsScaleAndTheTimerArmsNothing)
{
    static_cast<QAbstractButton*>(page().control(1184))->click();
    // Each click toggles the scale text shown in field 1300 between the two values.
    EXPECT_EQ(page().get_text(1300).value_or(""), "i\rn");
    static_cast<QAbstractButton*>(page().control(1184))->click();
    EXPECT_EQ(page().get_text(1300).value_or(""), "o\rg");
    armed.clear();
    graph::multispectrum_ranges_for_vantrel_sub(page(), 0, graph::recompute_event);
    EXPECT_TRUE(armed.empty());
}

TEST_F(GraphRanges, UnknownControlsAreReported)
{
    graph::multispectrum_ranges_for_vantrel(page(), 1239, platform::DialogEvent::clicked);
    // A click on an unhandled control gives one message. A change event from the channel field,
    // which only handles focus-out and Enter, gives the other.
    graph::multispectrum_ranges_for_vantrel(page(), 1227, platform::DialogEvent::changed);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Not yet programmed", "Problem in Multispectrum_Ranges_for_Vantrel !!!"}));
}

} // namespace
} // namespace vantrel::testing
