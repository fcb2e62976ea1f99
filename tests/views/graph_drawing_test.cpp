// The multiplot drawn on a recording surface: frame, channel and count axes, labels, legend,
// markers, clipping, and the measures that depend on the device.

#include "graph_fixture.h"

#include "common/fixed_text.h"
#include "platform/qpainter_surface.h"
#include "support/case_names.h"
#include "support/test_files.h"
#include "views/graph/graph_axes.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vantrel::testing {
namespace {

using platform::DrawKind;
using platform::DrawOperation;
using platform::Point;
using platform::Rect;

// The plot area of the graph page as the window shows it at its default size, 820 pixels wide
// at 96 dpi.
constexpr int default_plot_width = 780;
constexpr int default_plot_height = 367;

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

TEST_F(GraphDrawing, TheLargestSpectrumsChannelLabelsAreWrittenWhole)
{
    // The last 88577 channels: labels every 10000 channels, the last ones of seven digits.
    store_peaks(1, 1048576);
    select_first(1);
    set_range(960000, 1048576);
    const auto s = draw();
    std::vector<std::string> labels;
    for (const DrawOperation& op : s.of_kind(DrawKind::text))
        if (op.y == 562)
            labels.push_back(op.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"960000", "970000", "980000", "990000", "1000000", "1010000", "1020000",
                                                 "1030000", "1040000"}));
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
    EXPECT_EQ(red.back().points.size(), 5u);   // a square: four corners and back
    // Spectra 1 and 9 share black; 9 is an octagon in row 1 again, in a second column left of
    // the first by the widest title ("Spectrum 9", 10 characters of 6 units), its indent and
    // 20 units. The legend follows the data of every spectrum.
    const auto black = data_markers(s, {0, 0, 0});
    ASSERT_EQ(black.size(), 42u);
    const DrawOperation& legend9 = black[41];
    ASSERT_EQ(legend9.points.size(), 9u);
    const int row1 = 30 + 30 + 20;
    EXPECT_EQ(legend9.points[0], (Point{graph::graph_view().legend_left - (60 + 10 + 20), row1 - 3 * 2}));
    EXPECT_EQ(black[40].points[0].y, row1 - 3 * 2);
    EXPECT_EQ(graph::graph_view().legend_bottom, row1 + 7 * 20 + 4 * 10);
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
    // A triangle's first point is 3 units above its centre; the legend's marker comes last.
    EXPECT_GT(markers[0].points[0].y + 3, 560);   // the count 0, one decade below 1
    EXPECT_EQ(markers[2].points[0].y + 3, 560);   // the count 1.1 on the lower frame edge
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

// However many spectra are selected, the legend keeps eight rows a column and goes on in further
// columns to the left: no entry lies over another, every entry ends above the channel axis's
// ticks and before the right axis's, and as many columns as the box is wide stand inside it;
// the entries of further columns are left out rather than cut at the box's left edge.
struct LegendCase {
    const char* name;
    int selected;
    platform::Rect area;
    int rows;
    int columns;   // drawn, each wholly inside the box
};

void PrintTo(const LegendCase& c, std::ostream* os) { *os << c.name; }

class LegendOfManySpectra : public GraphFixture, public ::testing::WithParamInterface<LegendCase> {
protected:
    // Titles as a run writes them: the spectrum number, the set's title and the time.
    static void store_run_titles(int n)
    {
        store_peaks(n, 10);
        title_as_a_run(n);
    }

    static void title_as_a_run(int n)
    {
        for (int k = 1; k <= n; ++k) {
            std::string number = std::to_string(k);
            number.insert(0, 5 - number.size(), '0');
            loaded_spectra().loaded_titles[static_cast<std::size_t>(k - 1)] =
                padded(number + " Test 14:03:07.25 21-JUN-21", loaded_title_length);
        }
    }
};

TEST_P(LegendOfManySpectra, KeepsEightRowsAColumnClearOfTheTicks)
{
    const LegendCase& c = GetParam();
    store_run_titles(c.selected);
    select_first(c.selected);
    set_range(1, 10);
    const auto s = draw(c.area);
    const graph::GraphView& gv = graph::graph_view();
    const int u = 1, fsu = 10;
    const int first_row = gv.plot_top + 30 * u + 20 * u;

    std::vector<Rect> boxes;
    std::vector<int> column_lefts;
    for (int k = 1; k <= c.selected; ++k) {
        SCOPED_TRACE(::testing::Message() << "entry " << k);
        const std::string title(trimmed(loaded_spectra().title(k)));
        const DrawOperation* t = s.find_text(title);
        if ((k - 1) / c.rows >= c.columns) {
            EXPECT_EQ(t, nullptr) << "no room left in the box";
            continue;
        }
        ASSERT_NE(t, nullptr);
        const platform::TextExtent e = platform::RecordingSurface::measure(t->font, t->text);
        const int row_y = t->y + (3 * fsu) / 4;
        EXPECT_EQ((row_y - first_row) % (20 * u), 0);
        EXPECT_EQ((row_y - first_row) / (20 * u), (k - 1) % c.rows) << "a column full, then the next";
        const int marker_x = t->x - fsu;
        if ((k - 1) % c.rows == 0)
            column_lefts.push_back(marker_x);
        EXPECT_EQ(marker_x, column_lefts.back()) << "one column for a column's rows";
        EXPECT_GE(marker_x - 3 * 2 * u, gv.plot_left);
        boxes.push_back(Rect{marker_x - 3 * 2 * u, std::min(t->y, row_y - 3 * 2 * u), t->x + e.width,
                             std::max(t->y + e.height, row_y + 3 * 2 * u)});
        EXPECT_LE(boxes.back().bottom, gv.plot_bottom - 8 * u) << "above the channel ticks";
        EXPECT_LE(boxes.back().right, gv.plot_right - 10 * u) << "before the right axis's ticks";
    }
    EXPECT_EQ(static_cast<int>(column_lefts.size()), c.columns);
    EXPECT_TRUE(std::is_sorted(column_lefts.rbegin(), column_lefts.rend())) << "each column left of the one before";
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const bool apart = boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left ||
                               boxes[i].bottom <= boxes[j].top || boxes[j].bottom <= boxes[i].top;
            EXPECT_TRUE(apart) << "entries " << i + 1 << " and " << j + 1;
        }

    // The same drawing in the graphic font on an image, for a person to look at.
    QImage image(c.area.width(), c.area.height(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        platform::QPainterSurface screen(painter);
        graph::draw_graph(page(), graph::GraphDevice{screen, c.area, 50.0f});
    }
    image.save(QString::fromStdString((output_folder() / ("graph_legend_" + std::string(c.name) + ".png")).string()));
}

// Titles of 32 characters put the first column at 790 - 192 - 20 and the next ones 222 units
// further left each, so the box holds three. 9 and 13 spectra fill a second column, 20 a third;
// 100 would need thirteen. A box too low for eight rows (its entries end 142 units down at most)
// takes as many as fit.
INSTANTIATE_TEST_SUITE_P(Selections, LegendOfManySpectra,
                         ::testing::Values(LegendCase{"Nine", 9, {0, 0, 800, 600}, 8, 2},
                                           LegendCase{"Thirteen", 13, {0, 0, 800, 600}, 8, 2},
                                           LegendCase{"Twenty", 20, {0, 0, 800, 600}, 8, 3},
                                           LegendCase{"Hundred", 100, {0, 0, 800, 600}, 8, 3},
                                           LegendCase{"TwentyInALowBox", 20, {0, 0, 800, 200}, 4, 3}),
                         testing::NamedCases{});

// Twenty spectra of a run, their peaks near channel 100 of 1000, in the plot box the window
// has at its default size: the third column stands over the peaks, and each entry, drawn after
// every spectrum over a white rectangle of exactly its extent, stays readable. No mark drawn
// after an entry's background crosses its title.
using LegendOverTheData = LegendOfManySpectra;

TEST_F(LegendOverTheData, EveryEntryIsDrawnOverItsOwnBackgroundAfterTheSpectra)
{
    std::vector<std::vector<float>> spectra;
    for (int k = 1; k <= 20; ++k) {
        std::vector<float> counts(1000);
        for (std::size_t j = 0; j < counts.size(); ++j) {
            const float t = static_cast<float>(j) - 100.0f;
            const float rise = std::exp(-t * t / 18.0f);
            const float decay = t < 0.0f ? rise : std::exp(-t / (20.0f + 4.0f * static_cast<float>(k)));
            counts[j] = 20.0f + 40000.0f * static_cast<float>(k + 5) / 25.0f * decay;
        }
        spectra.push_back(counts);
    }
    store_spectra(spectra);
    title_as_a_run(20);
    select_first(20);
    set_range(1, 1000);
    const Rect default_plot{0, 0, default_plot_width, default_plot_height};
    const auto s = draw(default_plot);
    const auto& ops = s.operations();

    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(::testing::Message() << "entry " << k);
        const std::string title(trimmed(loaded_spectra().title(k)));
        const auto text = std::find_if(ops.begin(), ops.end(), [&](const DrawOperation& op) {
            return op.kind == DrawKind::text && op.text == title;
        });
        ASSERT_NE(text, ops.end());
        const platform::TextExtent e = platform::RecordingSurface::measure(text->font, text->text);
        const Rect box{text->x, text->y, text->x + e.width, text->y + e.height};
        const auto background = std::find_if(std::make_reverse_iterator(text), ops.rend(), [](const DrawOperation& op) {
            return op.kind == DrawKind::fill;
        });
        ASSERT_NE(background, ops.rend());
        // The marker, 6 units around its centre 10 units before the title, and the title.
        const int row_y = text->y + (3 * 10) / 4;
        const int marker_x = text->x - 10;
        EXPECT_EQ(background->rect, (Rect{marker_x - 6, std::min(box.top, row_y - 6), std::max(box.right, marker_x + 7),
                                          std::max(box.bottom, row_y + 7)}))
            << "the entry's extent";
        EXPECT_EQ(background->colour, platform::white);
        int crossing = 0;
        for (auto op = background.base(); op != ops.end(); ++op) {
            if (op->kind != DrawKind::polyline)
                continue;
            const auto [xl, xr] = std::minmax_element(op->points.begin(), op->points.end(),
                                                      [](Point a, Point c) { return a.x < c.x; });
            const auto [yt, yb] = std::minmax_element(op->points.begin(), op->points.end(),
                                                      [](Point a, Point c) { return a.y < c.y; });
            crossing += !(xr->x < box.left || xl->x >= box.right || yb->y < box.top || yt->y >= box.bottom);
        }
        EXPECT_EQ(crossing, 0) << "marks drawn over the title after its background";
    }

    QImage image(default_plot.width(), default_plot.height(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        platform::QPainterSurface screen(painter);
        graph::draw_graph(page(), graph::GraphDevice{screen, default_plot, 50.0f});
    }
    image.save(QString::fromStdString((output_folder() / "graph_legend_twenty_over_the_data.png").string()));
}

// A title is measured as it is drawn, all of its 100 characters, and a graphic font above 10
// points indents it further than the 20 units of room after it: either way it ends before the
// right axis's ticks, which reach 10 units into the box.
TEST_F(GraphDrawing, LongTitlesAndLargeFontsEndBeforeTheRightAxisTicks)
{
    store_peaks(2, 20);
    select_first(2);
    set_range(1, 20);
    const std::string long_title = "00001 " + std::string(84, 'x') + " 21-JUN-21";
    loaded_spectra().loaded_titles[0] = padded(long_title, loaded_title_length);
    for (const char* size : {"10", "12", "16"}) {
        SCOPED_TRACE(::testing::Message() << size << " points");
        page_setup().graph_fontsize = padded(size, 6);
        graph::graph_view().legend_left = 0;
        const auto s = draw({0, 0, 1400, 600});
        const graph::GraphView& gv = graph::graph_view();
        for (const std::string& title : {long_title, std::string("Spectrum 2")}) {
            const DrawOperation* t = s.find_text(title);
            ASSERT_NE(t, nullptr) << title;
            EXPECT_LE(t->x + platform::RecordingSurface::measure(t->font, t->text).width, gv.plot_right - 10) << title;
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
    const auto s = draw({0, 0, 1400, 600});   // wide enough for the legend's thirteen columns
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
