/*
 * Times a long task from startrun(): one shared RunClock holds the start reading, the last elapsed
 * value and the last second shown, and both showruntime() and elapsedtime() update it on each
 * call. startrun() must come first, since both measure from run_t0. endrun() puts back the cursor
 * that startrun() replaced.
 */
#include "common/run_clock.h"

#include "common/clock.h"
#include "common/fixed_text.h"
#include "common/record_layout.h"
#include "common/status_bar.h"

namespace vantrel {

RunClock& run_clock()
{
    static RunClock state;
    return state;
}

void reset_run_clock()
{
    // Back to the defaults, so run_last_shown is -100 again and the next showruntime() shows at
    // once.
    run_clock() = RunClock{};
}

float seconds_since_midnight()
{
    const LocalTime now = clock().now();
    const int whole = now.hour * 3600 + now.minute * 60 + now.second;
    return static_cast<float>(whole + now.millisecond / 1000.0);
}

float seconds_since(float start)
{
    float elapsed = seconds_since_midnight() - start;
    // A task that passes midnight: started at 86000 and read at 100, it gives -85900 + 86400 = 500
    // seconds.
    if (elapsed < 0.0f)
        elapsed += 86400.0f;
    return elapsed;
}

void startrun()
{
    RunClock& state = run_clock();
    state.run_t0 = seconds_since_midnight();
    state.run_elapsed = 0.0f;
    state.run_last_shown = -100;
    state.run_saved_cursor = set_cursor(CursorShape::wait);
}

void endrun()
{
    RunClock& state = run_clock();
    state.run_saved_cursor = set_cursor(state.run_saved_cursor);
}

void showruntime()
{
    RunClock& state = run_clock();
    state.run_elapsed = seconds_since(state.run_t0);
    const auto second = static_cast<std::int32_t>(state.run_elapsed);
    // The -100 that startrun() sets lets the first call through, since every whole second read is
    // at least 0.
    if (second <= state.run_last_shown)
        return;
    state.run_last_shown = second;
    state.run_status_text =
        padded("Analysis time: " + elapsedtime().substr(0, 25), run_status_text_length);
    status(state.run_status_text);
}

std::string elapsedtime()
{
    RunClock& state = run_clock();
    state.run_elapsed = seconds_since(state.run_t0);
    const auto total = static_cast<std::int32_t>(state.run_elapsed);
    const std::int32_t hours = total / 3600;
    const std::int32_t minutes = (total / 60) % 60;
    const std::int32_t seconds = total % 60;

    std::string minutes_text(10, ' ');
    std::string hours_text(10, ' ');
    std::string seconds_text(40, ' ');
    write_text(minutes_text, "(I3,A)", {minutes, " min"});
    write_text(hours_text, "(I6,A)", {hours, " hr"});
    write_text(seconds_text, "(I3,A)", {seconds, " sec"});

    std::string result;
    if (hours > 0)
        result = std::string(trimmed(hours_text)) + std::string(trimmed(minutes_text)) + seconds_text;
    else if (minutes > 0)
        result = std::string(trimmed(minutes_text)) + " " + seconds_text;
    else
        result = seconds_text;
    return padded(result, 40);
}

void abortrun()
{
    run_clock().run_abort = true;
}

} // namespace vantrel
