#pragma once
// The program's run: the single-instance guard on the held log file, the fourteen dialogs made
// and kept for the whole run, the main window shown, the message loop with the accelerator
// table offered first, and the ordered shut-down.
//
//   QApplication app(argc, argv);
//   return vantrel::shell::win_main();
//
// Tests run the pieces: start_up() without the loop, then shut_down().

#include "common/qt/desktop_services.h"
#include "common/qt/qt_progress_host.h"
#include "platform/accelerators.h"
#include "platform/dialog.h"
#include "views/graph/graph_print_job.h"

#include <memory>
#include <string_view>

namespace vantrel::shell {

inline constexpr std::string_view log_file_name = "Vantrel.log";
inline constexpr std::string_view settings_file_name = "Vantrel.ini";

enum class StartOutcome {
    running,          // the main window is up; run the loop
    already_running,  // another copy holds the log; told so
    log_unavailable,  // the log cannot be created for another reason; told so
    failed,           // a dialog could not be made; told so
    ended_silently,   // Find could not be made or the accelerator table is missing: shut down
};

// What lives from start-up to shut-down besides the shared records.
struct ProgramRun {
    std::unique_ptr<DesktopServices> services;
    std::unique_ptr<QtProgressHost> progress;   // the progress window, once its dialog exists
    std::unique_ptr<platform::MessageLoopFilter> loop_filter;
    std::unique_ptr<graph::PrintJobGraphPrinter> graph_printer;   // the printed graph's job
};

// Start-up up to the message loop. The message, file-dialog and progress hosts already
// installed stay in place when install_desktop_services is false (tests script them).
StartOutcome start_up(ProgramRun& run, bool install_desktop_services = true);
// The message loop: returns the code the main window's end posted.
int run_message_loop();
// Shut-down: fonts, the dialogs in their order, the log; returns the exit code.
int shut_down(ProgramRun& run, int exit_code);

// The exit code of a start that did not reach the message loop: 0 unless the start failed for a
// reason the user must see in the code too (the log could not be created).
int start_exit_code(StartOutcome outcome);

// The whole run; the application object must exist.
int win_main();

// VANTRELSUB: the main window's callback.
void vantrel_sub(platform::DialogRecord& dialog, int id, platform::DialogEvent event);

} // namespace vantrel::shell
