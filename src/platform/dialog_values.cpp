// Values of controls by id and selector. Every set runs under a signal blocker: the routines
// bound to a control hear only the user.

#include "platform/dialog.h"

#include "platform/dialog_impl.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>

#include <algorithm>
#include <memory>

namespace vantrel::platform {

namespace {

// Turns each line break in a stored text into the LF that Qt widgets show as a new line. CR LF
// pairs are replaced before lone CRs, so "a\r\nb" becomes "a\nb" rather than "a\n\nb".
QString display_text(QString text)
{
    // A CR inside a text starts a new line on screen.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The reverse of display_text for the multi-line edit: each LF becomes CR LF before to_bytes. A
// text set as "a\rb" therefore reads back as "a\r\nb", not as the bytes that were set.
std::string stored_text(QString text)
{
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return to_bytes(text);
}

bool is_sorted_list(const ControlEntry& e)
{
    // The sorted flag comes from the template the control was built from, not from the widget, so
    // it holds for combo boxes and lists alike.
    return (e.source->style & style::sorted) != 0;
}

// Where a sorted list puts a new item: after the last item that does not sort after it,
// comparing without regard to case as the classic list controls do.
int sorted_position(const QStringList& items, const QString& text)
{
    // Scans from the front and stops at the first item that sorts strictly after the text. For
    // example, with items {"apple", "Cherry"} and text "banana", "apple" compares at or below, so
    // position becomes 1; "Cherry" sorts after, so the result is 1. Equal items keep their order:
    // a new "Apple" lands after an existing "apple".
    int position = 0;
    while (position < items.size() && QString::compare(items[position], text, Qt::CaseInsensitive) <= 0)
        ++position;
    return position;
}

QStringList combo_items(const QComboBox* box)
{
    // Copies the item texts so that sorted_position can scan a combo box and a list the same way.
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList list_items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void resize_items(QComboBox* box, int count)
{
    // Trims from the end or appends empty items until the count matches. Items below the new count
    // keep their texts.
    while (box->count() > count)
        box->removeItem(box->count() - 1);
    while (box->count() < count)
        box->addItem(QString());
}

void resize_items(QListWidget* list, int count)
{
    while (list->count() > count)
        std::unique_ptr<QListWidgetItem>(list->takeItem(list->count() - 1));   // takeItem hands the item to us
    while (list->count() < count)
        list->addItem(QString());
}

void resize_items(QTabBar* bar, int count)
{
    while (bar->count() > count)
        bar->removeTab(bar->count() - 1);
    while (bar->count() < count)
        bar->addTab(QString());
}

} // namespace

// Principal means the checked state for check boxes and radio buttons, and the enabled state for
// every other kind. Select::enabled always means enabled. It returns false for an unknown id or
// for any other selector.
bool DialogRecord::set_logical(int id, bool value, Selector selector)
{
    const ControlEntry* e = impl_->entry(id);
    if (!e)
        return false;
    QWidget* w = e->widget;
    // The blocker holds back this widget's signals until the function returns, so handlers bound
    // to the control do not run for a change made from code.
    const QSignalBlocker block(w);
    const ControlKind kind = e->source->kind;
    const bool checkable = kind == ControlKind::check_box || kind == ControlKind::radio_button;
    if (selector.what == Select::enabled || (selector.what == Select::principal && !checkable)) {
        w->setEnabled(value);
        return true;
    }
    if (checkable && (selector.what == Select::principal || selector.what == Select::state)) {
        static_cast<QAbstractButton*>(w)->setChecked(value);
        return true;
    }
    return false;
}

std::optional<bool> DialogRecord::get_logical(int id, Selector selector) const
{
    // Mirrors set_logical case by case. An unknown id or a selector the kind does not take gives
    // nullopt.
    const ControlEntry* e = impl_->entry(id);
    if (!e)
        return std::nullopt;
    const ControlKind kind = e->source->kind;
    const bool checkable = kind == ControlKind::check_box || kind == ControlKind::radio_button;
    if (selector.what == Select::enabled || (selector.what == Select::principal && !checkable))
        return e->widget->isEnabled();
    if (checkable && (selector.what == Select::principal || selector.what == Select::state))
        return static_cast<QAbstractButton*>(e->widget.data())->isChecked();
    return std::nullopt;
}

bool DialogRecord::set_integer(int id, int value, Selector selector)
{
    const ControlEntry* e = impl_->entry(id);
    if (!e)
        return false;
    QWidget* w = e->widget;
    const QSignalBlocker block(w);
    Select what = selector.what;
    // Select::enabled works on every kind; any nonzero value enables the control.
    if (what == Select::enabled) {
        w->setEnabled(value != 0);
        return true;
    }
    switch (e->source->kind) {
    case ControlKind::up_down: {
        auto* u = static_cast<UpDownControl*>(w);
        switch (what) {
        case Select::principal:
        // Principal and position both mean the position. set_position clamps it into the range.
        case Select::position: u->set_position(value); return true;
        // Changing one end keeps the other end. set_range then clamps the current position into
        // the new range again.
        case Select::range_min: u->set_range(value, u->maximum()); return true;
        case Select::range_max: u->set_range(u->minimum(), value); return true;
        case Select::small_step:
        // The up-down has one step, so both step selectors set it.
        case Select::big_step: u->set_step(value); return true;
        default: return false;
        }
    }
    case ControlKind::progress_bar: {
        auto* p = static_cast<QProgressBar*>(w);
        switch (what) {
        case Select::principal:
        // The value is clamped, so with range 0..100 a value of 150 shows as 100, rather than
        // being ignored as QProgressBar does with values outside its range.
        case Select::position: p->setValue(std::clamp(value, p->minimum(), p->maximum())); return true;
        case Select::range_min: p->setMinimum(value); return true;
        case Select::range_max: p->setMaximum(value); return true;
        default: return false;
        }
    }
    case ControlKind::scroll_bar: {
        // The range and page as the host takes them; the bar works out its last position.
        auto* s = static_cast<PagedScrollBar*>(w);
        switch (what) {
        case Select::principal:
        case Select::position: s->setValue(value); return true;
        // The minimum goes straight to the bar. The maximum is kept apart and fit derives the
        // bar's own maximum from it and the page.
        case Select::range_min: s->set_range_minimum(value); return true;
        case Select::range_max: s->set_range_maximum(value); return true;
        case Select::big_step: s->set_page(value); return true;
        case Select::small_step: s->setSingleStep(value); return true;
        default: return false;
        }
    }
    case ControlKind::slider: {
        auto* s = static_cast<QAbstractSlider*>(w);
        switch (what) {
        case Select::principal:
        case Select::position: s->setValue(value); return true;
        case Select::range_min: s->setMinimum(value); return true;
        case Select::range_max: s->setMaximum(value); return true;
        case Select::big_step: s->setPageStep(value); return true;
        case Select::small_step: s->setSingleStep(value); return true;
        case Select::tick_freq:
            // Tick marks exist only on a QSlider, so a slider widget of another kind rejects
            // tick_freq.
            if (auto* slider = qobject_cast<QSlider*>(s)) {
                slider->setTickInterval(value);
                return true;
            }
            return false;
        default: return false;
        }
    }
    case ControlKind::combo_box: {
        auto* b = static_cast<QComboBox*>(w);
        if (what == Select::item_count) {
            // A negative count is taken as 0, which removes every item.
            resize_items(b, std::max(0, value));
            return true;
        }
        if (what == Select::principal || what == Select::state) {
            // Item numbers are 1-based and 0 selects none. With 3 items, value 2 selects index 1,
            // value 0 sets index -1, and value 4 is rejected.
            if (value < 0 || value > b->count())
                return false;
            b->setCurrentIndex(value - 1);
            return true;
        }
        return false;
    }
    case ControlKind::list_box: {
        auto* l = static_cast<QListWidget*>(w);
        if (what == Select::item_count) {
            resize_items(l, std::max(0, value));
            return true;
        }
        if (what == Select::principal || what == Select::state) {
            if (value < 0 || value > l->count())
                return false;
            l->setCurrentRow(value - 1);
            // Setting the row to -1 alone can leave the selection in place. Clearing it makes
            // get_integer read 0, because that reads the selection and not the current row.
            if (value == 0)
                l->clearSelection();
            return true;
        }
        return false;
    }
    case ControlKind::tab_control: {
        auto* host = static_cast<TabHost*>(w);
        QTabBar* bar = host->bar();
        // The tab bar is a separate widget from the host, so its signals need their own blocker.
        const QSignalBlocker block_bar(bar);
        if (what == Select::item_count) {
            resize_items(bar, std::max(0, value));
            // Shrinking can remove the current tab, so the pages are shown again for whatever tab
            // is now current.
            host->show_selected_page();
            return true;
        }
        if (what == Select::item) {
            if (selector.index < 1 || selector.index > bar->count())
                return false;
            // Item n holds the dialog id of the page that tab n shows. set_tab_page_id re-shows
            // the pages at once.
            host->set_tab_page_id(selector.index - 1, value);
            return true;
        }
        if (what == Select::principal || what == Select::state) {
            // Selecting a tab from code swaps the pages too; 0 selects none.
            if (value < 0 || value > bar->count())
                return false;
            bar->setCurrentIndex(value - 1);
            host->show_selected_page();
            return true;
        }
        return false;
    }
    case ControlKind::check_box:
    case ControlKind::radio_button:
        if (what == Select::principal || what == Select::state) {
            // Any nonzero value checks the button.
            static_cast<QAbstractButton*>(w)->setChecked(value != 0);
            return true;
        }
        return false;
    default:
        return false;
    }
}

std::optional<int> DialogRecord::get_integer(int id, Selector selector) const
{
    const ControlEntry* e = impl_->entry(id);
    if (!e)
        return std::nullopt;
    QWidget* w = e->widget;
    const Select what = selector.what;
    // Reads back what set_integer writes, with the same 1-based item numbers. Select::enabled
    // gives 1 or 0 for every kind.
    if (what == Select::enabled)
        return w->isEnabled() ? 1 : 0;
    switch (e->source->kind) {
    case ControlKind::up_down: {
        auto* u = static_cast<UpDownControl*>(w);
        switch (what) {
        case Select::principal:
        case Select::position: return u->position();
        case Select::range_min: return u->minimum();
        case Select::range_max: return u->maximum();
        case Select::small_step:
        case Select::big_step: return u->step();
        default: return std::nullopt;
        }
    }
    case ControlKind::progress_bar: {
        auto* p = static_cast<QProgressBar*>(w);
        switch (what) {
        case Select::principal:
        // QProgressBar reports minimum - 1 after a reset, so the value is raised to the minimum
        // before it is returned.
        case Select::position: return std::max(p->value(), p->minimum());
        case Select::range_min: return p->minimum();
        case Select::range_max: return p->maximum();
        default: return std::nullopt;
        }
    }
    case ControlKind::scroll_bar: {
        auto* s = static_cast<PagedScrollBar*>(w);
        switch (what) {
        case Select::principal:
        case Select::position: return s->value();
        case Select::range_min: return s->range_minimum();
        case Select::range_max: return s->range_maximum();
        case Select::big_step: return s->page();
        case Select::small_step: return s->singleStep();
        default: return std::nullopt;
        }
    }
    case ControlKind::slider: {
        auto* s = static_cast<QAbstractSlider*>(w);
        switch (what) {
        case Select::principal:
        case Select::position: return s->value();
        case Select::range_min: return s->minimum();
        case Select::range_max: return s->maximum();
        case Select::big_step: return s->pageStep();
        case Select::small_step: return s->singleStep();
        case Select::tick_freq:
            if (auto* slider = qobject_cast<QSlider*>(s))
                return slider->tickInterval();
            return std::nullopt;
        default: return std::nullopt;
        }
    }
    case ControlKind::combo_box: {
        auto* b = static_cast<QComboBox*>(w);
        if (what == Select::item_count)
            return b->count();
        if (what == Select::principal || what == Select::state)
            return b->currentIndex() + 1;
        return std::nullopt;
    }
    case ControlKind::list_box: {
        auto* l = static_cast<QListWidget*>(w);
        if (what == Select::item_count)
            return l->count();
        if (what == Select::principal || what == Select::state)
            return l->selectedItems().isEmpty() ? 0 : l->currentRow() + 1;
        if (what == Select::item) {
            // Item n of a multiple selection: the number of the n-th selected item, 0 after the last.
            int n = 0;
            // For example, with rows 1 and 4 selected (0-based), index 1 gives 2, index 2 gives 5
            // and index 3 gives 0.
            for (int row = 0; row < l->count(); ++row)
                if (l->item(row)->isSelected() && ++n == selector.index)
                    return row + 1;
            return 0;
        }
        return std::nullopt;
    }
    case ControlKind::tab_control: {
        auto* host = static_cast<TabHost*>(w);
        if (what == Select::item_count)
            return host->bar()->count();
        if (what == Select::item) {
            if (selector.index < 1 || selector.index > host->bar()->count())
                return std::nullopt;
            // A tab whose id was never set reads as 0.
            return host->tab_page_id(selector.index - 1);
        }
        if (what == Select::principal || what == Select::state)
            return host->bar()->currentIndex() + 1;
        return std::nullopt;
    }
    case ControlKind::check_box:
    case ControlKind::radio_button:
        if (what == Select::principal || what == Select::state)
            return static_cast<QAbstractButton*>(w)->isChecked() ? 1 : 0;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool DialogRecord::set_text(int id, std::string_view bytes, Selector selector)
{
    const ControlEntry* e = impl_->entry(id);
    if (!e)
        return false;
    QWidget* w = e->widget;
    // The count rises before the kind and selector are checked, so calls that later return false
    // are counted too.
    ++impl_->text_changes_[id];
    const QSignalBlocker block(w);
    const QString text = to_qstring(bytes);
    const Select what = selector.what;
    switch (e->source->kind) {
    case ControlKind::combo_box: {
        auto* b = static_cast<QComboBox*>(w);
        if (what == Select::append_item) {
            // A sorted control puts the new item where sorted_position finds; any other control
            // appends it at the end.
            const int at = is_sorted_list(*e) ? sorted_position(combo_items(b), text) : b->count();
            b->insertItem(at, text);
            return true;
        }
        if (what == Select::item) {
            if (selector.index < 1 || selector.index > b->count())
                return false;
            b->setItemText(selector.index - 1, text);
            return true;
        }
        if (what == Select::principal || what == Select::state) {
            // An editable combo takes the text into its edit field without choosing an item. The
            // line edit sends its own signals, so it needs its own blocker. A drop list selects
            // the first exact match, and a text with no match gives -1, which selects none.
            if (b->isEditable()) {
                const QSignalBlocker block_edit(b->lineEdit());
                b->setEditText(text);
            } else {
                b->setCurrentIndex(b->findText(text));
            }
            return true;
        }
        return false;
    }
    case ControlKind::list_box: {
        auto* l = static_cast<QListWidget*>(w);
        if (what == Select::append_item) {
            const int at = is_sorted_list(*e) ? sorted_position(list_items(l), text) : l->count();
            l->insertItem(at, text);
            return true;
        }
        if (what == Select::item) {
            if (selector.index < 1 || selector.index > l->count())
                return false;
            l->item(selector.index - 1)->setText(text);
            return true;
        }
        return false;
    }
    case ControlKind::tab_control: {
        QTabBar* bar = static_cast<TabHost*>(w)->bar();
        const QSignalBlocker block_bar(bar);
        // Item uses selector.index and principal uses the current tab. Any other selector becomes
        // 0, which the range check rejects, as it does principal when no tab is current.
        const int index = what == Select::item ? selector.index : (what == Select::principal ? bar->currentIndex() + 1 : 0);
        if (index < 1 || index > bar->count())
            return false;
        bar->setTabText(index - 1, text);
        return true;
    }
    default:
        break;
    }
    // All remaining kinds take only the principal selector.
    if (what != Select::principal)
        return false;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // The original bytes are kept in a property, so get_text returns them unchanged, CRs
        // included, while the label shows the converted text.
        l->setProperty("vantrel_text", QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        l->setText(display_text(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        // Putting the cursor at the start shows the beginning of a text longer than the field.
        edit->setCursorPosition(0);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(display_text(text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(text);
    } else {
        return false;
    }
    return true;
}

std::uint64_t DialogRecord::text_changes(int id) const
{
    // Counts the set_text calls made for an id; an id that was never set reads 0.
    const auto found = impl_->text_changes_.find(id);
    return found == impl_->text_changes_.end() ? 0 : found->second;
}

std::optional<std::string> DialogRecord::get_text(int id, Selector selector) const
{
    // Mirrors set_text. The item, principal and state selectors read what set_text wrote, and any
    // case set_text rejects gives nullopt.
    const ControlEntry* e = impl_->entry(id);
    if (!e)
        return std::nullopt;
    QWidget* w = e->widget;
    const Select what = selector.what;
    switch (e->source->kind) {
    case ControlKind::combo_box: {
        auto* b = static_cast<QComboBox*>(w);
        if (what == Select::item) {
            if (selector.index < 1 || selector.index > b->count())
                return std::nullopt;
            return to_bytes(b->itemText(selector.index - 1));
        }
        if (what == Select::principal || what == Select::state)
            return to_bytes(b->currentText());
        return std::nullopt;
    }
    case ControlKind::list_box: {
        auto* l = static_cast<QListWidget*>(w);
        if (what == Select::item) {
            if (selector.index < 1 || selector.index > l->count())
                return std::nullopt;
            return to_bytes(l->item(selector.index - 1)->text());
        }
        if (what == Select::principal || what == Select::state) {
            const auto selected = l->selectedItems();
            // With nothing selected the result is an empty string, not nullopt.
            return selected.isEmpty() ? std::string() : to_bytes(l->currentItem()->text());
        }
        return std::nullopt;
    }
    case ControlKind::tab_control: {
        QTabBar* bar = static_cast<TabHost*>(w)->bar();
        const int index = what == Select::item ? selector.index : (what == Select::principal ? bar->currentIndex() + 1 : 0);
        if (index < 1 || index > bar->count())
            return std::nullopt;
        return to_bytes(bar->tabText(index - 1));
    }
    default:
        break;
    }
    if (what != Select::principal)
        return std::nullopt;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label returns the bytes set_text stored. If that property was never set, the result is
        // empty.
        const QByteArray raw = l->property("vantrel_text").toByteArray();
        return raw.toStdString();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return to_bytes(edit->text());
    // The multi-line edit gives its LFs back as CR LF, as stored_text does.
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return stored_text(m->toPlainText());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return to_bytes(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return to_bytes(g->title());
    return std::nullopt;
}

} // namespace vantrel::platform
