#pragma once
// A clock for long tasks: started once, it shows the wait cursor and can show the time spent in
// the status bar, at most once per whole second. Readings are seconds since midnight in single
// precision; a task that passes midnight still counts forward (for tasks shorter than a day).

#include <cstdint>
#include <string>

#include "common/cursor.h"

namespace vantrel {

inline constexpr std::size_t run_status_text_length = 40;

struct RunClock {
    float run_t0 = 0.0f;               // seconds since midnight at startrun()
    float run_elapsed = 0.0f;          // seconds since run_t0 at the last reading
    std::int32_t run_last_shown = -100;  // last whole second shown in the status bar
    CursorShape run_saved_cursor = CursorShape::arrow;
    std::string run_status_text = std::string(run_status_text_length, ' ');
    bool run_abort = false;            // set by abortrun(); nothing reads it
};

RunClock& run_clock();
void reset_run_clock();

// The local time of day of the clock in use, milliseconds as the fraction.
float seconds_since_midnight();
// Seconds from start to now; 86400 is added when the difference is negative.
float seconds_since(float start);

// Starts the clock and shows the wait cursor, keeping the cursor it replaces.
void startrun();
// Puts back the kept cursor (and keeps the one it replaces).
void endrun();
// When a new whole second has begun: "Analysis time: " and the elapsed time in the status bar.
void showruntime();
// 40 characters, such as "  5 min   7 sec" or "     1 hr  5 min  7 sec".
std::string elapsedtime();
void abortrun();

} // namespace vantrel
