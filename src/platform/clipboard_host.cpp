/*
 * The clipboard host in use is an installed pointer, kept in a function-local static, or otherwise
 * a Qt host made on first use.
 */
#include "platform/clipboard_host.h"

#include "platform/qt_clipboard_host.h"

namespace vantrel::platform {

namespace {

ClipboardHost*& installed_host()
{
    static ClipboardHost* host = nullptr;
    return host;
}

} // namespace

ClipboardHost& clipboard_host()
{
    static QtClipboardHost system;
    ClipboardHost* host = installed_host();
    return host ? *host : system;
}

void set_clipboard_host(ClipboardHost* host)
{
    installed_host() = host;
}

} // namespace vantrel::platform
