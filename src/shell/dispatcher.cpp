/*
 * Every main-window command and parameter-page event bound by the two bind routines reaches
 * vantrelapply, which hands it to vantrelapply_sub; that switches on the event and then on the
 * control id. Clicks go to clicked(), a switch over command ids in which unmatched ids outside the
 * recent-file range fall to unexpected_case. A Handling guard raises the shared handling_depth for
 * the span of each clicked, changed or handled lose_focus event, and a lose_focus arriving while
 * it is above zero is dropped.
 */
#include "shell/dispatcher.h"

#include "common/messages.h"
#include "common/status_bar.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/component_dialogs.h"
#include "shell/dataset_commands.h"
#include "shell/handoff.h"
#include "shell/help_commands.h"
#include "shell/output_commands.h"
#include "shell/tabs.h"
#include "shell/timers.h"
#include "shell/text_output.h"
#include "shell/parameter_file_commands.h"
#include "shell/parameter_page.h"
#include "shell/simulate_command.h"
#include "shell/status_parts.h"

#include <algorithm>
#include <array>

namespace vantrel::shell {

using platform::DialogEvent;
using platform::DialogRecord;

namespace {

// The fields whose leaving takes the page into the working copy.
constexpr std::array left_fields{1008, 1009, 1010, 1014, 1025, 1055, 1207, 1327};
// The fields that also report gaining the focus (which does nothing).
constexpr std::array focus_fields{1009, 1010, 1025, 1207};
// These fields report being changed and left but not gaining the focus. 1012 is here but not in
// left_fields: its leaving goes to next_number_edited instead of parameter_field_left.
constexpr std::array plain_fields{1008, 1012, 1014, 1055, 1327};

// The main window's commands: menu items, toolbar buttons, keys and the hidden buttons.
constexpr std::array main_commands{
    CMD_EXIT, CMD_ABOUT, CMD_NEW_PROJECT, CMD_ADD_DATASET, CMD_PRINT, CMD_PAGE_SETUP, CMD_SAVE_AS, CMD_SAVE_RESULT,
    CMD_SAVE_DATASET_AS, CMD_REMOVE_DATASET, CMD_SHOW_PARAMETER_FILE, 30021, 30022, 30023, 30024, 30025, 30026,
    30027, 30028, CMD_SHOW_LOG, CMD_DELETE_TEMP_FILES, CMD_OPTIONS, CMD_SHOW_SPECTRUM_FILE, CMD_SHOW_TABLE_FILE,
    CMD_SHOW_REPORT, CMD_SIMULATE, CMD_LOAD};

// Leaving a field can raise a box, and a box or a command moving the focus makes another field
// report that it was left: while one event is handled, such focus changes are not events.
int handling_depth = 0;

// Raises the count for as long as the guard lives. The destructor lowers it again even when the
// action throws, and copying is deleted so that one guard raises and lowers it exactly once.
struct Handling {
    Handling() { ++handling_depth; }
    ~Handling() { --handling_depth; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;
};

// A command without an action of its own.
void unexpected_case()
{
    // The flag and the status text are set as well as the warning, so an unmatched command leaves
    // the parameters marked as changed.
    change_state().lchanged = true;
    set_status_text(status_part::state, parameters_changed_text);
    warn("Unexpected case");
}

void clicked(DialogRecord& dialog, int id)
{
    switch (id) {
    case CMD_EXIT:
        exit_program(dialog);
        break;
    case CMD_NEW_PROJECT:
        new_project(dialog);
        break;
    case CMD_LOAD:
        load_parameter_file(dialog);
        break;
    case CMD_SAVE_AS:
        save_as(dialog);
        break;
    case CMD_SAVE_DATASET_AS:
        save_dataset_as_new(dialog);
        break;
    // Both analyse buttons go to one routine, which picks the control file from the id.
    case CMD_ANALYSE_QUILLMERANE:
    case CMD_ANALYSE_SAMBREVOLINDE:
        hand_off(id);
        break;
    case CMD_SIMULATE:
        simulate_command(dialog);
        break;
    case CMD_SHOW_REPORT:
        show_report();
        break;
    case CMD_SHOW_SPECTRUM_FILE:
        show_spectrum_file();
        break;
    case CMD_SHOW_PARAMETER_FILE:
        show_parameter_file();
        break;
    case CMD_SHOW_LOG:
        show_log();
        break;
    case CMD_SAVE_RESULT:
        save_result(dialog);
        break;
    // A modal dialog stood over the page: the page is drawn again.
    case CMD_PRINT:
        print_result(dialog);
        refresh();
        break;
    case CMD_PAGE_SETUP:
        page_setup_command();
        refresh();
        break;
    case CMD_ABOUT:
        about();
        refresh();
        break;
    case CMD_ADD_DATASET:
        add_dataset();
        break;
    case CMD_REMOVE_DATASET:
        remove_dataset();
        break;
    case CMD_AUTO_NUMBER:
        switch_auto_number(dialog);
        break;
    case CMD_TRUE_RANDOM:
        switch_true_random();
        break;
    default:
        // The recent-file commands are told apart by range, not by case: CMD_RECENT_1 gives entry
        // 1 and CMD_RECENT_8 gives entry 8.
        if (id >= CMD_RECENT_1 && id <= CMD_RECENT_8)
            load_recent_file(dialog, id - CMD_RECENT_1 + 1);
        else
            unexpected_case();
        break;
    }
}

bool is_left_field(int id)
{
    return std::find(left_fields.begin(), left_fields.end(), id) != left_fields.end();
}

} // namespace

void vantrelapply(DialogRecord& dialog, int id, DialogEvent event)
{
    vantrelapply_sub(dialog, id, event);
}

void vantrelapply_sub(DialogRecord& dialog, int id, DialogEvent event)
{
    switch (event) {
    // The guard is up before the action runs, so a field that loses the focus to a box or to a
    // focus move made by the action is not taken as left.
    case DialogEvent::clicked: {
        const Handling handling;
        clicked(dialog, id);
        break;
    }
    case DialogEvent::changed: {
        const Handling handling;
        if (id == main_control::dataset_updown)
            select_dataset();
        else if (id == 1012)
            next_number_edited(dialog, event);
        else
            parameter_edited();
        break;
    }
    case DialogEvent::lose_focus: {
        // The depth is read before this event raises its own guard. A lose_focus nested in another
        // event's handling is dropped, while one arriving on its own is handled and in turn hides
        // any focus losses caused by its own boxes.
        if (handling_depth > 0)
            break;
        const Handling handling;
        if (id == 1012)
            next_number_edited(dialog, event);
        else if (is_left_field(id))
            parameter_field_left();
        break;
    }
    // gain_focus, which is bound for focus_fields, lands here and does nothing.
    default:
        break;
    }
}

void bind_main_window_commands(DialogRecord& main)
{
    for (int id : main_commands)
        main.set_callback(id, DialogEvent::clicked, vantrelapply);
    main.set_callback(main_control::dataset_updown, DialogEvent::changed, vantrelapply);
    main.set_callback(main_control::tabs, DialogEvent::selection_changed, change_tabsub);
    for (int id : {CMD_STARTUP_EMPTY, CMD_STARTUP_PREVIOUS, CMD_WEBSITE, CMD_DOCUMENTATION, CMD_HELP, CMD_HOW_TO_USE})
        main.set_callback(id, DialogEvent::clicked, [](DialogRecord& d, int control, DialogEvent) {
            help(d, control, show_readme);
        });
}

void bind_parameter_page(DialogRecord& page)
{
    for (int id : {CMD_ANALYSE_QUILLMERANE, CMD_ANALYSE_SAMBREVOLINDE, CMD_AUTO_NUMBER, CMD_TRUE_RANDOM})
        page.set_callback(id, DialogEvent::clicked, vantrelapply);
    for (int id : plain_fields) {
        page.set_callback(id, DialogEvent::changed, vantrelapply);
        page.set_callback(id, DialogEvent::lose_focus, vantrelapply);
    }
    for (int id : focus_fields) {
        page.set_callback(id, DialogEvent::changed, vantrelapply);
        page.set_callback(id, DialogEvent::lose_focus, vantrelapply);
        page.set_callback(id, DialogEvent::gain_focus, vantrelapply);
    }
    // These two buttons call their own routines, not vantrelapply, so no Handling guard is up
    // while they run.
    page.set_callback(CMD_CHANGE_RESOLUTION, DialogEvent::clicked, changevantrelresolution);
    page.set_callback(CMD_CHANGE_LIFETIMES, DialogEvent::clicked, changevantrellifetime);
}

} // namespace vantrel::shell
