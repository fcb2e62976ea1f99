#pragma once
// The progress window of a simulation run: a bar from 0 to 100 %, a message line, a status
// line, the time elapsed and an estimate of the time still needed.
//   progress(0, n, message)  opens it with that message line (the run's progress message)
//   progress(i, n)           i > 0: step i of n
//   progress(-1, -1)         closes it (any i < 0 and n < 0)
//   progress_tick()          a moment inside a long step: lets the window catch up

#include <string_view>

namespace vantrel {

namespace progress_control {
inline constexpr int bar = 1019;
inline constexpr int message = 1205;
inline constexpr int elapsed = 1021;
inline constexpr int remaining = 1022;
inline constexpr int status = 1176;
} // namespace progress_control

// What shows the window: the desktop's DLG_PROGRESS, or a test's recorder.
class ProgressHost {
public:
    virtual ~ProgressHost() = default;
    virtual bool is_shown() const = 0;
    virtual void show() = 0;                   // modeless; re-initialises a window already shown
    virtual void close() = 0;
    virtual void set_text(int control, std::string_view text) = 0;
    virtual void set_bar(int position) = 0;    // 0 to 100
    virtual void update_main_window() = 0;
    // A moment inside long work that sets nothing: a window that paints less often than its
    // texts change paints what it has held back, once it is due.
    virtual void tick() = 0;
};

ProgressHost* progress_host();
void set_progress_host(ProgressHost* host);   // not owned; nullptr removes it

// The message is shown only by the call that opens the window.
void progress(int i, int n, std::string_view opening_message = {});
void p_message(std::string_view text);
void p_status(std::string_view text);
// Called every so often while one spectrum is generated, so that the window shows the spectrum
// being generated even when its line was set just after the window last painted.
void progress_tick();

struct ProgressState {
    int prog_start = 0;          // h*3600 + m*60 + s at opening
    int prog_start_hour = 0;
    int prog_last_second = -1;
    int prog_total = 0;
};
ProgressState& progress_state();
void reset_progress_state();

} // namespace vantrel
