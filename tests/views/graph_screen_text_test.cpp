// The graph on screen at the screen's own resolution: the plot area's picture is made in device
// pixels, and each text on it is one rendering, pixel for pixel what Qt draws for that text once
// at that place in that font. The cases run once more on screens of 120 and 144 dpi and under
// scale factors of 1.25 and 1.5 (tests/CMakeLists.txt), where a picture stretched from the
// canvas's size to the screen's pixels showed every text doubled.

#include "graph_fixture.h"

#include "common/fixed_text.h"
#include "platform/qpainter_surface.h"
#include "support/test_files.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace vantrel::testing {
namespace {

using platform::FontSpec;
using platform::Rect;

struct DrawnText {
    int x = 0, y = 0;
    std::string text;
    FontSpec font;
};

// A surface that hands every operation to another and keeps the texts, where and in which font
// they went.
class TextKeepingSurface final : public platform::Surface {
public:
    explicit TextKeepingSurface(platform::Surface& inner) : inner_(inner) {}

    int dots_per_inch_y() const override { return inner_.dots_per_inch_y(); }
    void select_font(const FontSpec& font) override
    {
        font_ = font;
        inner_.select_font(font);
    }
    void set_pen(const platform::Pen& pen) override { inner_.set_pen(pen); }
    void polyline(std::span<const platform::Point> points) override { inner_.polyline(points); }
    void rectangle(const Rect& rect) override { inner_.rectangle(rect); }
    void fill_rect(const Rect& rect, platform::Colour colour) override { inner_.fill_rect(rect, colour); }
    void set_clip(const Rect& rect) override { inner_.set_clip(rect); }
    void text_out(int x, int y, std::string_view text) override
    {
        texts_.push_back(DrawnText{x, y, std::string(text), font_});
        inner_.text_out(x, y, text);
    }
    platform::TextExtent text_extent(std::string_view text) override { return inner_.text_extent(text); }

    const std::vector<DrawnText>& texts() const { return texts_; }

private:
    platform::Surface& inner_;
    FontSpec font_;
    std::vector<DrawnText> texts_;
};

// A white picture in the canvas's device pixels, at its pixel ratio and resolution.
QImage blank_picture(const QWidget& canvas)
{
    const double ratio = canvas.devicePixelRatioF();
    QImage image(canvas.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const int dots_per_metre = static_cast<int>(std::lround(canvas.logicalDpiY() / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(Qt::white);
    return image;
}

// The text drawn once by Qt, in black, its top-left corner at (x, y), turned counter-clockwise
// by the font's escapement.
void draw_once(QImage& image, const DrawnText& t)
{
    QPainter painter(&image);
    painter.setFont(platform::surface_font(t.font));
    painter.setPen(Qt::black);
    painter.translate(t.x, t.y);
    painter.rotate(-t.font.escapement / 10.0);
    painter.drawText(QPoint(0, QFontMetrics(painter.font(), &image).ascent()), QString::fromStdString(t.text));
}

// The text's box in device pixels: its extent in the canvas's units from its top-left corner,
// upright or turned upwards, widened to whole pixels.
QRect device_box(const QImage& image, const DrawnText& t)
{
    const QFontMetrics metrics(platform::surface_font(t.font), &image);
    const int width = metrics.horizontalAdvance(QString::fromStdString(t.text));
    const QRectF box = t.font.escapement == 900 ? QRectF(t.x, t.y - width, metrics.height(), width)
                                                 : QRectF(t.x, t.y, width, metrics.height());
    const double ratio = image.devicePixelRatio();
    const QRect pixels(QPoint(static_cast<int>(std::floor(box.left() * ratio)), static_cast<int>(std::floor(box.top() * ratio))),
                       QPoint(static_cast<int>(std::ceil(box.right() * ratio)), static_cast<int>(std::ceil(box.bottom() * ratio))));
    return pixels.intersected(image.rect());
}

int differing_pixels(const QImage& shown, const QImage& reference, const QRect& box)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += shown.pixel(x, y) != reference.pixel(x, y);
    return count;
}

int dark_pixels(const QImage& image, const QRect& box)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

class GraphOnScreen : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // Two spectra of a run's 1024 channels, titled as a run titles them; their peaks stand
        // left, away from the legend's heading.
        std::vector<std::vector<float>> spectra(2, std::vector<float>(1024, 10.0f));
        spectra[0][99] = 80000.0f;
        spectra[1][149] = 20000.0f;
        store_spectra(spectra);
        loaded_spectra().loaded_titles[0] = padded("00001 Test 03:08:04.06 16-DEC-26", loaded_title_length);
        loaded_spectra().loaded_titles[1] = padded("00002 Test 03:08:04.11 16-DEC-26", loaded_title_length);
        run_files().spectrum_file = padded("example.dat", 260);
        select_first(2);
        set_range(1, 1024);
        canvas = graph::plot_canvas(page(), graph::plot_area_id);
        ASSERT_NE(canvas, nullptr);
        // The legend keeps the column its first drawing gave it as a share of the box's width;
        // from the second drawing on, every drawing is the same.
        graph::redraw_graph_page();
    }

    // The texts of one more drawing, on a picture of the canvas's kind.
    std::vector<DrawnText> texts_of_the_drawing()
    {
        QImage scratch = blank_picture(*canvas);
        QPainter painter(&scratch);
        platform::QPainterSurface surface(painter);
        TextKeepingSurface keeping(surface);
        graph::draw_graph(page(), graph::GraphDevice{keeping, Rect{0, 0, canvas->width(), canvas->height()},
                                                     graph::screen_scale});
        return keeping.texts();
    }

    graph::PlotCanvas* canvas = nullptr;
};

// Where the test runs under a scale factor, the screen has the ratio it names.
TEST_F(GraphOnScreen, TheScreenHasThePixelRatioTheRunNames)
{
    const char* named = std::getenv("VANTREL_TEST_DEVICE_PIXEL_RATIO");
    if (named == nullptr)
        GTEST_SKIP() << "run on the default screen";
    EXPECT_EQ(canvas->devicePixelRatioF(), std::atof(named));
}

TEST_F(GraphOnScreen, ThePictureIsMadeInDevicePixels)
{
    const QImage& picture = canvas->image();
    const double ratio = canvas->devicePixelRatioF();
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_EQ(picture.size(), canvas->size() * ratio);
    // Laid out in the canvas's units, as at 96 dpi.
    EXPECT_EQ(graph::graph_view().draw_area, (Rect{0, 0, canvas->width(), canvas->height()}));
    // What the canvas shows is the picture itself, pixel for pixel.
    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), picture.size());
    EXPECT_EQ(differing_pixels(shown, picture, picture.rect()), 0);
}

TEST_F(GraphOnScreen, EachTextIsDrawnOnce)
{
    graph::redraw_graph_page();
    const std::vector<DrawnText> texts = texts_of_the_drawing();
    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage reference = blank_picture(*canvas);
    ASSERT_EQ(shown.size(), reference.size());
    for (const DrawnText& t : texts)
        draw_once(reference, t);

    const std::string output = (output_folder() / "graph_on_screen").string();
    shown.save(QString::fromStdString(output + "_shown.png"));
    reference.save(QString::fromStdString(output + "_texts_once.png"));

    std::vector<std::string> drawn;
    for (const DrawnText& t : texts) {
        drawn.push_back(t.text);
        const QRect box = device_box(reference, t);
        ASSERT_FALSE(box.isEmpty()) << t.text;
        EXPECT_GT(dark_pixels(reference, box), 0) << t.text;
        EXPECT_EQ(differing_pixels(shown, reference, box), 0)
            << '"' << t.text << "\" at (" << t.x << ", " << t.y << "), pixels " << box.x() << ", " << box.y()
            << ", " << box.width() << " x " << box.height() << ", ratio " << canvas->devicePixelRatioF();
    }
    for (const char* expected : {"Spectra from: example.dat", "Channel no.", "Counts", "Selected spectra",
                                 "00001 Test 03:08:04.06 16-DEC-26", "500", "10"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), expected), drawn.end()) << expected;
}

} // namespace
} // namespace vantrel::testing
