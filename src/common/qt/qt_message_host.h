#pragma once
// Message boxes on Qt: a QMessageBox with plain text only. The query dialogs run through the
// dialog layer when one is attached.

#include <QPointer>
#include <QWidget>

#include <functional>

#include "common/message_host.h"

namespace vantrel {

class QtMessageHost final : public MessageHost {
public:
    // Runs a query dialog: puts the text into its control 1205 and runs it modal; returns the id
    // of the button that ended it, 2 for Escape or the close box, -1 when it cannot be shown.
    using QueryDialogRunner = std::function<int(int dialog, std::string_view text)>;

    QtMessageHost() = default;

    // The window that boxes owned by the main window get as parent; none before it exists.
    void set_main_window(QWidget* window) { main_window_ = window; }
    void set_query_dialog_runner(QueryDialogRunner runner) { query_runner_ = std::move(runner); }

    int show_message_box(const MessageBoxRequest& request) override;
    int run_query_dialog(int dialog, std::string_view text) override;

private:
    QPointer<QWidget> main_window_;
    QueryDialogRunner query_runner_;
};

} // namespace vantrel
