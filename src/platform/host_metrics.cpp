/*
 * Derives the host's text measures from a logical dpi. Every scaled pixel count is rounded to the
 * nearest whole, and fonts get a pixel size from points. Dialog base units are fixed for the
 * classic face and measured for any other, and window frames come from the window manager or from
 * the same scaling.
 */
#include "platform/host_metrics.h"

#include "platform/dialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vantrel::platform {

namespace {

// MulDiv: a * b / c rounded to the nearest integer.
int mul_div(int a, int b, int c)
{
    // lround rounds halves away from zero, so mul_div(8, 96, 72) is 10.67 and gives 11.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

bool classic_dialog_face(std::string_view face)
{
    return face == "MS Sans Serif" || face == "MS Shell Dlg";
}

} // namespace

int system_text_height(int logical_dpi)
{
    return mul_div(16, logical_dpi, 96);
}

QFont host_font(std::string_view face, int points, int logical_dpi)
{
    // A size of zero points or less counts as 8, and the weight is always normal, whatever the
    // face.
    QFont font(classic_dialog_face(face) ? QStringLiteral("Arial") : to_qstring(face));
    font.setPixelSize(std::max(1, mul_div(points > 0 ? points : 8, logical_dpi, 72)));
    font.setWeight(QFont::Normal);
    return font;
}

DialogBaseUnits dialog_base_units(std::string_view face, int points, int logical_dpi)
{
    // At 144 dpi the classic face gives 9 by 19.5, unrounded.
    if (classic_dialog_face(face) && (points <= 0 || points == 8))
        return {6.0 * logical_dpi / 96, 13.0 * logical_dpi / 96};
    const QFontMetrics metrics(host_font(face, points, logical_dpi));
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The advance of both alphabets divided by 26 is twice the average width, halved here with
    // rounding up: an advance of 364 gives 14, then (14 + 1) / 2 = 7.
    return {static_cast<double>(std::max(1, (metrics.horizontalAdvance(letters) / 26 + 1) / 2)),
            static_cast<double>(std::max(1, metrics.height()))};
}

int logical_dpi_of(const QWidget* widget)
{
    if (widget)
        return widget->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

QMargins window_frame(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    if (outer != inner)
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    // A frameless window with no frame known yet gets no margins instead of the expected frame.
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    return expected_window_frame(logical_dpi_of(window));
}

QMargins expected_window_frame(int logical_dpi)
{
    // At 96 dpi this gives 4-pixel borders and a top of 16 + 8 = 24; at 144 dpi, 6 and 36.
    const int border = mul_div(4, logical_dpi, 96);
    return {border, system_text_height(logical_dpi) + mul_div(8, logical_dpi, 96), border, border};
}

} // namespace vantrel::platform
