#pragma once
// The progress window of a simulation run on Qt: the dialog layer's record of the progress
// dialog, shown modeless. A run does not return to the event loop until it is done, so the
// window is painted from inside the run; showing it and painting it let the window system
// expose and paint the program's windows, while timers, input and close requests wait until the
// run is over.
//
// Painting costs far more than generating a small spectrum, so the window paints at most once
// per paint_interval. Every text and the bar are set at once; only the painting waits. A step of
// the run moves the bar (and the time lines) first and sets the status line that names its
// spectrum last, so the status line, a tick or the close paints, when the interval since the
// last painting has passed, everything held back with it: what is painted is always the state of
// that moment, and the line of the spectrum being generated stands at most an interval after it
// was set (the generator ticks while a spectrum is long). Opening paints at once, and closing
// first paints what was held back.

#include <chrono>
#include <functional>

#include "common/progress.h"

namespace vantrel {

class QtProgressHost final : public ProgressHost {
public:
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds paint_interval{50};

    // Tests give a clock of their own.
    explicit QtProgressHost(SteadyClock now = &std::chrono::steady_clock::now);

    bool is_shown() const override;
    // Shows the window; one already shown is raised and starts afresh: bar at 0, time and
    // status lines blank.
    void show() override;
    void close() override;
    void set_text(int control, std::string_view text) override;
    // The position is kept within 0..100.
    void set_bar(int position) override;
    void update_main_window() override;
    void tick() override;

private:
    void paint_when_due();
    void paint();

    SteadyClock now_;
    std::chrono::steady_clock::time_point last_painted_{};
    bool held_back_ = false;
};

} // namespace vantrel
