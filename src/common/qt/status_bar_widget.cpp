/*
 * Builds the main window's status bar as a frame of StatusPart labels and keeps it docked along
 * its parent's bottom edge. The parent's resize events, caught by the bar's event filter, and the
 * bar's own move and resize events all call dock(), which puts the bar back at the parent's full
 * width and own_height(). A resize then lays the labels out again from the right edges in edges_.
 * create_status_bar() registers the bar both as the status-bar host and as the main window's
 * hwnd_statusbar, and the free functions reach it only through that pointer.
 */
#include "common/qt/status_bar_widget.h"

#include <QResizeEvent>

#include <algorithm>

#include "common/qt/display_text.h"
#include "common/qt/status_part.h"
#include "platform/dialog.h"
#include "platform/dialog_records.h"

namespace vantrel {

StatusBarWidget::StatusBarWidget(QWidget* parent, std::span<const int> right_edges, int control_id)
    : QFrame(parent), control_id_(control_id)
{
    setObjectName(QStringLiteral("status_bar_%1").arg(control_id));
    set_parts(right_edges);
    if (parent != nullptr) {
        parent->installEventFilter(this);
        dock();
    } else {
        // Without a parent there is nothing to dock to, so the bar takes a width of 600 and its
        // own height.
        resize(600, own_height());
    }
    // set_parts() laid the parts out at the frame's first size; this places them again for the
    // height the bar ends with.
    lay_out_parts();
}

int StatusBarWidget::own_height() const
{
    // One text line plus the borders above and below plus four pixels: a 16-pixel font gives 16 +
    // 4 + 4 = 24.
    return fontMetrics().height() + 2 * vertical_border + 4;
}

void StatusBarWidget::dock()
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    const QRect docked(0, parent->height() - own_height(), parent->width(), own_height());
    // setGeometry() sends move and resize events that call dock() again; comparing first ends that
    // round once the bar is in place.
    if (geometry() != docked)
        setGeometry(docked);
}

bool StatusBarWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        dock();
    // The event still goes on to the parent: the filter only watches it.
    return QFrame::eventFilter(watched, event);
}

void StatusBarWidget::moveEvent(QMoveEvent* event)
{
    QFrame::moveEvent(event);
    // A move from anywhere puts the bar back at the bottom of its parent.
    dock();
}

StatusBarWidget::~StatusBarWidget()
{
    // Unregisters only when this bar is the current host, so destroying another bar leaves the
    // host in place.
    if (status_bar_host() == this)
        set_status_bar_host(nullptr);
}

void StatusBarWidget::set_parts(std::span<const int> right_edges)
{
    edges_.assign(right_edges.begin(), right_edges.end());
    // Parts dropped from the end lose their labels; the labels of parts that stay keep their
    // texts.
    while (labels_.size() > edges_.size()) {
        delete labels_.back();   // a child; deleting it removes it from this widget
        labels_.pop_back();
    }
    while (labels_.size() < edges_.size()) {
        auto* label = new StatusPart(this);
        // Shown here because a child added to a widget that is already visible stays hidden until
        // it is shown.
        label->show();
        labels_.push_back(label);
    }
    lay_out_parts();
}

int StatusBarWidget::part_right(int k) const
{
    // A part number outside 1..part_count() resolves to the bar's right edge, as an edge of -1
    // does.
    if (k < 1 || k > part_count())
        return width();
    const int edge = edges_[static_cast<std::size_t>(k - 1)];
    return edge < 0 ? width() : edge;
}

QString StatusBarWidget::part_text(int k) const
{
    if (k < 1 || k > part_count())
        return {};
    return labels_[static_cast<std::size_t>(k - 1)]->text();
}

int StatusBarWidget::part_width_for(std::string_view text) const
{
    // A part's label draws its sunken frame on both sides, and a framed label indents its text
    // by half an "x".
    const QFontMetrics metrics = fontMetrics();
    // All labels are built with the same frame style, so the first label's frame width stands for
    // all of them. For a text 80 pixels wide, an "x" of 8 and a frame of 1, the part needs 80 + 4
    // + 2 = 86.
    const int frame = labels_.empty() ? 0 : labels_.front()->frameWidth();
    return metrics.horizontalAdvance(platform::to_qstring(text)) + metrics.horizontalAdvance(QLatin1Char('x')) / 2
           + 2 * frame;
}

void StatusBarWidget::lay_out_parts()
{
    int left = horizontal_border;
    const int top = vertical_border;
    // Kept at zero or more for a bar lower than its two borders.
    const int inner_height = std::max(0, height() - 2 * vertical_border);
    for (int k = 1; k <= part_count(); ++k) {
        // A right edge left of where the part begins gives it zero width rather than a negative
        // one. With edges {100, -1} on a 600-pixel bar, part 1 spans 0..100 and part 2 spans
        // 102..600.
        const int right = std::max(left, part_right(k));
        labels_[static_cast<std::size_t>(k - 1)]->setGeometry(left, top, right - left, inner_height);
        left = right + part_gap;
    }
}

bool StatusBarWidget::create_progress(int part, int maximum)
{
    // Only one bar exists at a time; a new one replaces the old.
    destroy_progress();
    // The bar starts at the previous part's right edge, not after the gap, and its height covers
    // only the top border, not the bottom one.
    const int left = part > 1 ? horizontal_border + part_right(part - 1) : 0;
    const int right = part_right(part);
    auto* bar = new QProgressBar(this);
    bar->setTextVisible(false);
    bar->setRange(0, std::max(0, maximum));
    bar->setValue(0);
    bar->setGeometry(left, vertical_border, std::max(0, right - left), std::max(0, height() - vertical_border));
    bar->show();
    progress_ = bar;
    // The bar is made and shown whatever the part number; the result only says whether that part
    // exists.
    return part >= 1 && part_count() >= part;
}

void StatusBarWidget::step_progress()
{
    if (progress_)
        progress_->setValue(std::min(progress_->value() + 1, progress_->maximum()));
}

void StatusBarWidget::destroy_progress()
{
    // progress_ reads null once the bar has been deleted elsewhere, and deleting null does
    // nothing.
    delete progress_.data();   // a child, or already gone
    progress_ = nullptr;
}

void StatusBarWidget::set_part_text(int part, std::string_view text)
{
    // Part numbers outside 1..part_count() are ignored.
    if (part >= 1 && part <= part_count())
        labels_[static_cast<std::size_t>(part - 1)]->show_text(platform::to_qstring(text));
}

void StatusBarWidget::update_main_window()
{
    // Repaints the whole top-level window at once, not only the bar, without waiting for the event
    // loop.
    window()->repaint();
}

void StatusBarWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    dock();
    // Docking comes first so that the parts are laid out for the height the bar keeps.
    lay_out_parts();
}

StatusBarWidget* create_status_bar(QWidget* parent, std::span<const int> right_edges, int control_id)
{
    auto* bar = new StatusBarWidget(parent, right_edges, control_id);   // owned by the parent
    // Part 1 gets the text only when right_edges has at least one part.
    bar->set_part_text(1, "Ready");
    bar->show();
    // The bar is made the host before it is stored as hwnd_statusbar; the destructor undoes the
    // host registration.
    set_status_bar_host(bar);
    platform::main_window().hwnd_statusbar = bar;
    return bar;
}

namespace {

StatusBarWidget* main_status_bar()
{
    // Null when there is no status bar or it is not a StatusBarWidget; every wrapper below then
    // does nothing.
    return qobject_cast<StatusBarWidget*>(platform::main_window().hwnd_statusbar.data());
}

} // namespace

void set_status_parts(std::span<const int> right_edges)
{
    if (StatusBarWidget* bar = main_status_bar())
        bar->set_parts(right_edges);
}

bool create_status_progress(int part, int maximum)
{
    StatusBarWidget* bar = main_status_bar();
    return bar != nullptr && bar->create_progress(part, maximum);
}

void step_status_progress()
{
    if (StatusBarWidget* bar = main_status_bar())
        bar->step_progress();
}

void destroy_status_progress()
{
    if (StatusBarWidget* bar = main_status_bar())
        bar->destroy_progress();
}

} // namespace vantrel
