#pragma once
// Message boxes on Qt: a QMessageBox with plain text only, owned by the main window of the
// dialog layer where the box asks for it. The query dialogs are the dialog layer's records.

#include "common/message_host.h"

namespace vantrel {

class QtMessageHost final : public MessageHost {
public:
    int show_message_box(const MessageBoxRequest& request) override;
    // Puts the text into control 1205 of the dialog's record and runs it modal with the layer's
    // default owner: the id of the button that ended it, 2 for Escape or the close box, -1 when
    // the dialog is not loaded or already shown.
    int run_query_dialog(int dialog, std::string_view text) override;
};

} // namespace vantrel
