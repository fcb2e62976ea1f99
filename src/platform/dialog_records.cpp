/*
 * Keeps one DialogRecords, created on first use, and one MainWindow for the whole run. by_id finds
 * a record by the id it reports, and slot maps the fixed dialog ids to their members.
 * reset_dialog_records releases every record in reverse load order, with the main window last, and
 * clears hwnd_main. It also runs as a Qt post routine, so the widgets are gone before the
 * application object.
 */
#include "platform/dialog_records.h"

#include <QCoreApplication>

#include <memory>

namespace vantrel::platform {

namespace {

// A function-local static pointer, so the records are built on the first call to dialog_records()
// rather than at static initialisation.
std::unique_ptr<DialogRecords>& records_store()
{
    static std::unique_ptr<DialogRecords> records;
    return records;
}

} // namespace

DialogRecord* DialogRecords::by_id(int id)
{
    // A linear search over all 14 records in load order; the first record whose id() matches wins.
    for (DialogRecord* r : all())
        if (r->id() == id)
            return r;
    return nullptr;
}

DialogRecord* DialogRecords::slot(int id)
{
    switch (id) {
    case dialog_id::main: return &main;
    case dialog_id::text_page: return &text_page;
    case dialog_id::about: return &about;
    case dialog_id::page_setup: return &page_setup;
    case dialog_id::lifetimes: return &lifetimes;
    case dialog_id::resolution: return &resolution;
    case dialog_id::find: return &find;
    case dialog_id::query_okall: return &query_okall;
    case dialog_id::query_separate: return &query_separate;
    case dialog_id::query_append: return &query_append;
    case dialog_id::graph_page: return &graph_page;
    case dialog_id::select_spectra: return &select_spectra;
    case dialog_id::param_page: return &param_page;
    case dialog_id::progress: return &progress;
    default: return nullptr;
    }
}

std::array<DialogRecord*, 14> DialogRecords::all()
{
    return {&main,        &text_page,   &about,          &page_setup,   &lifetimes,
            &resolution,  &find,        &query_okall,    &query_separate, &query_append,
            &graph_page,  &select_spectra, &param_page,  &progress};
}

DialogRecords& dialog_records()
{
    auto& records = records_store();
    // The post routine is registered only when the records are first made, so it is added once per
    // run.
    if (!records) {
        records = std::make_unique<DialogRecords>();
        // Widgets must go before the application object does.
        qAddPostRoutine(&reset_dialog_records);
    }
    return *records;
}

void reset_dialog_records()
{
    auto& records = records_store();
    if (!records)
        return;
    // Pages and owned dialogs first, the main window last.
    auto all = records->all();
    // Reverse load order releases pages and owned dialogs before the main window; main is skipped
    // here and released on its own afterwards.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it != &records->main)
            (*it)->release();
    records->main.release();
    // The main window's widgets are gone, so its handle is cleared along with them.
    main_window().hwnd_main = nullptr;
}

MainWindow& main_window()
{
    static MainWindow window;
    return window;
}

void reset_main_window()
{
    // Replaces every handle and size with defaults; the function-local static itself stays.
    main_window() = MainWindow{};
}

} // namespace vantrel::platform
