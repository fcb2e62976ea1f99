#pragma once
// Fonts on Qt: a FontSpec as a QFont at its pixel size, the installed families for the
// page-setup lists, and font devices over a widget or a painter.

#include <QFont>

#include <vector>

#include "common/fonts.h"

class QPainter;
class QWidget;

namespace vantrel {

// The face with the pixel height, weight and slant the FontSpec gives. The angle is the drawing's
// business: a painter rotates by -escapement/10 degrees to draw the text counter-clockwise.
QFont to_qfont(const FontSpec& font);

// Every installed family, with what the page-setup lists ask of it.
std::vector<FontFamily> installed_font_families();

// A widget's font: its resolution is the screen's; selecting sets the widget's font.
class WidgetFontDevice final : public FontDevice {
public:
    explicit WidgetFontDevice(QWidget& widget) : widget_(widget) {}
    int dots_per_inch_y() const override;
    void select_font(const FontSpec& font) override;

private:
    QWidget& widget_;
};

// A painter's font on its device (an image, a printer): selecting sets the painter's font.
class PainterFontDevice final : public FontDevice {
public:
    explicit PainterFontDevice(QPainter& painter) : painter_(painter) {}
    int dots_per_inch_y() const override;
    void select_font(const FontSpec& font) override;

private:
    QPainter& painter_;
};

} // namespace vantrel
