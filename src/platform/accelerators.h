#pragma once
// The accelerator table and the keyboard road of the message loop: every key press is offered
// first to the accelerator table (only while no modal window is up), then to the program's
// message filter, and only then to the widget it was meant for.

#include <QObject>
#include <Qt>

#include <functional>
#include <optional>
#include <span>
#include <string_view>

class QKeyEvent;

namespace vantrel::platform {

struct AcceleratorEntry {
    int key = 0;                                  // Qt::Key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int command = 0;
};

struct AcceleratorTable {
    std::string_view name;
    std::span<const AcceleratorEntry> entries;
};

// A key press that matched the table, as the handler of accelerators receives it.
struct KeyMessage {
    int key = 0;                          // Qt::Key
    Qt::KeyboardModifiers modifiers;
    bool system_key = false;              // pressed with Alt
    int command = 0;                      // the command of the matching entry
};

// The entry the key press matches exactly (same key, same Ctrl, Shift and Alt), if any.
std::optional<AcceleratorEntry> match_accelerator(const AcceleratorTable& table, int key,
                                                  Qt::KeyboardModifiers modifiers);

// Installed on the application: one per program run.
class MessageLoopFilter : public QObject {
public:
    using AcceleratorHandler = std::function<void(const KeyMessage&)>;
    // Sees every event of the application before its widget; true consumes it.
    using MessageFilter = std::function<bool(QObject* receiver, QEvent* event)>;

    MessageLoopFilter(const AcceleratorTable& table, AcceleratorHandler on_accelerator, QObject* parent = nullptr);
    void set_message_filter(MessageFilter filter) { message_filter_ = std::move(filter); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const AcceleratorTable& table_;
    AcceleratorHandler on_accelerator_;
    MessageFilter message_filter_;
};

} // namespace vantrel::platform
