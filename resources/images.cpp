/*
 * Supplies the program's pictures from the Qt resource system. Each getter first makes sure the
 * compiled-in resource set is registered, then builds the icon, pixmap or cursor from its resource
 * path. An id with no picture gives an empty pixmap.
 */
#include "resources/images.h"

#include <QString>

// The pictures are compiled into this static library; the program must ask for them once.
static void init_pictures()
{
    // The static's initialiser runs only once, so the resources are registered a single time
    // however many getters call in. Q_INIT_RESOURCE stays outside the namespace because Qt does
    // not allow the macro inside one.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(images);
        return true;
    }();
    (void)loaded;
}

namespace vantrel::resources {

void load_pictures()
{
    init_pictures();
}

QIcon program_icon()
{
    load_pictures();
    return QIcon(QStringLiteral(":/vantrel/icon.xpm"));
}

QPixmap toolbar_image(int id)
{
    load_pictures();
    switch (id) {
    case image_id::simulate: return QPixmap(QStringLiteral(":/vantrel/simulate.xpm"));
    case image_id::new_parameters: return QPixmap(QStringLiteral(":/vantrel/new.xpm"));
    case image_id::page_setup: return QPixmap(QStringLiteral(":/vantrel/page_setup.xpm"));
    default: return {};
    }
}

QPixmap standard_toolbar_image(int index)
{
    load_pictures();
    switch (index) {
    case standard_image::copy: return QPixmap(QStringLiteral(":/vantrel/copy.xpm"));
    case standard_image::erase: return QPixmap(QStringLiteral(":/vantrel/delete.xpm"));
    case standard_image::open: return QPixmap(QStringLiteral(":/vantrel/open.xpm"));
    case standard_image::save: return QPixmap(QStringLiteral(":/vantrel/save.xpm"));
    case standard_image::print: return QPixmap(QStringLiteral(":/vantrel/print.xpm"));
    default: return {};
    }
}

QCursor drag_cursor()
{
    load_pictures();
    // The cursor's hotspot is at (15, 15) in the picture.
    return QCursor(QPixmap(QStringLiteral(":/vantrel/drag.xpm")), 15, 15);
}

} // namespace vantrel::resources
