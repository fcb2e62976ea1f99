#pragma once
// What shows a message box or a query dialog. The desktop installs a host on Qt; tests install
// a scripted one; without a host nothing is shown and every box answers as one that failed.

#include <string>
#include <string_view>

namespace vantrel {

enum class BoxButtons { ok, ok_cancel, yes_no, yes_no_cancel };
enum class BoxIcon { exclamation, information, question };
enum class BoxOwner { none, main_window };

// Answer codes of a message box; 0 when it could not be shown.
namespace box_answer {
inline constexpr int failed = 0;
inline constexpr int ok = 1;
inline constexpr int cancel = 2;
inline constexpr int yes = 6;
inline constexpr int no = 7;
} // namespace box_answer

struct MessageBoxRequest {
    std::string title;
    std::string text;          // without trailing blanks; a CR starts a new line when shown
    BoxButtons buttons = BoxButtons::ok;
    int default_answer = box_answer::ok;
    BoxIcon icon = BoxIcon::exclamation;
    BoxOwner owner = BoxOwner::none;
    bool task_modal = false;
    int style = 0;             // the host platform's style number, kept for reference
};

// The two query dialogs with more than three answers.
namespace query_dialog {
inline constexpr int ok_all = 120;   // DLG_QUERY_OKALL
inline constexpr int append = 140;   // DLG_QUERY_APPEND
inline constexpr int text_control = 1205;
} // namespace query_dialog

class MessageHost {
public:
    virtual ~MessageHost() = default;
    virtual int show_message_box(const MessageBoxRequest& request) = 0;
    // Puts the text into the dialog's control 1205 and runs it modal; returns the id of the
    // button that ended it, 2 for Escape or the close box, -1 when it cannot be shown.
    virtual int run_query_dialog(int dialog, std::string_view text) = 0;
};

MessageHost& message_host();
// Installs a host (not owned); nullptr puts back the one that shows nothing.
void set_message_host(MessageHost* host);

} // namespace vantrel
