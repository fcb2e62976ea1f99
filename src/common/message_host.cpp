/*
 * Keeps the process-wide message host behind a pointer that always points at a host; the silent
 * default answers every box as failed and every dialog as not shown.
 */
#include "common/message_host.h"

namespace vantrel {
namespace {

class SilentHost final : public MessageHost {
public:
    int show_message_box(const MessageBoxRequest&) override { return box_answer::failed; }
    int run_query_dialog(int, std::string_view) override { return -1; }
};

SilentHost silent_host;
MessageHost* installed_host = &silent_host;

} // namespace

MessageHost& message_host() { return *installed_host; }

// nullptr falls back to the silent host, so message_host() never dereferences null.
void set_message_host(MessageHost* host) { installed_host = host ? host : &silent_host; }

} // namespace vantrel
