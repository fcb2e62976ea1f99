// Building a dialog's widgets from its template.

#include "platform/dialog.h"

#include "platform/dialog_impl.h"
#include "platform/host_metrics.h"
#include "platform/scrolling_client.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QVBoxLayout>

namespace vantrel::platform {

namespace {

// Maps template style bits to a Qt alignment. Horizontally, center wins over right, and right over
// the left default; vertically, vcenter wins over top. For example, center and right together give
// AlignHCenter | AlignTop.
Qt::Alignment text_alignment(std::uint32_t s)
{
    Qt::Alignment a = (s & style::center) ? Qt::AlignHCenter : (s & style::right) ? Qt::AlignRight : Qt::AlignLeft;
    a |= (s & style::vcenter) ? Qt::AlignVCenter : Qt::AlignTop;
    return a;
}

} // namespace

// Creates the window class for the kind, sets the font and base units, then adds the layout,
// client, menu and controls in template order. Last, it sizes the window from the template's
// dialog units. Every path returns true.
bool DialogRecord::Impl::build(const DialogTemplate& t)
{
    template_ = &t;
    // The first hook acts as a click of control 2, the result the header gives for Escape and the
    // close box; the second forwards resizes to dialog_sized().
    WindowHooks hooks{[this] { activate(2); }, [this] { dialog_sized(); }};
    switch (t.kind) {
    case DialogKind::dialog:
        window_ = std::make_unique<DialogBox>(hooks, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                         | Qt::WindowCloseButtonHint);
        break;
    case DialogKind::tool_window: {
        window_ = std::make_unique<DialogBox>(hooks, Qt::Tool | Qt::FramelessWindowHint);
        break;
    }
    case DialogKind::main_window:
    case DialogKind::page:
        window_ = std::make_unique<PlainWindow>(hooks);
        break;
    }
    // root_ is a QPointer, so it stays usable after window_ has been released to a new Qt parent,
    // and it turns null once Qt deletes the window.
    root_ = window_.get();
    // Qt may delete the window with a parent that took it over (a page in its tab control).
    QObject::connect(root_, &QObject::destroyed, this, [this] {
        (void)window_.release();
        controls_.clear();
        shown_ = false;
    });
    // Font and dialog units as the host gives them at the screen's dpi, so the templates and
    // the relayout's rules, made for the host's measures, agree.
    const int dpi = logical_dpi_of(root_);
    root_->setFont(host_font(t.font_name, t.font_points, dpi));
    root_->setWindowTitle(to_qstring(t.title));
    const DialogBaseUnits units = dialog_base_units(t.font_name, t.font_points, dpi);
    base_x_ = units.x;
    base_y_ = units.y;

    // Only the main window and plain dialogs get a layout; the menu bar goes in as the layout's
    // menu bar, above the client rather than inside it.
    if (t.kind == DialogKind::main_window || t.kind == DialogKind::dialog) {
        auto* layout = new QVBoxLayout(root_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (t.menu) {
            menu_bar_ = new QMenuBar(root_);
            layout->setMenuBar(menu_bar_);
        }
        if (t.kind == DialogKind::main_window) {
            // On a screen smaller than the layout needs, the window fits the screen and the
            // pages scroll between the toolbar and the status bar; where the window is large
            // enough, the client fills it as before.
            auto* frame = new ClientFrame(root_);
            layout->addWidget(frame, 1);
            frame_ = frame;
            client_ = frame->client();
            scroll_area_ = frame->scroll_area();
        } else {
            // A dialog larger than its screen takes the room the screen has and scrolls.
            auto* area = new ClientScrollArea(root_);
            area->setWidgetResizable(true);
            client_ = new QWidget;
            area->setWidget(client_);
            layout->addWidget(area, 1);
            scroll_area_ = area;
        }
        // Must follow the creation of menu_bar_, since build_menu adds to it directly.
        if (t.menu)
            build_menu(*t.menu);
    } else {
        // A page, and the progress window (small, without a title bar): the window shows its
        // controls itself.
        client_ = root_;
    }

    // The edge is made before any control, so controls added later as siblings are drawn over it.
    if (t.kind == DialogKind::tool_window) {
        // Without a title bar the window still needs an edge.
        auto* edge = new QFrame(client_);
        edge->setFrameStyle(QFrame::Box | QFrame::Plain);
        edge->setGeometry(0, 0, owner_.du_to_x(t.width), owner_.du_to_y(t.height));
    }
    // previous is the last control that got a widget, handed to make_control so an up-down can
    // bind to the control before it; radios is the group that consecutive radio buttons join.
    QWidget* previous = nullptr;
    QButtonGroup* radios = nullptr;
    for (const ControlTemplate& c : t.controls) {
        make_control(c, previous);
        // Controls with a negative id never enter controls_, so they yield no widget here: they do
        // not become previous, and they end a run of radios.
        const ControlEntry* made = c.id >= 0 ? entry(c.id) : nullptr;
        QWidget* widget = made ? made->widget.data() : nullptr;
        if (c.kind == ControlKind::radio_button && widget) {
            // A new group starts at a radio that follows any non-radio, or at a radio with the
            // group style. For example, radios A, B(group), C give the groups {A} and {B, C}.
            if (!radios || (c.style & style::group))
                radios = new QButtonGroup(root_);
            radios->addButton(static_cast<QRadioButton*>(widget));
        } else {
            radios = nullptr;
        }
        if (widget)
            previous = widget;
    }

    const int w = owner_.du_to_x(t.width);
    const int h = owner_.du_to_y(t.height);
    // The menu bar's hinted height is added only for the main window, so its client keeps the full
    // template height below the menu.
    const int menu_height = menu_bar_ ? menu_bar_->sizeHint().height() : 0;
    if (t.kind == DialogKind::main_window) {
        root_->resize(w, h + menu_height);
    } else if (t.kind == DialogKind::page) {
        root_->resize(w, h);
    } else {
        // Dialogs and tool windows get a fixed size; the main window and pages stay resizable.
        root_->setFixedSize(w, h);
        // Only a plain dialog has a scroll area here, so root_ is a DialogBox and the cast holds.
        // The client is capped at the template size and scrolls when the screen is smaller.
        if (scroll_area_) {
            client_->setMaximumSize(w, h);
            client_->resize(w, h);
            static_cast<DialogBox*>(root_.data())->show_scrolled(scroll_area_, QSize(w, h));
        }
    }
    return true;
}

// open_menus is a stack by depth: entry d is the menu that takes items of depth d+1, or null where
// none may nest. Trace: File(0, id 0) gives [File]; Open(1, id 5) gives [File, null]; Recent(1, id
// 0) gives [File, Recent]; then x(2) lands in Recent.
void DialogRecord::Impl::build_menu(const MenuTemplate& menu)
{
    // Each item arrives as a click of the control with its id, as the buttons do.
    std::vector<QMenu*> open_menus;
    for (const MenuItemTemplate& item : menu.items) {
        // Truncating to the item's depth puts its parent at back(). A jump in depth pads with
        // nulls: depth 0 then depth 2 resizes [File] to [File, null], so the deeper item is
        // dropped.
        open_menus.resize(static_cast<std::size_t>(std::max(0, item.depth)));
        // A top-level item with an id becomes a plain action on the bar, and its null entry keeps
        // anything from nesting under it.
        if (item.depth == 0 && item.id != 0) {
            QAction* action = menu_bar_->addAction(to_qstring(item.text));
            action->setData(item.id);
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, this, [this, id] { activate(id); });
            open_menus.push_back(nullptr);
            continue;
        }
        if (item.depth == 0) {
            open_menus.push_back(menu_bar_->addMenu(to_qstring(item.text)));
            continue;
        }
        // This skips items under an action, under a separator, or under a missing level.
        if (open_menus.empty() || !open_menus.back())
            continue;
        QMenu* parent = open_menus.back();
        // An empty text makes a separator; an id of 0 with text makes a submenu.
        if (item.text.empty()) {
            parent->addSeparator();
            open_menus.push_back(nullptr);
            continue;
        }
        if (item.id == 0) {
            open_menus.push_back(parent->addMenu(to_qstring(item.text)));
            continue;
        }
        const QString text = to_qstring(item.text);
        // The text after a tab is kept only as the shortcut shown beside the item.
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        QAction* action = parent->addAction(tab < 0 ? text : text.left(tab));
        if (tab >= 0)
            // Shown only: the accelerator table does the work, so the menu must not take the key.
            action->setShortcut(QKeySequence(text.mid(tab + 1)));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setData(item.id);
        // Grayed items are disabled. Only checked items are made checkable, so an unchecked item
        // shows no check box.
        action->setEnabled(!item.grayed);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        const int id = item.id;
        QObject::connect(action, &QAction::triggered, this, [this, id] { activate(id); });
        open_menus.push_back(nullptr);
    }
}

// Makes one widget under client_ for the template control, then places it in pixels from dialog
// units. It then links label buddies, applies the disabled and hidden styles, names the widget,
// and registers and connects it when the id is not negative. Only an up-down uses previous.
void DialogRecord::Impl::make_control(const ControlTemplate& c, QWidget* previous)
{
    QWidget* parent = client_;
    QWidget* widget = nullptr;
    const QString text = to_qstring(c.text);
    switch (c.kind) {
    case ControlKind::push_button: {
        auto* b = new QPushButton(text, parent);
        // Without autoDefault, a push button does not become the default just by taking focus;
        // only the default_button style makes one.
        b->setAutoDefault(false);
        b->setDefault((c.style & style::default_button) != 0);
        widget = b;
        break;
    }
    case ControlKind::check_box:
        if (c.style & style::push_like) {
            auto* b = new QPushButton(text, parent);
            b->setCheckable(true);
            b->setAutoDefault(false);
            widget = b;
        } else {
            widget = new QCheckBox(text, parent);
        }
        break;
    case ControlKind::radio_button:
        widget = new QRadioButton(text, parent);
        break;
    case ControlKind::static_text: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(text_alignment(c.style));
        // A static wraps when it is taller than 12 dialog units or has the multiline style.
        l->setWordWrap(c.height > 12 || (c.style & style::multiline));
        if (c.style & style::sunken)
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        widget = l;
        break;
    }
    case ControlKind::group_box:
        widget = new QGroupBox(text, parent);
        break;
    case ControlKind::edit:
        if (c.style & style::multiline) {
            auto* e = new QPlainTextEdit(parent);
            e->setReadOnly(c.style & style::read_only);
            e->setLineWrapMode((c.style & style::no_wrap) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            widget = e;
        } else {
            auto* e = new QLineEdit(text, parent);
            e->setReadOnly(c.style & style::read_only);
            // Only the horizontal bits are passed on, so a line edit is always vertically centred.
            e->setAlignment(text_alignment(c.style & (style::center | style::right)) | Qt::AlignVCenter);
            widget = e;
        }
        break;
    case ControlKind::combo_box: {
        auto* b = new QComboBox(parent);
        // The drop_list style makes the combo box read-only; in an editable one, typed text never
        // becomes a new item.
        b->setEditable(!(c.style & style::drop_list));
        if (b->isEditable())
            b->setInsertPolicy(QComboBox::NoInsert);
        // The template height is that of the open list. For example, 100 units gives (100-12)/8 =
        // 11 visible items, and 40 units gives 3, raised to the floor of 4.
        b->setMaxVisibleItems(std::max(4, (c.height - 12) / 8));
        widget = b;
        break;
    }
    case ControlKind::list_box: {
        auto* l = new QListWidget(parent);
        l->setItemDelegate(new ListItemDelegate(l));
        l->setSelectionMode((c.style & style::multi_select) ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::SingleSelection);
        widget = l;
        break;
    }
    case ControlKind::up_down: {
        auto* u = new UpDownControl(parent);
        // The buddy_int style writes the position into the control made just before. The QPointer
        // lets the routine do nothing once that control has been deleted.
        if ((c.style & style::buddy_int) && previous) {
            QPointer<QWidget> buddy = previous;
            u->on_position = [u, buddy] {
                if (!buddy)
                    return;
                // Blocking the buddy's signals keeps this code-made text from being taken for a
                // user's edit.
                const QSignalBlocker block(buddy);
                if (auto* e = qobject_cast<QLineEdit*>(buddy.data()))
                    e->setText(QString::number(u->position()));
                else if (auto* l = qobject_cast<QLabel*>(buddy.data())) {
                    // A static keeps its bytes beside the text it shows; both must say the count.
                    l->setProperty("vantrel_text", QByteArray::number(u->position()));
                    l->setText(QString::number(u->position()));
                }
            };
        }
        widget = u;
        break;
    }
    case ControlKind::progress_bar: {
        auto* p = new QProgressBar(parent);
        // Progress bars, sliders and scroll bars all start with a range of 0 to 100.
        p->setRange(0, 100);
        p->setValue(0);
        p->setTextVisible(false);
        widget = p;
        break;
    }
    case ControlKind::slider: {
        auto* s = new QSlider((c.style & style::vertical) ? Qt::Vertical : Qt::Horizontal, parent);
        s->setRange(0, 100);
        if (c.style & style::ticks)
            s->setTickPosition(QSlider::TicksBelow);
        widget = s;
        break;
    }
    case ControlKind::scroll_bar: {
        auto* s = new PagedScrollBar((c.style & style::vertical) ? Qt::Vertical : Qt::Horizontal, parent);
        s->set_range_minimum(0);
        s->set_range_maximum(100);
        widget = s;
        break;
    }
    case ControlKind::tab_control:
        widget = new TabHost(parent);
        break;
    case ControlKind::frame: {
        auto* f = new QFrame(parent);
        // The sunken style gives a sunken panel; otherwise a sunken box.
        f->setFrameStyle((c.style & style::sunken) ? (QFrame::Panel | QFrame::Sunken) : (QFrame::Box | QFrame::Sunken));
        widget = f;
        break;
    }
    case ControlKind::picture: {
        auto* l = new QLabel(parent);
        // The template text is used as a file name to load the pixmap from.
        l->setPixmap(QPixmap(text));
        l->setAlignment(Qt::AlignCenter);
        widget = l;
        break;
    }
    }

    int height = owner_.du_to_y(c.height);
    if (c.kind == ControlKind::combo_box)
        height = std::min(height, widget->sizeHint().height());   // the template's height is the open list's
    widget->setGeometry(owner_.du_to_x(c.x), owner_.du_to_y(c.y), owner_.du_to_x(c.width), height);
    // The label's property keeps the template's raw bytes, while the shown text turns CR LF and
    // lone CR into LF, e.g. "a\r\nb\rc" shows as three lines.
    if (c.kind == ControlKind::static_text) {
        // A mnemonic in a label moves to the control that follows it.
        auto* l = static_cast<QLabel*>(widget);
        l->setProperty("vantrel_text", QByteArray(c.text.data(), static_cast<qsizetype>(c.text.size())));
        l->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        // A label with '&' waits for the next control that is neither a static nor a group box and
        // becomes that control's buddy. A later label with '&' takes its place.
        if (text.contains(QLatin1Char('&')))
            pending_buddy_ = l;
    } else if (pending_buddy_ && c.kind != ControlKind::group_box) {
        pending_buddy_->setBuddy(widget);
        pending_buddy_ = nullptr;
    }
    if (c.style & style::disabled)
        widget->setEnabled(false);
    if (c.style & style::hidden)
        widget->setVisible(false);
    // Every widget gets a name, negative ids included, e.g. "control_-1".
    widget->setObjectName(QStringLiteral("control_%1").arg(c.id));
    if (c.id >= 0) {
        // A later control with the same id replaces the earlier entry; the earlier widget stays on
        // screen but can no longer be found by id.
        controls_[c.id] = ControlEntry{&c, widget};
        // A control made anew shows its template's text, whatever was known of the one before.
        ++text_changes_[c.id];
        connect_signals(c.id, widget, c.kind);
    }
}

// Binds each kind's user signals to call() or activate(). Edits bump text_changes_ before sending
// updated and then changed. A tab switch sends tab_changing, shows the new page, then sends
// selection_changed.
void DialogRecord::Impl::connect_signals(int id, QWidget* widget, ControlKind kind)
{
    // Only what the user does is connected: code sets run under a signal blocker.
    switch (kind) {
    case ControlKind::push_button:
        QObject::connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this, [this, id] { activate(id); });
        break;
    case ControlKind::check_box:
    case ControlKind::radio_button:
        QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
                         [this, id] { call(id, DialogEvent::clicked); });
        break;
    case ControlKind::edit:
        if (auto* e = qobject_cast<QLineEdit*>(widget)) {
            // textEdited fires only for typing, pasting and the like, never for setText, so the
            // count and the routines follow the user alone.
            QObject::connect(e, &QLineEdit::textEdited, this, [this, id] {
                ++text_changes_[id];
                call(id, DialogEvent::updated);
                call(id, DialogEvent::changed);
            });
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(widget)) {
            // textChanged also fires on code changes; sets made under a signal blocker keep those
            // out.
            QObject::connect(m, &QPlainTextEdit::textChanged, this, [this, id] {
                ++text_changes_[id];
                call(id, DialogEvent::updated);
                call(id, DialogEvent::changed);
            });
        }
        break;
    case ControlKind::combo_box: {
        auto* b = static_cast<QComboBox*>(widget);
        // activated fires only for a user's pick, not for a selection set in code.
        QObject::connect(b, &QComboBox::activated, this, [this, id] { call(id, DialogEvent::selection_changed); });
        if (b->lineEdit()) {
            QObject::connect(b->lineEdit(), &QLineEdit::textEdited, this, [this, id] {
                ++text_changes_[id];
                call(id, DialogEvent::updated);
                call(id, DialogEvent::changed);
            });
            // The filter watches the inner line edit too, besides the combo box itself, which gets
            // its filter at the end.
            b->lineEdit()->installEventFilter(this);
        }
        break;
    }
    case ControlKind::list_box: {
        auto* l = static_cast<QListWidget*>(widget);
        QObject::connect(l, &QListWidget::itemSelectionChanged, this, [this, id] { call(id, DialogEvent::selection_changed); });
        QObject::connect(l, &QListWidget::itemDoubleClicked, this, [this, id] { call(id, DialogEvent::double_clicked); });
        break;
    }
    case ControlKind::up_down:
        static_cast<UpDownControl*>(widget)->on_user_change = [this, id] { call(id, DialogEvent::changed); };
        break;
    case ControlKind::slider:
    case ControlKind::scroll_bar:
        // valueChanged also fires on code changes unless they run under a blocker.
        QObject::connect(static_cast<QAbstractSlider*>(widget), &QAbstractSlider::valueChanged, this,
                         [this, id] { call(id, DialogEvent::changed); });
        break;
    case ControlKind::tab_control: {
        auto* host = static_cast<TabHost*>(widget);
        QObject::connect(host->bar(), &QTabBar::currentChanged, this, [this, id, host] {
            call(id, DialogEvent::tab_changing);
            host->show_selected_page();
            call(id, DialogEvent::selection_changed);
        });
        break;
    }
    default:
        break;
    }
    // Every control of every kind gets the filter, including those with no signal connected above.
    widget->installEventFilter(this);
}

} // namespace vantrel::platform
