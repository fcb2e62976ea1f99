/*
 * Qt widgets that the dialog layer builds its windows and special controls from. DialogBox and
 * PlainWindow do not close themselves: close requests and resizes go to WindowHooks callbacks, and
 * DialogBox also fits itself into the screen on each show that is not spontaneous, scrolling its
 * content when it cannot show it whole. PagedScrollBar keeps a host-side range maximum and page
 * and derives the Qt maximum from them. UpDownControl is two auto-repeating arrow buttons stepping
 * a clamped position. TabHost pairs a tab bar with page widgets, matching them by the dialog id
 * stored as each tab's data.
 */
#include "platform/dialog_widgets.h"

#include "platform/window_fit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace vantrel::platform {

DialogBox::DialogBox(WindowHooks hooks, Qt::WindowFlags flags)
    : QDialog(nullptr, flags), hooks_(std::move(hooks))
{
}

// Escape and the close box come here. The hook decides what happens, and with no hook the dialog
// stays open.
void DialogBox::reject()
{
    if (hooks_.close_requested)
        hooks_.close_requested();
}

void DialogBox::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (hooks_.resized)
        hooks_.resized();
}

void DialogBox::showEvent(QShowEvent* event)
{
    // Shows started by the window system, such as a restore, skip the refitting.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    const ScreenRoom room = screen_room(*this);
    if (area_ && area_->widget()) {
        // For example, with own size 600x400 and a window that gets 500x400: across is true, so
        // the content keeps a minimum width of 600 and scrolls sideways, while its height follows
        // the window and never scrolls.
        const QSize size = least_window_size(own_size_, room);
        setFixedSize(size);
        // A side the dialog cannot show whole keeps its size and scrolls. A side it shows whole
        // follows the window and never scrolls, not even by the pixel a fractional scale factor
        // may take from it.
        const bool across = size.width() < own_size_.width();
        const bool down = size.height() < own_size_.height();
        area_->widget()->setMinimumSize(across ? own_size_.width() : 0, down ? own_size_.height() : 0);
        area_->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        area_->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
    QDialog::showEvent(event);   // a first opening stands over its owner
    // Runs after the base show has placed the window, moving it back inside the screen room if it
    // sticks out.
    const QRect kept = kept_in_room(geometry(), room);
    if (kept != geometry())
        setGeometry(kept);
}

void DialogBox::show_scrolled(QScrollArea* area, QSize own_size)
{
    // Only records the area and size; they take effect at the next show that is not spontaneous.
    area_ = area;
    own_size_ = own_size;
}

PlainWindow::PlainWindow(WindowHooks hooks) : hooks_(std::move(hooks)) {}

void PlainWindow::closeEvent(QCloseEvent* event)
{
    // The record decides: the close box is a command like any other.
    event->ignore();
    if (hooks_.close_requested)
        hooks_.close_requested();
}

void PlainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (hooks_.resized)
        hooks_.resized();
}

PagedScrollBar::PagedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    // Applies the default page so the bar's maximum is consistent from the start.
    setPageStep(page_);
    fit();
}

void PagedScrollBar::set_range_minimum(int minimum)
{
    setMinimum(minimum);
    fit();
}

void PagedScrollBar::set_range_maximum(int maximum)
{
    // The host's maximum is kept here; the bar's own maximum is derived from it by fit.
    range_maximum_ = maximum;
    fit();
}

void PagedScrollBar::set_page(int page)
{
    // A page larger than the whole range shows all of it.
    page_ = std::max(page, 0);
    setPageStep(page_);
    fit();
}

void PagedScrollBar::fit()
{
    const int whole = std::max(range_maximum_ - minimum() + 1, 0);
    const int in_view = std::min(page_, whole);
    // For example, with minimum 0, range maximum 99 and page 10: whole is 100, in_view is 10, and
    // the bar's maximum is 90, where the view covers 90..99. A page of 200 gives maximum 0, and a
    // page of 0 gives 99.
    setMaximum(std::max(minimum(), range_maximum_ - std::max(in_view - 1, 0)));
}

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    setFocusPolicy(Qt::TabFocus);
    connect(up_, &QToolButton::clicked, this, [this] { step_by(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step_by(-1); });
}

void UpDownControl::set_position(int position)
{
    // Clamping between the smaller and larger end lets a reversed range work: with range 10..0,
    // position 15 becomes 10.
    position_ = std::clamp(position, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    // on_position is a plain callback, so it runs for changes from code as well, regardless of any
    // signal blocker. on_user_change runs only from step_by.
    if (on_position)
        on_position();
}

void UpDownControl::set_range(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    set_position(position_);
}

void UpDownControl::step_by(int steps)
{
    const int old = position_;
    // The up arrow moves toward the maximum, whichever way round the range is given.
    const int direction = maximum_ >= minimum_ ? 1 : -1;
    // With range 10..0 and step 2, one up step moves the position by -2, toward the maximum 0.
    set_position(position_ + steps * step_ * direction);
    if (position_ != old && on_user_change)
        on_user_change();
}

void UpDownControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void UpDownControl::wheelEvent(QWheelEvent* event)
{
    // One notch is 120 units of angle delta. Smaller deltas, such as those from touchpads, round
    // to 0 and do not step. The event is always accepted.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
        step_by(notches);
    event->accept();
}

void UpDownControl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        step_by(1);
    else if (event->key() == Qt::Key_Down)
        step_by(-1);
    else
        QWidget::keyPressEvent(event);
}

TabHost::TabHost(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this))
{
    bar_->setDrawBase(true);
    bar_->setExpanding(false);
}

void TabHost::add_page(int dialog_id, QWidget* page)
{
    // Removing first keeps a page from being listed twice and also drops entries whose widgets are
    // gone.
    remove_page(page);
    page->setParent(this);
    page->setGeometry(page_area());
    // A page with no placed rectangle fills the whole page area.
    pages_.push_back({dialog_id, page, std::nullopt});
    show_selected_page();
}

void TabHost::remove_page(QWidget* page)
{
    std::erase_if(pages_, [page](const Page& p) { return p.widget.isNull() || p.widget == page; });
}

void TabHost::show_selected_page()
{
    lay_out();
    const int selected = tab_page_id(bar_->currentIndex());
    for (const Page& p : pages_) {
        if (!p.widget)
            continue;
        // An id of 0, from no current tab or a tab without a page id, hides every page.
        const bool show = p.dialog_id == selected && selected != 0;
        p.widget->setVisible(show);
        if (show)
            p.widget->raise();
    }
}

QRect TabHost::page_area() const
{
    // The pages start below the bar's preferred height, the same height lay_out gives the bar.
    const int top = bar_->sizeHint().height();
    return QRect(0, top, width(), std::max(0, height() - top));
}

void TabHost::place_page(QWidget* page, const QRect& in_area)
{
    for (Page& p : pages_)
        if (p.widget == page) {
            // The rectangle is relative to the page area; page_rect moves it by the area's
            // top-left.
            p.placed = in_area;
            page->setGeometry(page_rect(p));
        }
}

QRect TabHost::page_rect(const Page& page) const
{
    const QRect area = page_area();
    return page.placed ? page.placed->translated(area.topLeft()) : area;
}

int TabHost::tab_page_id(int tab_index) const
{
    if (tab_index < 0 || tab_index >= bar_->count())
        return 0;
    // A tab with no data reads as 0.
    return bar_->tabData(tab_index).toInt();
}

void TabHost::set_tab_page_id(int tab_index, int dialog_id)
{
    bar_->setTabData(tab_index, dialog_id);
    show_selected_page();
}

void TabHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    lay_out();
}

void TabHost::lay_out()
{
    // The bar grows with its tabs; the pages fill what is left.
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
    for (const Page& p : pages_)
        if (p.widget && p.widget->geometry() != page_rect(p))
            p.widget->setGeometry(page_rect(p));
    // Repaints the frame that paintEvent draws around the page area.
    update();
}

} // namespace vantrel::platform

namespace vantrel::platform {

void TabHost::paintEvent(QPaintEvent*)
{
    // The frame around the pages, joined to the tabs as a tab widget draws it.
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.rect = page_area();
    option.tabBarSize = bar_->sizeHint();
    option.shape = bar_->shape();
    option.tabBarRect = bar_->geometry();
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

} // namespace vantrel::platform

namespace vantrel::platform {

void ListItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    qsizetype end = option->text.size();
    // Trailing spaces are cut from the shown text only; the item's own text keeps them.
    while (end > 0 && option->text.at(end - 1) == QLatin1Char(' '))
        --end;
    option->text.truncate(end);
}

} // namespace vantrel::platform
