#pragma once
// The progress window of a simulation run on Qt: the dialog layer's record of the progress
// dialog, shown modeless and painted at once, since a run does not return to the event loop
// until it is done. Showing it and moving its bar let the window system expose and paint the
// program's windows; timers, input and close requests wait until the run is over.

#include "common/progress.h"

namespace vantrel {

class QtProgressHost final : public ProgressHost {
public:
    bool is_shown() const override;
    // Shows the window; one already shown is raised and starts afresh: bar at 0, time and
    // status lines blank.
    void show() override;
    void close() override;
    void set_text(int control, std::string_view text) override;
    // The position is kept within 0..100.
    void set_bar(int position) override;
    void update_main_window() override;
};

} // namespace vantrel
