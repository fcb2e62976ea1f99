#pragma once
// The dialogs the program keeps for its whole run, one record per template, and the main
// window's handles. Both are filled at start-up; tests reset them.

#include "platform/dialog.h"

#include <QPointer>
#include <QWidget>

#include <array>

namespace vantrel::platform {

// Resource ids of the program's dialogs.
namespace dialog_id {
inline constexpr int main = 170;
inline constexpr int text_page = 171;
inline constexpr int about = 145;
inline constexpr int page_setup = 136;
inline constexpr int lifetimes = 173;
inline constexpr int resolution = 174;
inline constexpr int find = 152;
inline constexpr int query_okall = 120;
inline constexpr int query_separate = 179;
inline constexpr int query_append = 140;
inline constexpr int graph_page = 147;
inline constexpr int select_spectra = 148;
inline constexpr int param_page = 172;
inline constexpr int progress = 108;
} // namespace dialog_id

struct DialogRecords {
    // In the order in which start-up loads them.
    DialogRecord main;              // DLG_MAIN 170
    DialogRecord text_page;         // DLG_TEXTPAGE 171
    DialogRecord about;             // DLG_ABOUT 145
    DialogRecord page_setup;        // DLG_PAGESETUP 136
    DialogRecord lifetimes;         // DLG_LIFETIMES 173
    DialogRecord resolution;        // DLG_RESOLUTION 174
    DialogRecord find;              // DLG_FIND 152
    DialogRecord query_okall;       // DLG_QUERY_OKALL 120
    DialogRecord query_separate;    // DLG_QUERY_SEPARATE 179
    DialogRecord query_append;      // DLG_QUERY_APPEND 140
    DialogRecord graph_page;        // DLG_GRAPHPAGE 147
    DialogRecord select_spectra;    // DLG_SELECTSPECTRA 148
    DialogRecord param_page;        // DLG_PARAMPAGE 172
    DialogRecord progress;          // DLG_PROGRESS 108

    // The record loaded with a dialog id, null for an unknown id or one not loaded.
    DialogRecord* by_id(int id);
    // The member that is meant to hold a dialog id, whether loaded or not.
    DialogRecord* slot(int id);
    // All 14 in load order.
    std::array<DialogRecord*, 14> all();
};

DialogRecords& dialog_records();
// Releases every dialog (pages before the main window).
void reset_dialog_records();

// The main window's handles. hwnd_main is null until the main window is shown; it owns the
// program's owned message boxes and is the default owner of modal dialogs.
struct MainWindow {
    QPointer<QWidget> hwnd_main;
    static constexpr int id_statusbar = 201;
    QPointer<QWidget> hwnd_statusbar;
    static constexpr int id_toolbar = 202;
    QPointer<QWidget> hwnd_toolbar;
    int iw_main = 0;
    int ih_main = 0;
    float unit_layout = 0.0f;           // the layout unit of the last relayout
    int last_size[2] = {0, 0};          // outer width and height of the last relayout
};

MainWindow& main_window();
void reset_main_window();

} // namespace vantrel::platform
