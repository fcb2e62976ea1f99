#include "common/qt/status_part.h"

#include "common/qt/elided_status_text.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace vantrel {

StatusPart::StatusPart(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void StatusPart::show_text(const QString& text)
{
    setText(text);
    update_tooltip();
}

int StatusPart::indent_width() const
{
    // A framed label without an indent of its own indents its text by half an "x".
    if (indent() >= 0)
        return indent();
    return frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
}

QRect StatusPart::text_room() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QString StatusPart::shown_text() const
{
    const int room = text_room().width();
    if (ink_width(fontMetrics(), text()) <= room)
        return text();
    return elided_status_text(text(), fontMetrics(), room - indent_width());
}

void StatusPart::paintEvent(QPaintEvent* event)
{
    const int room = text_room().width();
    const int needed = ink_width(fontMetrics(), text());
    if (needed + indent_width() <= room) {
        QLabel::paintEvent(event);   // the text fits after the indent, as every part's does
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    QRect where = text_room();
    // Whole in the room with less of the indent, or shortened after the whole indent.
    where.setLeft(where.left() + (needed <= room ? room - needed : indent_width()));
    style()->drawItemText(&painter, where, static_cast<int>(alignment()), palette(), isEnabled(), shown_text(),
                          foregroundRole());
}

void StatusPart::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    update_tooltip();
}

void StatusPart::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        update_tooltip();
}

void StatusPart::update_tooltip()
{
    setToolTip(shown_text() == text() ? QString() : text());
}

} // namespace vantrel
