#pragma once
// The desktop's message boxes, file dialogs, progress window, launcher and printer, installed as the program's
// hosts for the lifetime of the object (start-up keeps one until shut-down). The status bar
// installs itself when create_status_bar() makes it.

#include "common/qt/qt_file_dialog_host.h"
#include "common/qt/qt_message_host.h"
#include "common/qt/qt_progress_host.h"
#include "platform/launcher.h"
#include "platform/qt_printer_host.h"

namespace vantrel {

class DesktopServices {
public:
    DesktopServices();
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

private:
    QtMessageHost messages_;
    QtFileDialogHost file_dialogs_;
    QtProgressHost progress_;
    platform::QtLauncher launcher_;
    platform::QtPrinterHost printer_;   // installs itself
};

} // namespace vantrel
