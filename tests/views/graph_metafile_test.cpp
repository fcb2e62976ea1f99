// The graph as an enhanced metafile: the records laid out as the open EMF format defines them,
// the bytes of a fixed graph pinned by a golden file, and Inkscape reading what we write.

#include "graph_fixture.h"

#include "common/fixed_text.h"
#include "support/test_files.h"

#include <QImage>
#include <QProcess>

#include <cstring>
#include <map>

namespace vantrel::testing {
namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

std::int32_t i32_at(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::int32_t>(u32_at(b, at));
}

// The record types we write and the size each has, 0 where it varies.
const std::map<std::uint32_t, std::uint32_t> fixed_sizes{
    {1, 0},   {4, 0},   {14, 20}, {18, 12}, {24, 12}, {37, 12}, {38, 28},
    {39, 24}, {40, 12}, {43, 24}, {75, 64}, {82, 332}, {84, 0}, {87, 0}};

bool is_dark(const QImage& png, int x, int y)
{
    return png.pixelColor(x, y).lightness() < 128;
}

// Where the x-axis title "Channel no." lies in a picture of the graph: below the frame's lower
// edge (the lowest row that is dark over half its width), the last band of dark rows in the
// middle of the picture, where the title is centred.
struct TitleBelowFrame {
    int frame_row = -1;
    int first_row = -1;
    int last_row = -1;
};

TitleBelowFrame title_below_frame(const QImage& png)
{
    TitleBelowFrame t;
    for (int y = 0; y < png.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < png.width(); ++x)
            dark += is_dark(png, x, y);
        if (2 * dark > png.width())
            t.frame_row = y;
    }
    if (t.frame_row < 0)
        return t;
    const int from = 2 * png.width() / 5;
    const int to = 3 * png.width() / 5;
    bool previous_dark = false;
    for (int y = t.frame_row + 2; y < png.height(); ++y) {
        bool dark = false;
        for (int x = from; x < to && !dark; ++x)
            dark = is_dark(png, x, y);
        if (dark && !previous_dark)
            t.first_row = y;
        if (dark)
            t.last_row = y;
        previous_dark = dark;
    }
    return t;
}

class GraphMetafile : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // A screen of 1280 x 1024 pixels at 96 dpi, 338 x 270 mm: 0.264 and 0.2637 mm per pixel, so a
        // frame from whole hundredths of a millimetre per pixel would fall short of the picture.
        graph::set_metafile_reference({338, 270, 1280, 1024, 96});
        run_files().spectrum_file = padded("/data/run.dat", 260);
        store_spectra({{5.0f, 120.0f, 3000.0f, 800.0f, 40.0f, 2.0f}, {1.0f, 60.0f, 900.0f, 2500.0f, 300.0f, 9.0f}});
        select_first(2);
        set_range(1, 6);
    }

    std::vector<std::uint8_t> fixed_bytes()
    {
        graph::set_metafile_text_measure(&platform::RecordingSurface::measure);
        return graph::graph_metafile_bytes(page());
    }
};

TEST_F(GraphMetafile, RecordsFollowTheOpenFormat)
{
    const std::vector<std::uint8_t> b = fixed_bytes();
    ASSERT_GT(b.size(), 628u);
    // Header: type, size with the 260-character description, bounds, frame in 0.01 mm.
    EXPECT_EQ(u32_at(b, 0), 1u);
    EXPECT_EQ(u32_at(b, 4), 108u + 520u);
    EXPECT_EQ(i32_at(b, 24), 0);
    EXPECT_EQ(i32_at(b, 32), 27569);   // 1044 x 100 x 338 mm / 1280 pixels = 27568.1, rounded up
    EXPECT_EQ(i32_at(b, 36), 20250);   // 768 x 100 x 270 mm / 1024 pixels
    EXPECT_EQ(u32_at(b, 40), 0x464D4520u);
    EXPECT_EQ(u32_at(b, 44), 0x00010000u);
    EXPECT_EQ(u32_at(b, 48), b.size());
    EXPECT_EQ(u32_at(b, 60), 260u);
    EXPECT_EQ(u32_at(b, 64), 108u);
    EXPECT_EQ(i32_at(b, 72), 1280);
    EXPECT_EQ(i32_at(b, 76), 1024);
    EXPECT_EQ(i32_at(b, 80), 338);
    EXPECT_EQ(i32_at(b, 84), 270);
    EXPECT_EQ(i32_at(b, 100), 338000);
    EXPECT_EQ(i32_at(b, 104), 270000);
    std::string description;
    for (std::size_t i = 0; i < 260; ++i)
        description.push_back(static_cast<char>(b[108 + 2 * i]));
    EXPECT_EQ(description, padded(std::string("Korvane\0run\0\0", 13), 260));
    // The bounds lie inside the logical page of 1024 x 768.
    EXPECT_GE(i32_at(b, 8), 0);
    EXPECT_LE(i32_at(b, 16), 1023);
    EXPECT_LE(i32_at(b, 20), 767);

    std::uint32_t records = 0;
    std::uint32_t handles = 1;
    std::size_t at = 0;
    std::uint32_t type = 0;
    bool clipped = false;
    int lines_after_clip = 0;
    while (at < b.size()) {
        type = u32_at(b, at);
        const std::uint32_t size = u32_at(b, at + 4);
        ASSERT_EQ(size % 4, 0u) << "record at " << at;
        ASSERT_GE(size, 8u);
        ASSERT_LE(at + size, b.size());
        ASSERT_EQ(fixed_sizes.count(type), 1u) << "type " << type;
        if (const std::uint32_t fixed = fixed_sizes.at(type); fixed != 0) {
            EXPECT_EQ(size, fixed) << "type " << type;
        }
        if (type == 84) {   // text: the string at 76, the advances after it, one per character
            const std::uint32_t chars = u32_at(b, at + 44);
            EXPECT_EQ(u32_at(b, at + 48), 76u);
            const std::uint32_t dx = u32_at(b, at + 72);
            EXPECT_EQ(dx, 76u + (2 * chars + 3) / 4 * 4);
            EXPECT_EQ(size, dx + 4 * chars);
        }
        if (type == 87) {
            EXPECT_EQ(size, 28u + 4 * u32_at(b, at + 24));
        }
        if (type == 38 || type == 82)
            handles = std::max(handles, u32_at(b, at + 8) + 1);
        if (type == 75)
            clipped = true;
        if (type == 87 && clipped)
            ++lines_after_clip;
        ++records;
        at += size;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(type, 14u);
    EXPECT_EQ(u32_at(b, 52), records);
    EXPECT_EQ(u32_at(b, 56) & 0xFFFF, handles);
    // Two legend markers and six channels of each spectrum, all after the clip.
    EXPECT_EQ(lines_after_clip, 2 * 7);
}

// The expected file was written by this test with VANTREL_REGENERATE_GOLDEN=1 after the record
// walk above had passed on it and its header had been read field by field against the format;
// regenerate it only that way, and only for a deliberate change of what the graph draws:
//   cd build; export VANTREL_REGENERATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen
//   tests/test_views --gtest_filter=GraphMetafile.FixedGraphMatchesItsGoldenFile
// then run the whole suite of GraphMetafile without the variable. Last regenerated when the
// legend's entries came to be drawn after the spectra, each over a white rectangle of its
// extent.
TEST_F(GraphMetafile, FixedGraphMatchesItsGoldenFile)
{
    const std::vector<std::uint8_t> b = fixed_bytes();
    const std::string actual(b.begin(), b.end());
    const std::filesystem::path golden = std::filesystem::path(VANTREL_TEST_DATA) / "graph" / "two_spectra.emf";
    if (qEnvironmentVariableIsSet("VANTREL_REGENERATE_GOLDEN"))
        write_bytes(golden, actual);
    const std::string expected = read_bytes(golden);
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual == expected) << "the metafile differs from " << golden;
}

TEST_F(GraphMetafile, InkscapeConvertsItToAPicture)
{
    TempFolder folder;
    const std::vector<std::uint8_t> b = graph::graph_metafile_bytes(page());
    write_bytes(folder.file("graph.emf"), std::string(b.begin(), b.end()));

    QProcess inkscape;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(folder.path().string()));
    inkscape.setProcessEnvironment(environment);
    inkscape.start("inkscape", {"--export-type=png", "--export-background=white", "--export-background-opacity=1",
                                QString::fromStdString("--export-filename=" + folder.file("graph.png")),
                                QString::fromStdString(folder.file("graph.emf"))});
    ASSERT_TRUE(inkscape.waitForStarted(20000)) << "inkscape is not installed (scripts/install-deps.sh)";
    ASSERT_TRUE(inkscape.waitForFinished(180000));
    EXPECT_EQ(inkscape.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(inkscape.exitCode(), 0) << inkscape.readAllStandardError().toStdString();

    const QImage png(QString::fromStdString(folder.file("graph.png")));
    ASSERT_FALSE(png.isNull());
    int dark = 0, coloured = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QColor c = png.pixelColor(x, y);
            dark += c.lightness() < 128;
            coloured += c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(dark, 500);       // frame, ticks, labels
    EXPECT_GT(coloured, 10);    // the second spectrum's red markers
    const TitleBelowFrame title = title_below_frame(png);
    ASSERT_GT(title.frame_row, 0) << "the frame's lower edge is in the picture";
    EXPECT_GE(title.first_row - title.frame_row, 12) << "the title lies below the tick labels";
    EXPECT_GE(title.last_row - title.first_row + 1, 7) << "the title is whole, not cut";
    EXPECT_LT(title.last_row, png.height() - 2) << "white lies under the title: the frame holds it";
    std::filesystem::copy_file(folder.file("graph.png"), output_folder() / "graph_metafile.png",
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace
} // namespace vantrel::testing
