// The multiplot drawn on a recording surface: frame, channel and count axes, labels, legend,
// markers, clipping, and the measures that depend on the device.

#include "graph_fixture.h"

#include "common/fixed_text.h"
#include "views/graph/graph_axes.h"
#include "support/case_names.h"

#include <algorithm>

namespace vantrel::testing {
namespace {

using platform::DrawKind;
using platform::DrawOperation;
using platform::Point;
using platform::Rect;

// The marker polylines drawn inside the clip in the given colour.
std::vector<DrawOperation> data_markers(const platform::RecordingSurface& s, platform::Colour colour)
{
    std::vector<DrawOperation> result;
    for (const DrawOperation& op : s.operations())
        if (op.kind == DrawKind::polyline && op.clip && op.pen.colour == colour)
            result.push_back(op);
    return result;
}

struct UnitCase {
    float scale;
    int unit;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.scale << " per cm"; }

class LineUnit : public ::testing::TestWithParam<UnitCase> {};

TEST_P(LineUnit, FollowsTheDeviceScaleInSinglePrecision)
{
    EXPECT_EQ(graph::line_unit_for(GetParam().scale), GetParam().unit);
}

// Screen and metafile; printers at 300, 600 and 1200 pixels per inch, whose products fall just
// below 3, 6 and 12.
INSTANTIATE_TEST_SUITE_P(Devices, LineUnit,
                         ::testing::Values(UnitCase{50.0f, 1}, UnitCase{40.96f, 1}, UnitCase{300.0f / 2.54f, 2},
                                           UnitCase{600.0f / 2.54f, 5}, UnitCase{1200.0f / 2.54f, 11}),
                         testing::PrintedCases{});

TEST(GraphSteps, ChannelAxisStepsGrowUntilTenOrFewerShow)
{
    struct Case {
        int width, major, minor;
    };
    for (const Case c : {Case{40, 5, 1}, Case{999, 100, 20}, Case{30, 5, 1}, Case{12, 1, 1}, Case{2500, 250, 50}}) {
        const graph::ChannelSteps steps = graph::channel_steps(c.width);
        EXPECT_EQ(steps.major, c.major) << c.width;
        EXPECT_EQ(steps.minor, c.minor) << c.width;
    }
}

TEST(GraphSteps, CountAxisStepsGrowUntilSixOrFewerShow)
{
    const graph::LinearSteps steps = graph::linear_steps(55000.0f, 1.0f);
    EXPECT_EQ(steps.major, 10000);
    EXPECT_EQ(steps.minor, 2000);
    EXPECT_EQ(graph::linear_steps(10.0f, 1.0f).major, 1);   // fewer than three steps
}

using GraphDrawing = GraphFixture;

TEST_F(GraphDrawing, FrameTitleAndChannelAxis)
{
    run_files().spectrum_file = padded("/data/run.dat", 260);
    store_peaks(2, 40);
    select_first(2);
    set_range(1, 40);
    const auto s = draw();

    // fs = 10, u = 1: L = 6 fs u, R = 800 - 10, B = 600 - 4 fs u, T = 3 fs u.
    const auto rects = s.of_kind(DrawKind::rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, (Rect{60, 30, 791, 561}));
    const DrawOperation* title = s.find_text("Spectra from: /data/run.dat");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y, 10);
    // 39 channels wide: steps of 5, the first label "1" at the left edge, none at the right edge.
    std::vector<std::string> labels;
    for (const DrawOperation& op : s.of_kind(DrawKind::text))
        if (op.y == 562)
            labels.push_back(op.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "5", "10", "15", "20", "25", "30", "35"}));
    // Ticks at both frame edges: 8 units at channel 5 (x 134), 4 at channel 6 (x 153).
    const auto lines = s.of_kind(DrawKind::polyline);
    auto drawn = [&lines](Point from, Point to) {
        return std::any_of(lines.begin(), lines.end(), [&](const DrawOperation& op) {
            return op.points == std::vector<Point>{from, to};
        });
    };
    EXPECT_TRUE(drawn({134, 559}, {134, 551}));
    EXPECT_TRUE(drawn({134, 30}, {134, 38}));
    EXPECT_TRUE(drawn({153, 559}, {153, 555}));
    EXPECT_TRUE(drawn({153, 30}, {153, 34}));
    const DrawOperation* one = s.find_text("1");
    EXPECT_EQ(one->x, 60 - platform::RecordingSurface::measure(one->font, "1").width / 2);
    EXPECT_NE(s.find_text("Channel no."), nullptr);
    const DrawOperation* counts = s.find_text("Counts");
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->font.escapement, 900);
}

TEST_F(GraphDrawing, EverySpectrumGetsItsColourMarkersAndLegendInsideTheClip)
{
    store_peaks(9, 20);
    select_first(9);
    set_range(1, 20);
    const auto s = draw();

    const auto clips = s.of_kind(DrawKind::clip);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].rect, (Rect{60, 30, 790, 560}));
    // Spectrum 2: a square for the legend and one per channel.
    const auto red = data_markers(s, {210, 0, 0});
    ASSERT_EQ(red.size(), 21u);
    EXPECT_EQ(red[0].points.size(), 5u);   // a square: four corners and back
    // Spectra 1 and 9 share black; 9 is an octagon in legend row 9, under the eighth entry and
    // not over the first.
    const auto black = data_markers(s, {0, 0, 0});
    ASSERT_EQ(black.size(), 42u);
    const DrawOperation& legend9 = black[21];
    ASSERT_EQ(legend9.points.size(), 9u);
    const int row1 = 30 + 30 + 20;
    EXPECT_EQ(legend9.points[0], (Point{graph::graph_view().legend_left, row1 + 8 * 20 - 3 * 2}));
    EXPECT_EQ(black[0].points[0].y, row1 - 3 * 2);
    EXPECT_EQ(graph::graph_view().legend_bottom, row1 + 8 * 20 + 4 * 10);
    EXPECT_NE(s.find_text("Selected spectra"), nullptr);
    EXPECT_NE(s.find_text("Spectrum 9"), nullptr);
    EXPECT_FLOAT_EQ(graph::graph_view().peak_channel, 10.0f);
}

TEST_F(GraphDrawing, LogarithmicAxisTopKeepsStillInsideItsBand)
{
    store_peaks(1, 20);
    select_first(1);
    set_range(1, 20);
    graph::GraphView& gv = graph::graph_view();
    struct Step {
        float ymax, top;
    };
    for (const Step step : {Step{1000.0f, 3.3f}, Step{1200.0f, 3.3f}, Step{100000.0f, 5.25f}, Step{100.0f, 2.4f}}) {
        gv.ymax_shown = step.ymax;
        draw();
        EXPECT_FLOAT_EQ(gv.y_axis_top, step.top) << step.ymax;
    }
    gv.y_axis_top = 0.0f;
    gv.ymax_shown = 1000.0f;
    const auto s = draw();
    const auto texts = s.texts();
    // "10" ends 2u before the exponent's column (L - fs u).
    const auto bases = std::count_if(s.operations().begin(), s.operations().end(), [](const DrawOperation& op) {
        return op.kind == DrawKind::text && op.text == "10" &&
               op.x + platform::RecordingSurface::measure(op.font, op.text).width == 60 - 10 - 2;
    });
    EXPECT_EQ(bases, 4);
    for (const char* exponent : {"0", "1", "2", "3"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), exponent), texts.end()) << exponent;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "-1"), texts.end());
    EXPECT_FALSE(page().control(1297)->isVisibleTo(page().window()));
}

TEST_F(GraphDrawing, ZeroCountLiesBelowTheFrameOnTheLogarithmicAxis)
{
    store_spectra({{0.0f, 1000.0f, 1.1f}});
    select_first(1);
    set_range(1, 3);
    const auto s = draw();
    const auto markers = data_markers(s, {0, 0, 0});
    ASSERT_EQ(markers.size(), 4u);
    // A triangle's first point is 3 units above its centre.
    EXPECT_GT(markers[1].points[0].y + 3, 560);   // the count 0, one decade below 1
    EXPECT_EQ(markers[3].points[0].y + 3, 560);   // the count 1.1 on the lower frame edge
}

TEST_F(GraphDrawing, LinearAxisInThousands)
{
    store_spectra({{100.0f, 50000.0f, 200.0f}});
    select_first(1);
    set_range(1, 3);
    page().set_logical(1184, false);
    const auto s = draw();
    std::vector<std::string> labels;
    for (const DrawOperation& op : s.of_kind(DrawKind::text))
        if (const int end = op.x + platform::RecordingSurface::measure(op.font, op.text).width; end == 58 || end == 50)
            labels.push_back(op.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "10", "20", "30", "40", "50"}));
    EXPECT_NE(s.find_text("Counts (thousands)"), nullptr);
    EXPECT_FLOAT_EQ(graph::graph_view().y_axis_top, 55000.0f);
    EXPECT_TRUE(page().control(1297)->isVisibleTo(page().window()));
}

TEST_F(GraphDrawing, LinearTicksScaleWithTheDevice)
{
    store_spectra({{100.0f, 50000.0f, 200.0f}});
    select_first(1);
    set_range(1, 3);
    page().set_logical(1184, false);
    for (const int dpi : {96, 600}) {
        const float scale = dpi == 96 ? 50.0f : 600.0f / 2.54f;
        const int u = graph::line_unit_for(scale);
        const auto s = draw({0, 0, dpi * 8, dpi * 6}, scale, dpi);
        const graph::GraphView& gv = graph::graph_view();
        int zero = 0, major = 0;
        for (const DrawOperation& op : s.of_kind(DrawKind::polyline)) {
            if (op.points.size() != 2 || op.points[0].x != gv.plot_left || op.points[0].y != op.points[1].y)
                continue;
            const int length = op.points[1].x - op.points[0].x;
            zero += length == 30 * u;
            major += length == 10 * u;
        }
        EXPECT_EQ(zero, 1) << dpi;
        EXPECT_EQ(major, 5) << dpi;   // 10 000 to 50 000
    }
}

TEST_F(GraphDrawing, EmptySpectraKeepBothAxesFinite)
{
    store_spectra({{0.0f, 0.0f, 0.0f}});
    select_first(1);
    set_range(1, 3);
    for (const bool logarithmic : {true, false}) {
        page().set_logical(1184, logarithmic);
        graph::graph_view().y_axis_top = 0.0f;
        const auto s = draw();
        EXPECT_GE(graph::graph_view().y_axis_top, 1.0f) << logarithmic;
        for (const DrawOperation& op : data_markers(s, {0, 0, 0}))
            for (const Point& p : op.points)
                EXPECT_LT(std::abs(p.y), 100000) << logarithmic;
    }
}

TEST_F(GraphDrawing, NothingToPlotIsWrittenOnAWhitePage)
{
    struct Case {
        int nspec_graph;
        std::vector<std::string> texts;
    };
    for (const Case& c : {Case{3, {"No analysis selected"}}, Case{0, {"No graphics data available", "Please Analyse (F5)"}}}) {
        graph::graph_view().nselected = 0;
        graph::graph_view().nspec_graph = c.nspec_graph;
        page().set_integer(1296, 4);
        const auto s = draw({0, 0, 400, 300});
        EXPECT_EQ(s.texts(), c.texts);
        const auto fills = s.of_kind(DrawKind::fill);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].rect, (Rect{0, 0, 400, 300}));
        const auto first_text = std::find_if(s.operations().begin(), s.operations().end(),
                                             [](const DrawOperation& op) { return op.kind == DrawKind::text; });
        const auto fill = std::find_if(s.operations().begin(), s.operations().end(),
                                       [](const DrawOperation& op) { return op.kind == DrawKind::fill; });
        EXPECT_LT(fill - s.operations().begin(), first_text - s.operations().begin());
        EXPECT_EQ(page().get_integer(1296).value_or(-1), c.nspec_graph == 0 ? 0 : 4);
        EXPECT_TRUE(s.of_kind(DrawKind::rectangle).empty());
    }
}

TEST_F(GraphDrawing, LegendKeepsItsPlaceInThePlotBoxOnEveryDevice)
{
    store_peaks(2, 20);
    select_first(2);
    set_range(1, 20);
    graph::GraphView& gv = graph::graph_view();
    draw();
    // Placed for the titles: "Spectrum 1" is 10 characters of 6 units, then 20 units of room.
    EXPECT_EQ(gv.legend_left, 790 - 60 - 20);
    // Dragged to the middle of the box, where its titles fit on every device.
    gv.legend_left = (gv.plot_left + gv.plot_right) / 2;
    gv.legend_fraction = static_cast<float>(gv.legend_left - gv.plot_left) / static_cast<float>(gv.plot_right - gv.plot_left);
    draw();
    const float share = static_cast<float>(gv.legend_left - gv.plot_left) / static_cast<float>(gv.plot_right - gv.plot_left);

    // On paper at 600 pixels per inch the column stands at the same share of the box.
    draw({472, 472, 4488, 3484}, 600.0f / 2.54f, 600);
    const float paper_share = static_cast<float>(gv.legend_left - gv.plot_left) /
                              static_cast<float>(gv.plot_right - gv.plot_left);
    EXPECT_NEAR(paper_share, share, 0.001f);
    EXPECT_GT(gv.legend_left, 2000);

    // Titles wider than the box put the column at its left edge, not outside it.
    gv.legend_left = 0;
    loaded_spectra().loaded_titles[0] = std::string(100, 'W');
    draw({0, 0, 300, 200});
    EXPECT_EQ(gv.legend_left, gv.plot_left);
}

// A column dragged to the box's right edge, or placed on a screen whose text is relatively
// narrower than the paper's, moves left until its titles end inside the box; the share the user
// chose is kept for the next device.
TEST_F(GraphDrawing, LegendTitlesEndInsideTheBoxWhereverTheColumnWasLeft)
{
    store_peaks(2, 20);
    select_first(2);
    set_range(1, 20);
    graph::GraphView& gv = graph::graph_view();
    draw();
    const float placed = gv.legend_fraction;   // placed so its titles just fit on the screen
    gv.legend_left = gv.plot_right - 30;
    gv.legend_fraction = static_cast<float>(gv.legend_left - gv.plot_left) / static_cast<float>(gv.plot_right - gv.plot_left);
    const float dragged = gv.legend_fraction;
    for (const float chosen : {placed, dragged}) {
        for (const float scale : {50.0f, 600.0f / 2.54f}) {
            gv.legend_fraction = chosen;
            SCOPED_TRACE(::testing::Message() << "share " << chosen << ", scale " << scale);
            const auto s = scale == 50.0f ? draw() : draw({472, 472, 4488, 3484}, scale, 600);
            for (const std::string title : {"Spectrum 1", "Spectrum 2"}) {
                const DrawOperation* t = s.find_text(title);
                ASSERT_NE(t, nullptr) << title;
                EXPECT_LE(t->x + platform::RecordingSurface::measure(t->font, t->text).width, gv.plot_right)
                    << title;
            }
            EXPECT_FLOAT_EQ(gv.legend_fraction, chosen);
        }
    }
}

// However many spectra are selected, no legend entry lies over another and all stay inside the
// plot box: rows fill the box's height, further columns stand to the left of the first.
TEST_F(GraphDrawing, LegendEntriesNeverOverlap)
{
    for (const int selected : {9, 20, 100}) {
        SCOPED_TRACE(selected);
        store_peaks(100, 10);
        select_first(selected);
        set_range(1, 10);
        graph::graph_view().legend_left = 0;
        const auto s = draw(Rect{0, 0, 800, 300});
        const graph::GraphView& gv = graph::graph_view();
        std::vector<Rect> boxes;
        for (int k = 1; k <= selected; ++k) {
            const DrawOperation* title = s.find_text("Spectrum " + std::to_string(k));
            ASSERT_NE(title, nullptr) << k;
            const platform::TextExtent e = platform::RecordingSurface::measure(title->font, title->text);
            boxes.push_back(Rect{title->x - 2 * 10, title->y, title->x + e.width, title->y + e.height});
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_LE(boxes[i].bottom, gv.plot_bottom) << "entry " << i + 1;
            if (selected <= 20) {   // 100 need more columns than the box is wide; the clip cuts them
                EXPECT_GE(boxes[i].left, gv.plot_left) << "entry " << i + 1;
            }
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const bool apart = boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left ||
                                   boxes[i].bottom <= boxes[j].top || boxes[j].bottom <= boxes[i].top;
                EXPECT_TRUE(apart) << "entries " << i + 1 << " and " << j + 1;
            }
        }
    }
}

TEST_F(GraphDrawing, LoopsStopAtTheSpectraTheStoreHolds)
{
    store_peaks(3, 10);
    select_first(3);
    loaded_spectra().loaded_nspec = 150;   // as the text page's count of blocks may leave it
    graph::graph_view().lselected.fill(true);
    set_range(1, 10);
    const auto s = draw();
    // One legend marker for each of the 100 spectra the store can hold (the cross of every sixth
    // spectrum takes two lines), and ten data markers for each of the three stored: the columns
    // never written hold no counts to draw.
    const auto markers = std::count_if(s.operations().begin(), s.operations().end(), [](const DrawOperation& op) {
        return op.kind == DrawKind::polyline && op.clip;
    });
    EXPECT_EQ(markers, (100 + 16) + 3 * 10);
}

TEST(GraphMarker, ShapesAreDrawnAroundTheCentre)
{
    struct Case {
        int k;
        std::vector<std::vector<Point>> lines;
    };
    const int x = 100, y = 50, d = 2;
    const std::vector<Case> cases{
        {1, {{{x, y - 6}, {x - 4, y + 2}, {x + 4, y + 2}, {x, y - 6}}}},
        {2, {{{x - 4, y - 4}, {x - 4, y + 4}, {x + 4, y + 4}, {x + 4, y - 4}, {x - 4, y - 4}}}},
        {3, {{{x, y - 6}, {x - 4, y - 4}, {x - 6, y}, {x - 4, y + 4}, {x, y + 6}, {x + 4, y + 4}, {x + 6, y}, {x + 4, y - 4}, {x, y - 6}}}},
        {4, {{{x, y - 6}, {x - 6, y}, {x, y + 6}, {x + 6, y}, {x, y - 6}}}},
        {5, {{{x, y + 6}, {x - 4, y - 2}, {x + 4, y - 2}, {x, y + 6}}}},
        {6, {{{x - 5, y - 5}, {x + 6, y + 6}}, {{x + 5, y - 5}, {x - 6, y + 6}}}},
        {12, {{{x - 5, y - 5}, {x + 6, y + 6}}, {{x + 5, y - 5}, {x - 6, y + 6}}}},
        {0, {}},
    };
    for (const Case& c : cases) {
        platform::RecordingSurface s;
        graph::draw_marker(s, c.k, x, y, d);
        std::vector<std::vector<Point>> drawn;
        for (const DrawOperation& op : s.operations())
            drawn.push_back(op.points);
        EXPECT_EQ(drawn, c.lines) << c.k;
    }
}

} // namespace
} // namespace vantrel::testing
