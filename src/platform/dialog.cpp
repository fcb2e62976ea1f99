/*
 * Runs a dialog built from a template as a live Qt window and sends its events to bound routines.
 * DialogRecord forwards to its Impl, which holds the template, the root widget, the controls by id
 * and the routines keyed by (id, event). A record is loaded, then shown modally or modelessly.
 * Each showing calls dialog_init first and dialog_destroy when it ends. release() or the
 * destructor tears everything down, and afterwards load() accepts a template again.
 */
#include "platform/dialog.h"

#include "platform/dialog_impl.h"
#include "platform/dialog_records.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QStringDecoder>
#include <QTimer>

namespace vantrel::platform {

QString to_qstring(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text = utf8.decode(view);
    // Files written on other systems hold single-byte text; show it as such rather than as
    // replacement characters.
    if (utf8.hasError())
        return QString::fromLatin1(view);
    return text;
}

// Always UTF-8, so text that to_qstring read as Latin-1 comes back as different bytes than went
// in.
std::string to_bytes(const QString& text)
{
    return text.toUtf8().toStdString();
}

bool DialogRecord::Impl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // Focus moving between the dialog's own controls, not a window coming or going.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            QObject* target = watched;
            // The line edit of an editable combo box takes the focus itself. The combo box is the
            // registered control, so the event is credited to it.
            if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && qobject_cast<QComboBox*>(edit->parent()))
                target = edit->parent();
            // The first control holding the widget gets the event. A widget that is no control is
            // passed over.
            for (const auto& [id, control] : controls_) {
                if (control.widget == target) {
                    call(id, event->type() == QEvent::FocusIn ? DialogEvent::gain_focus : DialogEvent::lose_focus);
                    break;
                }
            }
        }
    }
    // The event always goes on: routines observe focus changes and never consume them.
    return QObject::eventFilter(watched, event);
}

const ControlEntry* DialogRecord::Impl::entry(int id) const
{
    const auto found = controls_.find(id);
    // A control whose widget pointer is null counts as absent.
    if (found == controls_.end() || !found->second.widget)
        return nullptr;
    return &found->second;
}

void DialogRecord::Impl::call(int id, DialogEvent event)
{
    const auto found = callbacks_.find({id, event});
    if (found == callbacks_.end())
        return;
    // A copy: the routine may bind another routine in its place.
    const DialogCallback callback = found->second;
    // The routine receives the owning DialogRecord, not the Impl.
    callback(owner_, id, event);
}

void DialogRecord::Impl::activate(int id)
{
    // A clicked routine takes precedence over every default, ending the dialog included.
    if (callbacks_.contains({id, DialogEvent::clicked})) {
        call(id, DialogEvent::clicked);
        return;
    }
    // Without a routine of its own a push button, Escape or the close box ends the dialog with
    // its id. The main window ends only by the program's own command.
    if (!template_ || template_->kind == DialogKind::main_window || template_->kind == DialogKind::page)
        return;
    const ControlEntry* control = entry(id);
    // Id 2 ends the dialog even when no control carries it. Any other id must name a push button,
    // so activating, for example, a check box with no routine does nothing.
    if (id == 2 || (control && control->source->kind == ControlKind::push_button))
        end(id);
}

void DialogRecord::Impl::end(int result)
{
    // A second end is ignored and keeps the first result.
    if (!shown_)
        return;
    result_ = result;
    shown_ = false;
    if (modal_) {
        // The modal run returns, then the destroy callback runs (see modal()).
        if (auto* box = qobject_cast<QDialog*>(root_.data()))
            box->done(result);
        return;
    }
    // A modeless dialog is only hidden, not deleted, so it can be shown again. Its destroy routine
    // runs here because no modal run returns to call it.
    if (root_)
        root_->hide();
    call(template_->id, DialogEvent::dialog_destroy);
}

void DialogRecord::Impl::dialog_sized()
{
    // Only while shown, so a resize before showing or after ending calls nothing.
    if (shown_ && template_)
        call(template_->id, DialogEvent::dialog_sized);
}

void DialogRecord::Impl::destroy()
{
    // A modal box is hidden when its run returns; only a shown modeless root is hidden here.
    if (shown_ && root_ && !modal_)
        root_->hide();
    shown_ = false;
    // Every destroyed-signal connection to this Impl is cut before the root is taken down below,
    // so its deletion reaches no handler of this half-cleared record.
    if (root_)
        QObject::disconnect(root_, &QObject::destroyed, this, nullptr);
    if (auto* host = root_ ? qobject_cast<TabHost*>(root_->parentWidget()) : nullptr)
        host->remove_page(root_);
    // Clearing the routines means nothing can fire after release.
    controls_.clear();
    callbacks_.clear();
    modal_hook_ = nullptr;
    if (window_) {
        // Resetting window_ deletes the window it owns and, with it, the widget tree.
        window_.reset();
    } else if (root_) {
        // A page belongs to its tab control: let Qt take it down with the parent's next turn.
        root_->hide();
        root_->deleteLater();
    }
    root_ = nullptr;
    client_ = nullptr;
    menu_bar_ = nullptr;
    scroll_area_ = nullptr;
    frame_ = nullptr;
    template_ = nullptr;
    // With template_ null, load() accepts a new template and is_loaded() reports false.
    result_ = 0;
}

// ---- DialogRecord ------------------------------------------------------------------------

DialogRecord::DialogRecord() : impl_(std::make_unique<Impl>(*this)) {}

DialogRecord::~DialogRecord()
{
    release();
}

DialogRecord::Impl& DialogRecord::impl()
{
    return *impl_;
}

bool DialogRecord::load(const DialogTemplate& dialog_template)
{
    // Refused while a template is held, for ids of zero or below, and before a QApplication
    // exists, since widgets cannot be made without one.
    if (impl_->template_ || dialog_template.id <= 0 || !QApplication::instance())
        return false;
    return impl_->build(dialog_template);
}

void DialogRecord::release()
{
    if (impl_)
        impl_->destroy();
}

bool DialogRecord::is_loaded() const
{
    // Both are needed: a null root makes the record unloaded even while its template is held.
    return impl_->template_ != nullptr && impl_->root_;
}

int DialogRecord::id() const
{
    return impl_->template_ ? impl_->template_->id : 0;
}

bool DialogRecord::set_callback(int id, DialogEvent event, DialogCallback callback)
{
    if (!impl_->template_)
        return false;
    const bool dialog_itself = id == impl_->template_->id;
    // Besides the dialog itself and its live controls, id 2 is always accepted, and any id is
    // accepted when there is a menu bar.
    if (!dialog_itself && !impl_->entry(id) && !(impl_->menu_bar_ || id == 2))
        return false;
    // An empty callback unbinds the pair instead of binding it.
    auto bind = [this, id, &callback](DialogEvent e) {
        if (callback)
            impl_->callbacks_[{id, e}] = callback;
        else
            impl_->callbacks_.erase({id, e});
    };
    bind(event);
    // Binding dialog_init on the dialog also binds the same routine to dialog_destroy. One routine
    // then sees both ends of each showing and must tell them apart by the event.
    if (dialog_itself && event == DialogEvent::dialog_init)
        bind(DialogEvent::dialog_destroy);
    return true;
}

bool DialogRecord::has_callback(int id, DialogEvent event) const
{
    return impl_->callbacks_.contains({id, event});
}

void DialogRecord::set_title(std::string_view title)
{
    if (impl_->root_)
        impl_->root_->setWindowTitle(to_qstring(title));
}

std::string DialogRecord::title() const
{
    return impl_->root_ ? to_bytes(impl_->root_->windowTitle()) : std::string();
}

int DialogRecord::modal(QWidget* owner)
{
    auto* box = qobject_cast<QDialog*>(impl_->root_.data());
    // Only a QDialog root runs modally, and not while already shown; -1 otherwise.
    if (!box || impl_->shown_)
        return -1;
    if (!owner)
        owner = main_window().hwnd_main;
    if (owner && owner->window() != box && box->parentWidget() != owner->window()) {
        // Keep the flags: setParent() resets them. Only a new owner does it: each setParent()
        // takes the frame's corner for the window's own and moves the box by its title bar.
        const Qt::WindowFlags flags = box->windowFlags();
        box->setParent(owner->window(), flags);
    }
    impl_->modal_ = true;
    impl_->shown_ = true;
    impl_->result_ = 0;
    impl_->call(id(), DialogEvent::dialog_init);
    if (!impl_->shown_) {
        // The init routine ended the dialog at once.
        impl_->modal_ = false;
        impl_->call(id(), DialogEvent::dialog_destroy);
        return impl_->result_;
    }
    if (impl_->modal_hook_) {
        auto hook = std::move(impl_->modal_hook_);
        impl_->modal_hook_ = nullptr;
        // The hook is moved out, so it runs once, on the first turn of the event loop that exec
        // starts. It is skipped if the box is gone by then, and a later showing runs without it
        // unless it is set again.
        QTimer::singleShot(0, box, [this, hook] { hook(*this); });
    }
    if (impl_->last_frame_corner_)
        // Opened before: the box stands where it was left, placed by its frame's corner as its
        // first opening placed it; its own corner there would put it a title bar lower.
        box->move(*impl_->last_frame_corner_);
    // Application modality blocks input to every other window while exec runs.
    box->setWindowModality(Qt::ApplicationModal);
    // A routine may delete the box during exec; the guard keeps its position from being read
    // afterwards.
    QPointer<QDialog> guard(box);
    box->exec();
    if (guard) {
        // The frame's corner is kept for the next showing's move above.
        impl_->last_frame_corner_ = box->frameGeometry().topLeft();
        box->hide();
    }
    impl_->modal_ = false;
    impl_->shown_ = false;
    // The state is cleared and the result read before dialog_destroy. The routine sees the dialog
    // as not shown, and a set_result inside it does not change what modal returns.
    const int result = impl_->result_;
    impl_->call(id(), DialogEvent::dialog_destroy);
    return result;
}

bool DialogRecord::modeless(QWidget* parent, ShowState show)
{
    QWidget* root = impl_->root_;
    if (!root || impl_->shown_)
        return false;
    // A tab host takes the root as its page. Any other parent becomes the owner of its window,
    // except for the main window, which stays top level.
    if (auto* host = qobject_cast<TabHost*>(parent)) {
        host->add_page(id(), root);
    } else if (parent && impl_->template_->kind != DialogKind::main_window) {
        const Qt::WindowFlags flags = root->windowFlags();
        root->setParent(parent->window(), flags);
    }
    impl_->modal_ = false;
    impl_->shown_ = true;
    impl_->result_ = 0;
    impl_->call(id(), DialogEvent::dialog_init);
    // If the init routine ended the dialog, it is never shown, yet the call still returns true.
    if (!impl_->shown_)
        return true;
    // A page shows when its host shows the selected page. A window shows only for
    // ShowState::normal; otherwise it stays hidden.
    if (auto* host = qobject_cast<TabHost*>(root->parentWidget()))
        host->show_selected_page();
    else if (show == ShowState::normal)
        root->show();
    return true;
}

void DialogRecord::set_result(int result)
{
    impl_->result_ = result;
}

void DialogRecord::exit()
{
    // Ends with the result set last by set_result, or 0 if none was set since this showing began.
    impl_->end(impl_->result_);
}

void DialogRecord::exit(int result)
{
    impl_->end(result);
}

QWidget* DialogRecord::handle() const
{
    // Null while not shown, unlike window(), which returns the root in any state.
    return impl_->shown_ ? impl_->root_.data() : nullptr;
}

bool DialogRecord::is_shown() const
{
    return impl_->shown_;
}

QWidget* DialogRecord::window() const
{
    return impl_->root_;
}

QWidget* DialogRecord::client() const
{
    return impl_->client_;
}

QWidget* DialogRecord::control(int id) const
{
    const ControlEntry* e = impl_->entry(id);
    return e ? e->widget.data() : nullptr;
}

QMenuBar* DialogRecord::menu_bar() const
{
    return impl_->menu_bar_;
}

QScrollArea* DialogRecord::scroll_area() const
{
    return impl_->scroll_area_;
}

QWidget* DialogRecord::frame() const
{
    return impl_->frame_;
}

void DialogRecord::hold_bar(QWidget* bar, BarEdge edge)
{
    if (impl_->frame_)
        impl_->frame_->hold_bar(bar, edge);
}

void DialogRecord::set_client_minimum(QSize size)
{
    if (impl_->frame_)
        impl_->frame_->set_client_minimum(size);
}

std::vector<int> DialogRecord::control_ids() const
{
    std::vector<int> ids;
    // One id per control entry, including entries whose widget is gone, which control() reports as
    // null.
    for (const auto& [id, control] : impl_->controls_)
        ids.push_back(id);
    return ids;
}

int DialogRecord::du_to_x(int du) const
{
    // Four dialog units per base_x_: with base_x_ 8, 10 units give 20 pixels, and the result
    // truncates.
    return static_cast<int>(du * impl_->base_x_ / 4);
}

int DialogRecord::du_to_y(int du) const
{
    // Eight units per base_y_: with base_y_ 16, 5 units give 10 pixels.
    return static_cast<int>(du * impl_->base_y_ / 8);
}

void DialogRecord::activate(int id)
{
    impl_->activate(id);
}

void DialogRecord::set_modal_hook(std::function<void(DialogRecord&)> hook)
{
    // Set it before modal(). Only the next modal showing that gets past dialog_init uses the hook
    // and clears it.
    impl_->modal_hook_ = std::move(hook);
}

} // namespace vantrel::platform
