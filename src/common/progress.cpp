/*
 * Keeps one run's progress window and its time estimate. progress() picks the action from i: 0
 * opens the window, a positive i steps it, and a negative i with a negative n closes it. The
 * file-scope ProgressState carries the start time and the second of the last text update from one
 * call to the next. Every window call goes through the installed host and is skipped when none is
 * installed, but the timing is kept either way. The window must be opened before it is stepped,
 * since elapsed time is counted from prog_start.
 */
#include "common/progress.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/clock.h"
#include "common/fixed_text.h"
#include "common/record_layout.h"

namespace vantrel {
namespace {

// Not owned; set_progress_host replaces it, and nullptr leaves the routines doing only the timing.
ProgressHost* installed_host = nullptr;
ProgressState state;

// Minutes and seconds as (I8,A,I2.2) with ":", without the blanks around it: 7 s gives 0:07,
// two hours and five minutes 125:00 (minutes are not folded into hours).
std::string minutes_seconds(std::int32_t seconds)
{
    std::string field(11, ' ');
    write_text(field, "(I8,A,I2.2)", {seconds / 60, ":", seconds % 60});
    return std::string(trimmed_both(field));
}

void open_window(std::string_view message)
{
    const LocalTime now = clock().now();
    // Seconds since midnight. A run that passes midnight is handled in step by adding 24 to the
    // hour.
    state.prog_start = now.hour * 3600 + now.minute * 60 + now.second;
    state.prog_start_hour = now.hour;
    // Set to the opening second, so a step within that same second updates only the bar.
    state.prog_last_second = now.second;
    if (!installed_host)
        return;
    installed_host->show();
    installed_host->set_text(progress_control::message, trimmed(message));
    installed_host->set_bar(0);
    installed_host->set_text(progress_control::elapsed, " ");
    installed_host->set_text(progress_control::remaining, " ");
    installed_host->update_main_window();
}

void step(std::int32_t i, std::int32_t n)
{
    if (n <= 0) {
        // -1 matches no clock second, so the next step with a valid n is not skipped by the
        // once-per-second check.
        state.prog_last_second = -1;
        return;
    }
    // Widened so that a step count near the integer limit cannot overflow; the bar stays in 1..100.
    const auto percent = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{100} * i / n, 1, 100));
    if (installed_host)
        installed_host->set_bar(percent);

    const LocalTime now = clock().now();
    // Only one midnight wrap is covered: start hour 23 and now 0 give 24.
    const int hour = now.hour < state.prog_start_hour ? now.hour + 24 : now.hour;
    // Texts change at most once per clock second, and never on step 0 or 1.
    if (i <= 1 || now.second == state.prog_last_second)
        return;

    const std::int32_t elapsed = hour * 3600 + now.minute * 60 + now.second - state.prog_start;
    // The estimate is computed in 64 bits: after 30 s at step 10 of 40 the total is 40*30/10 = 120
    // s, and the rest of 90 s shows as 1:30.
    state.prog_total = static_cast<std::int32_t>(std::int64_t{n} * elapsed / i);
    const std::int32_t rest = state.prog_total - elapsed;
    if (installed_host) {
        installed_host->set_text(progress_control::elapsed, "elapsed (m:s)\r" + minutes_seconds(elapsed));
        // The remaining field is blanked when under 3 s are left or the whole run is estimated at
        // 5 s or less.
        if (rest <= 2 || state.prog_total <= 5)
            installed_host->set_text(progress_control::remaining, " ");
        else
            installed_host->set_text(progress_control::remaining, "rest (m:s)\r" + minutes_seconds(rest));
    }
    state.prog_last_second = now.second;
}

} // namespace

ProgressHost* progress_host() { return installed_host; }

void set_progress_host(ProgressHost* host) { installed_host = host; }

void progress(int i, int n, std::string_view opening_message)
{
    // A negative i with n >= 0 does nothing.
    if (i == 0)
        open_window(opening_message);
    else if (i > 0)
        step(i, n);
    else if (n < 0 && installed_host && installed_host->is_shown())
        installed_host->close();
}

void p_message(std::string_view text)
{
    if (installed_host)
        installed_host->set_text(progress_control::message, trimmed(text));
}

void p_status(std::string_view text)
{
    if (installed_host)
        installed_host->set_text(progress_control::status, trimmed(text));
}

void progress_tick()
{
    if (installed_host)
        installed_host->tick();
}

ProgressState& progress_state() { return state; }

// Resets only the timing; the installed host stays.
void reset_progress_state() { state = ProgressState{}; }

} // namespace vantrel
