/*
 * Maps a FontSpec onto a QFont and gives the common font code Qt's installed families. It also
 * provides widget and painter resolutions through the FontDevice interface; select_font on either
 * device converts the spec with to_qfont.
 */
#include "common/qt/qt_fonts.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "common/qt/display_text.h"
#include "platform/dialog.h"

namespace vantrel {

QFont to_qfont(const FontSpec& font)
{
    QFont result(platform::to_qstring(font.face));
    // A height below 1 is raised to 1, so a zero or negative pixel height still gives a usable
    // size.
    result.setPixelSize(std::max(1, font.pixel_height));
    // Any weight at or above bold becomes Bold and anything lighter becomes Normal, so
    // intermediate weights are not kept.
    result.setWeight(font.weight >= font_weight::bold ? QFont::Bold : QFont::Normal);
    result.setItalic(font.italic);
    return result;
}

std::vector<FontFamily> installed_font_families()
{
    std::vector<FontFamily> families;
    for (const QString& family : QFontDatabase::families()) {
        // Private families are left out of the page-setup lists.
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        families.push_back(FontFamily{platform::to_bytes(family), QFontDatabase::isFixedPitch(family),
                                      QFontDatabase::isScalable(family),
                                      QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin)});
    }
    return families;
}

int WidgetFontDevice::dots_per_inch_y() const { return widget_.logicalDpiY(); }

void WidgetFontDevice::select_font(const FontSpec& font) { widget_.setFont(to_qfont(font)); }

int PainterFontDevice::dots_per_inch_y() const
{
    // A painter that is not active on a device falls back to 96 dots per inch.
    return painter_.device() != nullptr ? painter_.device()->logicalDpiY() : 96;
}

void PainterFontDevice::select_font(const FontSpec& font) { painter_.setFont(to_qfont(font)); }

} // namespace vantrel
