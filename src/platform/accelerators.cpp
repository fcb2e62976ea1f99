#include "platform/accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vantrel::platform {

namespace {

constexpr Qt::KeyboardModifiers compared = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;

} // namespace

std::optional<AcceleratorEntry> match_accelerator(const AcceleratorTable& table, int key,
                                                  Qt::KeyboardModifiers modifiers)
{
    for (const AcceleratorEntry& entry : table.entries)
        if (entry.key == key && (entry.modifiers & compared) == (modifiers & compared))
            return entry;
    return std::nullopt;
}

MessageLoopFilter::MessageLoopFilter(const AcceleratorTable& table, AcceleratorHandler on_accelerator, QObject* parent)
    : QObject(parent), table_(table), on_accelerator_(std::move(on_accelerator))
{
}

bool MessageLoopFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // A key event travels from the focus widget up to its window; it is offered once, at
        // its first receiver. A modal window keeps its keys to itself.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (widget && widget == first && !QApplication::activeModalWidget()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (const auto entry = match_accelerator(table_, key->key(), key->modifiers())) {
                if (event->type() == QEvent::ShortcutOverride) {
                    // Claim the key, so no shortcut of a widget takes it before the key press.
                    event->accept();
                    return true;
                }
                if (on_accelerator_) {
                    KeyMessage message{key->key(), key->modifiers(), (key->modifiers() & Qt::AltModifier) != 0,
                                       entry->command};
                    on_accelerator_(message);
                }
                return true;
            }
        }
    }
    if (message_filter_ && message_filter_(watched, event))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel::platform
