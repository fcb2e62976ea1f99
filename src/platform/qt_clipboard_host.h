#pragma once
// The system clipboard through QClipboard. A CR LF line end of the program's text becomes the
// system's line break, and back; a metafile goes as it is.

#include "platform/clipboard_host.h"

namespace vantrel::platform {

class QtClipboardHost final : public ClipboardHost {
public:
    bool set_text(std::string_view text) override;
    bool set_metafile(std::string_view bytes) override;
    std::optional<std::string> text() const override;
};

} // namespace vantrel::platform
