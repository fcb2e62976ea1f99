/*
 * Records a progress window for tests in place of the real one, installing itself as the host
 * while it lives. It keeps the current state, meaning whether it is shown, the bar position and
 * the text of each control, beside full histories of bar positions and texts, and counts of opens,
 * closes and ticks.
 */
#pragma once
// A progress window for tests: keeps the bar, the texts by control and every call in order.

#include <map>
#include <string>
#include <vector>

#include "common/progress.h"

namespace vantrel::testing {

class RecordedProgress final : public ProgressHost {
public:
    RecordedProgress() { set_progress_host(this); }
    ~RecordedProgress() override { set_progress_host(nullptr); }
    RecordedProgress(const RecordedProgress&) = delete;
    RecordedProgress& operator=(const RecordedProgress&) = delete;

    bool is_shown() const override { return shown_; }
    // Each show clears the current texts and the bar but keeps history_ and bars_, so those span
    // every window opened during the test.
    void show() override { shown_ = true; ++opened_; texts_.clear(); bar_ = 0; }
    // Closing keeps the last texts, so they can still be read after the window is gone.
    void close() override { shown_ = false; ++closed_; }
    void set_text(int control, std::string_view text) override
    {
        texts_[control] = std::string(text);
        history_[control].emplace_back(text);
    }
    void set_bar(int position) override { bar_ = position; bars_.push_back(position); }
    // Repaints are not recorded.
    void update_main_window() override {}
    void tick() override { ++ticks_; }

    int bar() const { return bar_; }
    const std::vector<int>& bars() const { return bars_; }
    std::string text(int control) const
    {
        const auto found = texts_.find(control);
        // A control never given a text reads as empty, the same as one set to "".
        return found == texts_.end() ? std::string() : found->second;
    }
    // Every text the control was given, in order, since the recorder was made.
    std::vector<std::string> history(int control) const
    {
        const auto found = history_.find(control);
        return found == history_.end() ? std::vector<std::string>() : found->second;
    }
    int opened() const { return opened_; }
    int closed() const { return closed_; }
    int ticks() const { return ticks_; }

private:
    bool shown_ = false;
    int opened_ = 0;
    int closed_ = 0;
    int ticks_ = 0;
    // Holds the last value passed to set_bar, or 0 since the latest show.
    int bar_ = 0;
    std::vector<int> bars_;
    std::map<int, std::string> texts_;
    std::map<int, std::vector<std::string>> history_;
};

} // namespace vantrel::testing
