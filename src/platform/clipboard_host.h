#pragma once
// The clipboard: plain text in and out, and a metafile out. Texts are the program's bytes; the
// host decodes them for the system. The desktop's host is the system clipboard; tests install a recording one
// (platform/recording_clipboard_host.h).

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::platform {

class ClipboardHost {
public:
    virtual ~ClipboardHost() = default;
    // Replaces what the clipboard holds by the text; false when the clipboard cannot be had.
    virtual bool set_text(std::string_view text) = 0;
    // Replaces what the clipboard holds by the bytes as an enhanced metafile (the system's
    // "image/x-emf"); false when the clipboard cannot be had.
    virtual bool set_metafile(std::string_view bytes) = 0;
    // The plain text the clipboard holds; nothing when it holds none or cannot be had.
    virtual std::optional<std::string> text() const = 0;
};

// The installed host; the system clipboard unless another was installed.
ClipboardHost& clipboard_host();
// Installs a host (not owned); nullptr puts back the system clipboard.
void set_clipboard_host(ClipboardHost* host);

} // namespace vantrel::platform
