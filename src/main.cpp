// The process entry: the application object, then the program's run.

#include "platform/dialog_records.h"
#include "shell/win_main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int code = vantrel::shell::win_main();
    // Whatever the run kept, its windows go before the application object.
    vantrel::platform::reset_dialog_records();
    return code;
}
