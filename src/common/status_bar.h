#pragma once
// Texts of the main window's status bar: three parts, numbered from 1.

#include <string_view>

namespace vantrel {

namespace status_part {
inline constexpr int state = 1;     // STATUS_PART_STATE
inline constexpr int data = 2;      // STATUS_PART_DATA
inline constexpr int message = 3;   // STATUS_PART_MESSAGE
} // namespace status_part

// What shows the texts: the desktop's status bar, or a test's recorder. Without a host the
// texts go nowhere.
class StatusBarHost {
public:
    virtual ~StatusBarHost() = default;
    virtual void set_part_text(int part, std::string_view text) = 0;
    // Repaints the main window at once, so a new text shows during long work.
    virtual void update_main_window() = 0;
};

StatusBarHost* status_bar_host();
void set_status_bar_host(StatusBarHost* host);   // not owned; nullptr removes it

// SETSTATUSTEXT: part k gets the text without trailing blanks.
void set_status_text(int part, std::string_view text);
// STATUS: the message part gets the text, shown at once.
void status(std::string_view text);

} // namespace vantrel
