/*
 * Maps the program's Surface calls onto a QPainter, converting colours, pen styles and fonts to Qt
 * types. The painter's own pen and font carry state between calls. The surface itself keeps only
 * the font's escapement, which text_out applies as a rotation. The constructor sets a default pen,
 * a transparent background and no antialiasing.
 */
#include "platform/qpainter_surface.h"

#include "platform/dialog.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace vantrel::platform {

namespace {

QColor to_qcolor(Colour c) { return QColor(c.red, c.green, c.blue); }

} // namespace

QFont surface_font(const FontSpec& font)
{
    QFont result(to_qstring(font.face));
    // Heights below 1, including zero and negative ones, become 1.
    result.setPixelSize(std::max(1, font.pixel_height));
    // Only two weights: every weight from font_weight::bold up maps to Bold, and every lighter one
    // to Normal.
    result.setWeight(font.weight >= font_weight::bold ? QFont::Bold : QFont::Normal);
    result.setItalic(font.italic);
    return result;
}

namespace {

Qt::PenStyle to_qt_style(PenStyle style)
{
    switch (style) {
    case PenStyle::dash: return Qt::DashLine;
    case PenStyle::dot: return Qt::DotLine;
    case PenStyle::none: return Qt::NoPen;
    case PenStyle::solid: break;
    }
    return Qt::SolidLine;
}

} // namespace

QPainterSurface::QPainterSurface(QPainter& painter) : painter_(painter)
{
    set_pen(Pen{});
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

int QPainterSurface::dots_per_inch_y() const
{
    // Falls back to 96 when the painter has no device.
    return painter_.device() != nullptr ? painter_.device()->logicalDpiY() : 96;
}

void QPainterSurface::select_font(const FontSpec& font)
{
    painter_.setFont(surface_font(font));
    escapement_ = font.escapement;
}

void QPainterSurface::set_pen(const Pen& pen)
{
    // Square ends and mitred joins, as the host's cosmetic pens draw.
    QPen qpen(to_qcolor(pen.colour), std::max(1, pen.width), to_qt_style(pen.style), Qt::SquareCap, Qt::MiterJoin);
    painter_.setPen(qpen);
}

void QPainterSurface::polyline(std::span<const Point> points)
{
    // Fewer than two points draws nothing.
    if (points.size() < 2)
        return;
    QPolygon polygon;
    for (const Point& p : points)
        polygon << QPoint(p.x, p.y);
    painter_.drawPolyline(polygon);
}

void QPainterSurface::rectangle(const Rect& rect)
{
    // The host's rectangle leaves out its right and bottom edge; Qt's outline covers both.
    painter_.setBrush(Qt::white);
    // Right and bottom are taken one less for Qt's outline. The white brush fills the inside and
    // is removed afterwards so later shapes stay unfilled.
    painter_.drawRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
    painter_.setBrush(Qt::NoBrush);
}

void QPainterSurface::fill_rect(const Rect& rect, Colour colour)
{
    painter_.fillRect(QRect(rect.left, rect.top, rect.width(), rect.height()), to_qcolor(colour));
}

void QPainterSurface::set_clip(const Rect& rect)
{
    painter_.setClipRect(QRect(rect.left, rect.top, rect.width(), rect.height()));
}

void QPainterSurface::text_out(int x, int y, std::string_view text)
{
    const QString string = to_qstring(text);
    const QFontMetrics metrics(painter_.font(), painter_.device());
    // The caller's pen is saved outside save/restore and put back at the end. Text is always
    // black, whatever set_pen chose.
    const QPen pen = painter_.pen();
    painter_.setPen(Qt::black);
    painter_.save();
    painter_.translate(x, y);
    if (escapement_ != 0)
        painter_.rotate(-escapement_ / 10.0);
    // y is the top of the text, so the baseline is drawn one ascent below the translated, possibly
    // rotated origin.
    painter_.drawText(QPoint(0, metrics.ascent()), string);
    painter_.restore();
    painter_.setPen(pen);
}

TextExtent QPainterSurface::text_extent(std::string_view text)
{
    const QFontMetrics metrics(painter_.font(), painter_.device());
    return TextExtent{metrics.horizontalAdvance(to_qstring(text)), metrics.height()};
}

} // namespace vantrel::platform
