#pragma once
// The dialog layer: one DialogRecord per dialog template. Controls are addressed by id and an
// optional selector; routines are registered per control and event. Values set by code never
// call a routine; only what the user does does.
//
//   DialogRecord& query = dialog_records().query_okall;
//   query.set_text(1205, "Overwrite all files?");
//   int answer = query.modal();                       // 1, 1004 or 2; -1 when not loaded
//
//   main.set_integer(1074, 3, Select::item_count);
//   main.set_integer(1074, 172, Selector::item(1));   // tab 1 shows dialog 172
//   main.set_text(1074, "Spectrum simulator", Selector::item(1));
//   main.set_callback(1074, DialogEvent::selection_changed, change_tab);
//
// The widgets exist from load() to release(); the record's handle() is null while the dialog
// is not shown (between modal()/modeless() and exit()).

#include "platform/dialog_template.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QMenuBar;
class QScrollArea;

namespace vantrel::platform {

enum class Select {
    principal,     // the control's principal value (see DialogRecord)
    enabled,
    state,         // check state, or the selection of a list, combo box or tab control from 1
    range_min,
    range_max,
    position,
    big_step,
    small_step,
    tick_freq,
    item_count,
    append_item,
    item,          // item or tab n, counted from 1
};

struct Selector {
    constexpr Selector(Select s = Select::principal) : what(s) {}
    static constexpr Selector item_n(int n)
    {
        Selector s(Select::item);
        s.index = n;
        return s;
    }
    static constexpr Selector item(int n) { return item_n(n); }
    Select what = Select::principal;
    int index = 0;
};

// The numbers are those that callbacks have always received; routines that are also called
// directly may pass others.
enum class DialogEvent : int {
    dialog_init = 0,
    clicked = 1,
    changed = 2,
    updated = 3,
    selection_changed = 4,
    double_clicked = 5,
    dialog_destroy = 6,
    gain_focus = 7,
    lose_focus = 8,
    tab_changing = 9,
    dialog_sized = 10,
};

enum class ShowState { normal, hidden };

// The edges of the main window's area below its menu that keep a bar.
enum class BarEdge { top, bottom };

class DialogRecord;
using DialogCallback = std::function<void(DialogRecord& dialog, int control_id, DialogEvent event)>;

class DialogRecord {
public:
    DialogRecord();
    ~DialogRecord();
    DialogRecord(const DialogRecord&) = delete;
    DialogRecord& operator=(const DialogRecord&) = delete;

    // DIALOG_LOAD: builds the dialog's widgets from the template (kept by reference; templates
    // are static data). False when the record is already loaded or the template is empty.
    bool load(const DialogTemplate& dialog_template);
    // DIALOG_RELEASE: destroys the widgets and forgets the callbacks; a record never loaded
    // does nothing.
    void release();
    bool is_loaded() const;
    int id() const;

    // Set and get by control id. Without a selector:
    //   logical: the check state of a check box or radio button, else the enabled flag;
    //   integer: the position of an up-down, progress bar, slider or scroll bar, the selection
    //            (from 1, 0 for none) of a list, combo box or tab control;
    //   text:    the control's text (a combo box's edit text, a list's selected item).
    // With Selector::item(n): item n of a list or combo box, tab n of a tab control (its text,
    // or as integer the id of the page dialog it shows).
    // Sets return false for an unknown id or a selector the control does not have.
    bool set_logical(int id, bool value, Selector selector = {});
    bool set_integer(int id, int value, Selector selector = {});
    bool set_text(int id, std::string_view text, Selector selector = {});
    std::optional<bool> get_logical(int id, Selector selector = {}) const;
    std::optional<int> get_integer(int id, Selector selector = {}) const;
    std::optional<std::string> get_text(int id, Selector selector = {}) const;
    // How often the control's text has changed since the record was made, by code or by what
    // the user did (typing, pasting, cutting, undoing), even back to the same text; 0 for an
    // unknown id. What a caller knows of a text it wrote holds while this count stays.
    std::uint64_t text_changes(int id) const;

    // DIALOG_SET_CALLBACK. A routine bound to the dialog's own id with dialog_init is the
    // dialog callback: called with dialog_init when the dialog is shown and with
    // dialog_destroy when it ends. An empty routine removes the binding.
    bool set_callback(int id, DialogEvent event, DialogCallback callback);
    bool has_callback(int id, DialogEvent event) const;
    // DIALOG_SET_TITLE
    void set_title(std::string_view title);
    std::string title() const;

    // DLGMODAL: shows the dialog modal (owner: the given window, else the main window) and
    // returns the result it ended with: the id of a push button without a routine, 2 for
    // Escape or the close box, or what set_result() gave before exit(). -1 when the dialog
    // is not loaded or is already shown.
    int modal(QWidget* owner = nullptr);
    // DLGMODELESS: shows the dialog modeless. A parent that is a tab control makes the dialog
    // one of its pages (shown by the tab control itself). False when not loaded or already shown.
    bool modeless(QWidget* parent = nullptr, ShowState show = ShowState::normal);
    // DIALOG_SET_RESULT and DLGEXIT.
    void set_result(int result);
    void exit();
    void exit(int result);

    // The dialog's window while it is shown, else null (the record's window handle).
    QWidget* handle() const;
    bool is_shown() const;
    // The widgets, for owners, layout and tests; null when not loaded or unknown.
    QWidget* window() const;
    QWidget* client() const;           // parent of the controls (below the menu bar)
    QWidget* control(int id) const;
    QMenuBar* menu_bar() const;
    // A window shows its client through a scroll area: where the window is smaller than the
    // client's least size, the client keeps that size and scrolls. The main window's scrolls
    // between its toolbar and status bar; a dialog's is all of it. Null for the pages.
    QScrollArea* scroll_area() const;
    // The main window's area below its menu bar: the parent of the bars it keeps along its top
    // and bottom edges, whole and outside what scrolls (the toolbar, the status bar). The client
    // keeps the coordinates of the whole area; its bands under the bars never show. Null for
    // every other dialog.
    QWidget* frame() const;
    // The main window keeps the bar along that edge of its frame; null lets go of it.
    void hold_bar(QWidget* bar, BarEdge edge);
    // The main window's client is never smaller than this, its bands under the bars included.
    void set_client_minimum(QSize size);
    std::vector<int> control_ids() const;

    // Pixels of a length in dialog units for this dialog's font.
    int du_to_x(int du) const;
    int du_to_y(int du) const;

    // Acts on the control as a user's click does: the routine, or for a push button without
    // one the end of the dialog. The menu and the close box arrive here.
    void activate(int id);

    // For tests: called once, from inside the modal loop, after the dialog has been shown.
    void set_modal_hook(std::function<void(DialogRecord&)> hook);

    // The layer's own plumbing.
    class Impl;
    Impl& impl();

private:
    std::unique_ptr<Impl> impl_;
};

// Window texts are bytes to the program and Unicode to Qt; the two meet here only.
QString to_qstring(std::string_view bytes);
std::string to_bytes(const QString& text);

} // namespace vantrel::platform
