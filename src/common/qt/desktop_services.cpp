/*
 * Installs its members as the program's message, file-dialog, progress and launcher hosts on
 * construction. On destruction it removes each one only while it is still the installed host, so a
 * host installed later stays.
 */
#include "common/qt/desktop_services.h"

namespace vantrel {

DesktopServices::DesktopServices()
{
    set_message_host(&messages_);
    set_file_dialog_host(&file_dialogs_);
    set_progress_host(&progress_);
    platform::set_launcher(&launcher_);
}

DesktopServices::~DesktopServices()
{
    if (&message_host() == &messages_)
        set_message_host(nullptr);
    if (file_dialog_host() == &file_dialogs_)
        set_file_dialog_host(nullptr);
    if (progress_host() == &progress_)
        set_progress_host(nullptr);
    if (&platform::launcher() == &launcher_)
        platform::set_launcher(nullptr);
}

} // namespace vantrel
