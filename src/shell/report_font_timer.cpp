#include "shell/report_font_timer.h"

#include "views/text_page.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace vantrel::shell {

namespace {

// Owned by the application object, so that it never outlives the event loop it runs in.
QPointer<QTimer>& timer()
{
    static QPointer<QTimer> font_timer;
    return font_timer;
}

void renew_report_font()
{
    views::set_text_page_font(true);
}

} // namespace

void request_report_font_refresh(int milliseconds)
{
    QPointer<QTimer>& t = timer();
    if (!t) {
        t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        QObject::connect(t.data(), &QTimer::timeout, t.data(), &renew_report_font);
    }
    if (t->isActive())
        return;
    t->start(milliseconds);
}

bool report_font_refresh_pending()
{
    return timer() && timer()->isActive();
}

void cancel_report_font_refresh()
{
    delete timer().data();
}

} // namespace vantrel::shell
