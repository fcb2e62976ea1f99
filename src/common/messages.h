#pragma once
// The program's message and question boxes. Every report of a failure goes through warn().
// Texts are shown without their trailing blanks; a CR inside a text starts a new line.

#include <string_view>

namespace vantrel {

void warn(std::string_view text);                         // "Vantrel Message", OK
void tell(std::string_view text);                         // "Vantrel Information", OK
void errors(std::string_view text);                       // "Vantrel Error", OK/Cancel; sets the error flag
void stop_box(std::string_view text);                     // "Vantrel Error - TRAPPING"; sets the error flag
bool warnc(std::string_view text);                        // true exactly when Cancel was chosen
char ask_ync(std::string_view text);                      // 'Y', 'N' or 'C'
int iask_ync(std::string_view text);                      // 6, 7, 2, or 0 when the box fails
bool ask_yn(std::string_view text);                       // Yes is the default
bool ask_ny(std::string_view text);                       // No is the default
int ask_ok_all(std::string_view text);                    // 1, 1004, 2; -1 when it cannot be shown
int ask_append_replace(std::string_view text);            // 1050, 1019, 1021, 2; -1

// Answers of ask_append_replace().
namespace append_answer {
inline constexpr int append = 1050;
inline constexpr int replace = 1019;
inline constexpr int new_file = 1021;
inline constexpr int cancel = 2;
} // namespace append_answer

struct MessageState {
    bool error_flag = false;   // set by errors() and stop_box(); nothing in the program reads it
};
MessageState& message_state();
void reset_message_state();

} // namespace vantrel
