/*
 * Turns each kind of message or question into a MessageBoxRequest with its title, buttons, default
 * answer, icon, owner and modality, and passes it to the installed host; the two dialogs with more
 * answers go to the host's query dialog instead. Texts lose their trailing blanks before they are
 * handed over. errors() and stop_box() also set the shared error flag, which reset_message_state()
 * clears.
 */
#include "common/messages.h"

#include <string>

#include "common/fixed_text.h"
#include "common/message_host.h"

namespace vantrel {
namespace {

// Shared by errors(), stop_box(), message_state() and reset_message_state().
MessageState state;

int show(std::string_view title, std::string_view text, BoxButtons buttons, int default_answer,
         BoxIcon icon, BoxOwner owner, bool task_modal, int style)
{
    // Trailing blanks are trimmed here, once, for every box.
    return message_host().show_message_box(MessageBoxRequest{std::string(title), std::string(trimmed(text)), buttons,
                                                             default_answer, icon, owner, task_modal, style});
}

int ask_query(std::string_view text)
{
    // Unlike iask_ync(), this box has no owner window.
    return show("Vantrel Query:", text, BoxButtons::yes_no_cancel, box_answer::yes, BoxIcon::question,
                BoxOwner::none, true, 8227);
}

} // namespace

void warn(std::string_view text)
{
    show("Vantrel Message", text, BoxButtons::ok, box_answer::ok, BoxIcon::exclamation, BoxOwner::none, true, 8240);
}

void tell(std::string_view text)
{
    show("Vantrel Information", text, BoxButtons::ok, box_answer::ok, BoxIcon::information, BoxOwner::none, false, 64);
}

void errors(std::string_view text)
{
    show("Vantrel Error", text, BoxButtons::ok_cancel, box_answer::ok, BoxIcon::exclamation, BoxOwner::none, false, 49);
    // Set once the box returns, whichever button was chosen.
    state.error_flag = true;
}

void stop_box(std::string_view text)
{
    show("Vantrel Error - TRAPPING", text, BoxButtons::ok, box_answer::ok, BoxIcon::exclamation, BoxOwner::none,
         false, 48);
    state.error_flag = true;
}

bool warnc(std::string_view text)
{
    // Any other answer, including 0 when the box cannot be shown, counts as not cancelled.
    return show("Vantrel Message:", text, BoxButtons::ok_cancel, box_answer::ok, BoxIcon::exclamation,
                BoxOwner::main_window, true, 8241) == box_answer::cancel;
}

char ask_ync(std::string_view text)
{
    switch (ask_query(text)) {
    case box_answer::yes: return 'Y';
    case box_answer::no: return 'N';
    // Cancel and a box that failed (0) both give 'C'.
    default: return 'C';
    }
}

int iask_ync(std::string_view text)
{
    return show("Vantrel Query:", text, BoxButtons::yes_no_cancel, box_answer::yes, BoxIcon::question,
                BoxOwner::main_window, true, 8227);
}

bool ask_yn(std::string_view text)
{
    return show("Vantrel Query:", text, BoxButtons::yes_no, box_answer::yes, BoxIcon::question,
                BoxOwner::main_window, true, 8228) == box_answer::yes;
}

bool ask_ny(std::string_view text)
{
    // No is only the default button; a failed box gives false, like No.
    return show("Vantrel Query:", text, BoxButtons::yes_no, box_answer::no, BoxIcon::question,
                BoxOwner::main_window, true, 8484) == box_answer::yes;
}

int ask_ok_all(std::string_view text)
{
    // The host's answer passes through unchanged.
    return message_host().run_query_dialog(query_dialog::ok_all, trimmed(text));
}

int ask_append_replace(std::string_view text)
{
    return message_host().run_query_dialog(query_dialog::append, trimmed(text));
}

MessageState& message_state() { return state; }

void reset_message_state() { state = MessageState{}; }

} // namespace vantrel
