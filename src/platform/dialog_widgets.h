#pragma once
// The widgets the dialog layer makes beyond Qt's own: the window kinds, an up-down control,
// a tab control that hosts page dialogs, and how a list shows its items.

#include <QDialog>
#include <QStyledItemDelegate>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class QTabBar;
class QToolButton;

namespace vantrel::platform {

// What a window asks of its record when the user closes it or presses Escape.
struct WindowHooks {
    std::function<void()> close_requested;   // close box or Escape: "click" of control 2
    std::function<void()> resized;
};

// A dialog box: Enter presses the default button; Escape and the close box ask the record.
class DialogBox : public QDialog {
    Q_OBJECT

public:
    DialogBox(WindowHooks hooks, Qt::WindowFlags flags);
    void reject() override;
    // What the dialog shows, through a scroll area, and its size (the most it takes): on a
    // screen too small for it the dialog opens at the room the screen has and scrolls.
    void show_scrolled(QScrollArea* area, QSize own_size);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Every opening stands within the screen's available area, title bar and all.
    void showEvent(QShowEvent* event) override;

private:
    WindowHooks hooks_;
    QPointer<QScrollArea> area_;
    QSize own_size_;
};

// The main window and the tab pages: plain widgets, so Enter and Escape close nothing.
class PlainWindow : public QWidget {
    Q_OBJECT

public:
    explicit PlainWindow(WindowHooks hooks);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WindowHooks hooks_;
};

// An up-down control: two arrows that move a position within a range.
class UpDownControl : public QWidget {
    Q_OBJECT

public:
    explicit UpDownControl(QWidget* parent);
    int position() const { return position_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int step() const { return step_; }
    // Code sets: no notification.
    void set_position(int position);
    void set_range(int minimum, int maximum);
    void set_step(int step) { step_ = step; }
    // Called after every change the user makes; on_position after every change at all.
    std::function<void()> on_user_change;
    std::function<void()> on_position;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step_by(int steps);
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    int step_ = 1;
};

// A scroll bar as the host has it: a range and a page (the part of the range in view). The
// position runs from the range's minimum to maximum - page + 1, where the page ends on the
// range's last value, and the thumb's share of the track is the page's share of the range. Qt
// counts its maximum as the last position, so the range maximum is kept here and Qt is given
// the last position.
class PagedScrollBar : public QScrollBar {
    Q_OBJECT

public:
    PagedScrollBar(Qt::Orientation orientation, QWidget* parent);
    int range_minimum() const { return minimum(); }
    int range_maximum() const { return range_maximum_; }
    int page() const { return page_; }
    // Code sets: no notification (the caller blocks the signals); the position is kept inside.
    void set_range_minimum(int minimum);
    void set_range_maximum(int maximum);
    void set_page(int page);

private:
    void fit();
    int range_maximum_ = 100;
    int page_ = 0;
};

// A tab control: a tab bar over an area in which the page of the selected tab is shown. Each
// tab carries the id of its page dialog as integer value.
class TabHost : public QWidget {
    Q_OBJECT

public:
    explicit TabHost(QWidget* parent);
    QTabBar* bar() const { return bar_; }
    void add_page(int dialog_id, QWidget* page);
    void remove_page(QWidget* page);
    // Shows the page of the selected tab and hides the others.
    void show_selected_page();
    QRect page_area() const;
    // Gives a page its own rectangle inside the page area (relative to the area's corner); a page
    // without one fills the area.
    void place_page(QWidget* page, const QRect& in_area);
    // Places the bar and the pages after a change of size or of the tabs.
    void lay_out();
    int tab_page_id(int tab_index) const;            // 0-based tab; 0 when none
    void set_tab_page_id(int tab_index, int dialog_id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Page {
        int dialog_id;
        QPointer<QWidget> widget;
        std::optional<QRect> placed;
    };
    QRect page_rect(const Page& page) const;
    QTabBar* bar_;
    std::vector<Page> pages_;
};

// A list box's items as the host draws them: blanks at the end of an item show nothing, so
// they make it no wider and give the list no horizontal scroll bar of their own. The items
// keep their texts.
class ListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace vantrel::platform
