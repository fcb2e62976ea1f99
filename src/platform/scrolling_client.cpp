/*
 * Lays out a scrolling client area between optional bars held at the top and bottom of a frame.
 * The frame owns a frameless scroll area whose widget, band_, is sized to at least the client
 * minimum. client_ sits inside band_, shifted up by the top band and stretched over both bars.
 * Resizes of the frame, resizes of the band, and resizes, moves, shows or hides of a held bar all
 * lead through resizeEvent or eventFilter into arrange or place_client.
 */
#include "platform/scrolling_client.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace vantrel::platform {

ClientScrollArea::ClientScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);   // the keys stay with the controls
}

bool ClientScrollArea::focusNextPrevChild(bool next)
{
    // Qt moves the focus on itself from a control that is being hidden or disabled; only a
    // control the user can still see and use is left by the user's own Tab.
    const QWidget* leaving = window()->focusWidget();
    if (leaving != nullptr && leaving->isVisible() && leaving->isEnabled())
        return QScrollArea::focusNextPrevChild(next);
    return QWidget::focusNextPrevChild(next);
}

ClientFrame::ClientFrame(QWidget* parent)
    : QWidget(parent), area_(new ClientScrollArea(this)), band_(new QWidget), client_(new QWidget(band_))
{
    area_->setWidget(band_);   // sized here, at once, so a relayout that follows sees its size
    band_->installEventFilter(this);
}

void ClientFrame::hold_bar(QWidget* bar, BarEdge edge)
{
    // Replacing a bar first stops filtering the old one, so its later events no longer rearrange
    // the frame.
    QPointer<QWidget>& held = edge == BarEdge::top ? top_ : bottom_;
    if (held)
        held->removeEventFilter(this);
    held = bar;
    if (bar) {
        if (bar->parentWidget() != this) {
            bar->setParent(this);
            bar->show();
        }
        bar->installEventFilter(this);
    }
    arrange();
}

void ClientFrame::set_client_minimum(QSize size)
{
    client_minimum_ = size.expandedTo(QSize(0, 0));
    arrange();
}

int ClientFrame::top_band() const
{
    // The top band reaches the bar's bottom edge, so a bar placed below y 0 also claims the space
    // above it. A hidden bar takes no room.
    return top_ && top_->isVisibleTo(this) ? std::max(top_->geometry().bottom() + 1, 0) : 0;
}

int ClientFrame::bottom_band() const
{
    return bottom_ && bottom_->isVisibleTo(this) ? bottom_->height() : 0;
}

void ClientFrame::arrange()
{
    // Guards against re-entry: the geometry changes below can send bar and band events through
    // eventFilter back into arrange.
    if (arranging_)
        return;
    arranging_ = true;
    if (top_)
        top_->setGeometry(0, top_->y(), width(), top_->height());
    if (bottom_)
        bottom_->setGeometry(0, height() - bottom_->height(), width(), bottom_->height());
    const int top = top_band();
    const int bottom = bottom_band();
    const QSize room(width(), std::max(height() - top - bottom, 0));
    area_->setGeometry(QRect(QPoint(0, top), room));
    // The client minimum includes the bars, so their heights are subtracted: a minimum height of
    // 400 with 30 above and 20 below asks the band for 350.
    band_->resize(band_size(room, QSize(client_minimum_.width(), std::max(client_minimum_.height() - top - bottom, 0))));
    place_client();
    arranging_ = false;
}

QSize ClientFrame::band_size(QSize room, QSize least) const
{
    // A side that scrolls shows its scroll bar, which takes room from the other side.
    const int bar_width = area_->verticalScrollBar()->sizeHint().width();
    const int bar_height = area_->horizontalScrollBar()->sizeHint().height();
    bool across = least.width() > room.width();
    bool down = least.height() > room.height();
    // Example with 16-pixel bars: room 300×200 and least 320×190 scroll across. The horizontal bar
    // leaves 184 of height, so down scrolls too. The result is shown 284×184, expanded to 320×190.
    if (across && !down)
        down = least.height() > room.height() - bar_height;
    if (down && !across)
        across = least.width() > room.width() - bar_width;
    const QSize shown(room.width() - (down ? bar_width : 0), room.height() - (across ? bar_height : 0));
    return shown.expandedTo(least);
}

void ClientFrame::place_client()
{
    const int top = top_band();
    // client_ starts at -top and spans the bars too, so its children keep coordinates counted from
    // the frame's top.
    client_->setGeometry(0, -top, band_->width(), band_->height() + top + bottom_band());
}

void ClientFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool ClientFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == band_ && type == QEvent::Resize) {
        place_client();
    } else if ((watched == top_ || watched == bottom_)
               && (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide)) {
        arrange();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vantrel::platform
