#pragma once
// A clipboard for tests: keeps what was put on it, can stand for a clipboard that another
// program holds open, and installs itself for its lifetime.

#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard_host.h"

namespace vantrel::platform {

class RecordingClipboardHost final : public ClipboardHost {
public:
    RecordingClipboardHost() { set_clipboard_host(this); }
    ~RecordingClipboardHost() override { set_clipboard_host(nullptr); }
    RecordingClipboardHost(const RecordingClipboardHost&) = delete;
    RecordingClipboardHost& operator=(const RecordingClipboardHost&) = delete;

    bool set_text(std::string_view text) override
    {
        if (busy)
            return false;
        held = std::string(text);
        metafile.reset();
        writes.push_back(held.value());
        return true;
    }
    bool set_metafile(std::string_view bytes) override
    {
        if (busy)
            return false;
        metafile = std::string(bytes);
        held.reset();
        return true;
    }
    std::optional<std::string> text() const override
    {
        if (busy)
            return std::nullopt;
        return held;
    }

    bool busy = false;                  // another program holds the clipboard
    std::optional<std::string> held;    // the text the clipboard holds
    std::optional<std::string> metafile;   // the metafile it holds instead
    std::vector<std::string> writes;    // every text put on it, in order
};

} // namespace vantrel::platform
