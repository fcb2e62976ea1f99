#include "resources/images.h"

#include <QString>

// The pictures are compiled into this static library; the program must ask for them once.
static void init_pictures()
{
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

QCursor drag_cursor()
{
    load_pictures();
    return QCursor(QPixmap(QStringLiteral(":/vantrel/drag.xpm")), 15, 15);
}

} // namespace vantrel::resources
