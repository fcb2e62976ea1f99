/*
 * Tests the Qt font layer: set_default_font applied through a PainterFontDevice or a
 * WidgetFontDevice, to_qfont on fonts from make_font, and font_lists over installed_font_families.
 * image_at gives a painter a target with a chosen resolution, so a point size can be checked as a
 * pixel size. Each fixture test starts and ends with reset_font_state, because set_default_font
 * leaves the current font in font_state().
 */
#include "common/qt/qt_fonts.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include "common/page_setup.h"

namespace vantrel {
namespace {

QImage image_at(int dpi)
{
    QImage image(100, 100, QImage::Format_RGB32);
    // Qt stores resolution per metre: 96 / 0.0254 = 3779.53, and the + 0.5 rounds it to 3780,
    // which reads back as 96 dpi.
    const int dots_per_meter = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dots_per_meter);
    image.setDotsPerMeterY(dots_per_meter);
    return image;
}

class QtFontsTest : public ::testing::Test {
protected:
    QtFontsTest() { reset_font_state(); }
    ~QtFontsTest() override { reset_font_state(); }
};

TEST_F(QtFontsTest, PainterFontsHaveTheHostsPixelSizeAt96And600Dpi)
{
    struct Case {
        int dpi;
        int pixels;
    };
    // 10 points is 10 * 96 / 72 = 13.33 pixels at 96 dpi and 83.33 at 600, both cut to whole
    // pixels; 16 and 100 are the line heights font_state records for them.
    for (const Case c : {Case{96, 13}, Case{600, 83}}) {
        QImage image = image_at(c.dpi);
        QPainter painter(&image);
        PainterFontDevice device(painter);
        EXPECT_EQ(device.dots_per_inch_y(), c.dpi);
        set_default_font(device, "Courier New", "10");
        EXPECT_EQ(painter.font().pixelSize(), c.pixels) << c.dpi;
        EXPECT_EQ(font_state().hfont_current->line_height, c.dpi == 96 ? 16 : 100);
    }
}

TEST_F(QtFontsTest, StyleAndFaceReachTheQFont)
{
    const QFont bold_italic = to_qfont(make_font("Arial", 10.0f, "X", 0, 96));
    EXPECT_EQ(bold_italic.weight(), QFont::Bold);
    EXPECT_TRUE(bold_italic.italic());
    const QFont italic = to_qfont(make_font("Arial", 10.0f, "I", 0, 96));
    EXPECT_EQ(italic.weight(), QFont::Normal);
    EXPECT_TRUE(italic.italic());
    EXPECT_EQ(italic.family().toStdString(), "Arial");
}

TEST_F(QtFontsTest, HostFaceNamesResolveToMetricCompatibleFaces)
{
    // QFontInfo reports the family actually matched, so this checks what the host face names
    // resolve to rather than the name requested.
    EXPECT_EQ(QFontInfo(to_qfont(make_font("Courier New", 10.0f, "N", 0, 96))).family().toStdString(),
              "Liberation Mono");
    EXPECT_EQ(QFontInfo(to_qfont(make_font("Arial", 10.0f, "N", 0, 96))).family().toStdString(),
              "Liberation Sans");
}

TEST_F(QtFontsTest, WidgetTakesTheFontAtTheScreensResolution)
{
    QWidget widget;
    WidgetFontDevice device(widget);
    set_default_font(device, "Courier New", "12");
    // A widget takes the screen's logical dpi; at 96 dpi, 12 points gives 12 * 96 / 72 = 16
    // pixels, truncated as here.
    const int expected = static_cast<int>(widget.logicalDpiY() * 12.0 / 72.0);
    EXPECT_EQ(widget.font().pixelSize(), expected);
}

TEST(InstalledFontFamilies, ReportListHoldsTheMonospacedFamilies)
{
    const FontLists lists = font_lists(installed_font_families());
    EXPECT_NE(std::find(lists.report.begin(), lists.report.end(), "Liberation Mono"), lists.report.end());
    EXPECT_EQ(std::find(lists.report.begin(), lists.report.end(), "Liberation Sans"), lists.report.end());
    EXPECT_NE(std::find(lists.graphic.begin(), lists.graphic.end(), "Liberation Sans"), lists.graphic.end());
    // Only the graphic list is checked for sorted order.
    EXPECT_TRUE(std::is_sorted(lists.graphic.begin(), lists.graphic.end()));
}

} // namespace
} // namespace vantrel
