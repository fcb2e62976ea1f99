#pragma once
// Inside a DialogRecord: its widgets, the id map and the callback table.

#include "platform/dialog.h"
#include "platform/dialog_widgets.h"
#include "platform/scrolling_client.h"

#include <QLabel>
#include <QObject>
#include <QScrollArea>

#include <optional>

namespace vantrel::platform {

struct ControlEntry {
    const ControlTemplate* source = nullptr;
    QPointer<QWidget> widget;
};

class DialogRecord::Impl : public QObject {
public:
    explicit Impl(DialogRecord& owner) : owner_(owner) {}

    bool build(const DialogTemplate& dialog_template);
    void destroy();

    const ControlEntry* entry(int id) const;
    void call(int id, DialogEvent event);
    void activate(int id);
    void end(int result);
    void dialog_sized();

    bool eventFilter(QObject* watched, QEvent* event) override;

    DialogRecord& owner_;
    const DialogTemplate* template_ = nullptr;
    std::unique_ptr<QWidget> window_;   // released to Qt when a parent takes the window over
    QPointer<QWidget> root_;            // the window, whoever owns it
    QPointer<QWidget> client_;
    QPointer<QMenuBar> menu_bar_;
    QPointer<QScrollArea> scroll_area_;
    QPointer<ClientFrame> frame_;   // the main window's only
    std::map<int, ControlEntry> controls_;
    std::map<std::pair<int, DialogEvent>, DialogCallback> callbacks_;
    std::map<int, std::uint64_t> text_changes_;   // kept over release(): counts never go back
    std::function<void(DialogRecord&)> modal_hook_;
    QPointer<QWidget> modal_owner_;
    std::optional<QPoint> last_frame_corner_;   // of a modal box when it last closed
    bool shown_ = false;
    bool modal_ = false;
    int result_ = 0;
    QPointer<QLabel> pending_buddy_;
    double base_x_ = 6;    // dialog base units of the dialog font, pixels
    double base_y_ = 13;

private:
    void make_control(const ControlTemplate& control, QWidget* previous);
    void connect_signals(int id, QWidget* widget, ControlKind kind);
    void build_menu(const MenuTemplate& menu);
};

} // namespace vantrel::platform
