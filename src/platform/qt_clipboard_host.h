#pragma once
// The system clipboard through QClipboard. A CR LF line end of the program's text becomes the
// system's line break, and back.

#include "platform/clipboard_host.h"

namespace vantrel::platform {

class QtClipboardHost final : public ClipboardHost {
public:
    bool set_text(std::string_view text) override;
    std::optional<std::string> text() const override;
};

} // namespace vantrel::platform
