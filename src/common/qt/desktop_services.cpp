#include "common/qt/desktop_services.h"

namespace vantrel {

DesktopServices::DesktopServices()
{
    set_message_host(&messages_);
    set_file_dialog_host(&file_dialogs_);
}

DesktopServices::~DesktopServices()
{
    if (&message_host() == &messages_)
        set_message_host(nullptr);
    if (file_dialog_host() == &file_dialogs_)
        set_file_dialog_host(nullptr);
}

} // namespace vantrel
