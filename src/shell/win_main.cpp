#include "shell/win_main.h"

#include "common/file_units.h"
#include "common/message_host.h"
#include "common/messages.h"
#include "common/page_setup.h"
#include "common/progress.h"
#include "common/split_path.h"
#include "common/qt/page_setup_fonts.h"
#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"
#include "resources/images.h"
#include "shell/component_dialogs.h"
#include "shell/dispatcher.h"
#include "shell/graph_binding.h"
#include "shell/keys_and_toolbar.h"
#include "shell/message_filter.h"
#include "shell/relayout.h"
#include "shell/timers.h"
#include "shell/vantrel_ini.h"
#include "shell/window_opening.h"
#include "views/find.h"
#include "views/graph/graph_page.h"
#include "views/text_page.h"

#include <QApplication>

#include <algorithm>
#include <cerrno>

namespace vantrel::shell {

using platform::DialogEvent;
using platform::DialogRecord;
using platform::dialog_records;
using platform::main_window;

namespace {

// The routines that exist are bound; the dialogs whose routines are still to come keep the
// layer's defaults.
void bind_callbacks(DialogRecord& record)
{
    switch (record.id()) {
    case platform::dialog_id::main:
        record.set_callback(platform::dialog_id::main, DialogEvent::dialog_init, vantrel_sub);
        record.set_callback(platform::dialog_id::main, DialogEvent::dialog_sized, vantrel_sub);
        bind_main_window_commands(record);
        break;
    case platform::dialog_id::param_page:
        bind_parameter_page(record);
        break;
    case platform::dialog_id::lifetimes:
        bind_lifetime_dialog(record);
        break;
    case platform::dialog_id::resolution:
        bind_resolution_dialog(record);
        break;
    case platform::dialog_id::page_setup:
        record.set_callback(platform::dialog_id::page_setup, DialogEvent::dialog_init, setupfonts);
        break;
    case platform::dialog_id::text_page:
        views::bind_text_page_callbacks(record);
        break;
    case platform::dialog_id::find:
        views::bind_find_callbacks(record);
        break;
    case platform::dialog_id::graph_page:
    case platform::dialog_id::select_spectra:
        graph::bind_graph_page_callbacks(record, resources::drag_cursor());
        break;
    default:
        break;
    }
}

void report_init_failure()
{
    MessageBoxRequest box;
    box.title = "Error";
    box.text = "Error initializing application Vantrel";
    box.buttons = BoxButtons::ok;
    box.icon = BoxIcon::exclamation;
    box.owner = BoxOwner::main_window;   // not shown yet, so it has none
    box.style = 0;
    message_host().show_message_box(box);
}

// The seven records that shut-down releases, in its order. Releasing one never loaded does nothing.
void release_dialogs()
{
    platform::DialogRecords& r = dialog_records();
    for (DialogRecord* record : {&r.param_page, &r.resolution, &r.select_spectra, &r.lifetimes, &r.text_page,
                                 &r.graph_page, &r.main})
        record->release();
}

} // namespace

void vantrel_sub(DialogRecord& dialog, int, DialogEvent event)
{
    switch (event) {
    case DialogEvent::dialog_init: {
        // The pages live in the tab control, hidden until their tab is selected.
        QWidget* tabs = dialog.control(1074);
        platform::DialogRecords& r = dialog_records();
        for (DialogRecord* page : {&r.text_page, &r.graph_page, &r.param_page})
            page->modeless(tabs, platform::ShowState::hidden);
        dialog.set_integer(1074, 1, platform::Select::state);
        break;
    }
    case DialogEvent::dialog_destroy:
        QCoreApplication::exit(0);
        break;
    case DialogEvent::dialog_sized:
        resizing_vantrel(dialog);
        break;
    default:
        break;
    }
}

StartOutcome start_up(ProgramRun& run, bool install_desktop_services)
{
    // 1. No main window yet, no fonts made, no relayout done: the first one opens the window.
    main_window().hwnd_main = nullptr;
    main_window().last_size[0] = main_window().last_size[1] = 0;
    font_state().hfont_current.reset();
    font_state().hfont_report.reset();
    if (install_desktop_services)
        run.services = std::make_unique<DesktopServices>();

    // 2. The held log: created or emptied, and held until exit; a second copy fails here.
    OpenMode log_mode;
    log_mode.status = OpenStatus::replace;
    log_mode.exclusive = true;
    if (const int status = open_unit(unit::log, log_file_name, log_mode); status != 0) {
        // Only another copy's lock means another copy: anything else the user must be able to mend.
        if (status == EWOULDBLOCK) {
            warn("Vantrel may already be running");
            return StartOutcome::already_running;
        }
        warn("Vantrel cannot create its log file " + absolute_path(log_file_name) + ": " + ios_reason(status));
        return StartOutcome::log_unavailable;
    }

    // 3. The dialogs, each with its callbacks bound before the next is made.
    resources::load_pictures();
    platform::DialogRecords& records = dialog_records();
    for (const platform::DialogTemplate* t : resources::all_dialog_templates()) {
        const int id = t->id;
        DialogRecord* record = records.slot(id);
        if (!record || !record->load(*t)) {
            if (id == platform::dialog_id::find) {
                release_dialogs();
                close_unit(unit::log);
                return StartOutcome::ended_silently;
            }
            report_init_failure();
            return StartOutcome::failed;
        }
        bind_callbacks(*record);
        if (record == &dialog_records().select_spectra)
            record->modeless(nullptr, platform::ShowState::hidden);
    }

    if (install_desktop_services) {
        run.progress = std::make_unique<QtProgressHost>();
        set_progress_host(run.progress.get());
    }

    // 4. The main window, which makes its pages as it opens, and is put in its place and fitted
    // to the screen from what the window manager and the screen report, whenever they do.
    DialogRecord& main = dialog_records().main;
    if (!main.modeless()) {
        report_init_failure();
        return StartOutcome::failed;
    }
    WindowOpening::begin(*main.window());

    // 5. The icon of every window of the program.
    main_window().hwnd_main = main.handle();
    QApplication::setWindowIcon(resources::program_icon());

    // 6. The accelerator table, offered every key first.
    const platform::AcceleratorTable* table = resources::accelerator_table("ACCELERATORS");
    if (!table) {
        release_dialogs();
        close_unit(unit::log);
        return StartOutcome::ended_silently;
    }
    run.loop_filter = std::make_unique<platform::MessageLoopFilter>(*table, accel_vantrelchar);
    run.loop_filter->set_message_filter(check_vantrelmessage);
    qApp->installEventFilter(run.loop_filter.get());

    bind_graph_to_shell();
    run.graph_printer = std::make_unique<graph::PrintJobGraphPrinter>();
    graph::set_graph_printer(run.graph_printer.get());

    // 7. The start-up state.
    vantrel_ini(main, settings_file_name);
    return StartOutcome::running;
}

int run_message_loop()
{
    return QApplication::exec();
}

int shut_down(ProgramRun& run, int exit_code)
{
    // 1. Fonts are values; dropping them is all their deletion needs.
    font_state().hfont_report.reset();
    font_state().hfont_current.reset();
    // 2. Every one-shot timer still pending.
    kill_all_timers();
    if (run.loop_filter)
        qApp->removeEventFilter(run.loop_filter.get());
    run.loop_filter.reset();
    // 3. The dialogs in their order.
    if (run.progress && progress_host() == run.progress.get())
        set_progress_host(nullptr);
    run.progress.reset();
    if (run.graph_printer && graph::graph_printer() == run.graph_printer.get())
        graph::set_graph_printer(nullptr);
    run.graph_printer.reset();
    release_dialogs();
    // 4. The log stays on disk.
    close_unit(unit::log);
    main_window().hwnd_main = nullptr;
    return exit_code;
}

int start_exit_code(StartOutcome outcome)
{
    return outcome == StartOutcome::log_unavailable ? 1 : 0;
}

int win_main()
{
    ProgramRun run;
    const StartOutcome outcome = start_up(run);
    if (outcome == StartOutcome::running)
        return shut_down(run, run_message_loop());
    return start_exit_code(outcome);
}

} // namespace vantrel::shell
