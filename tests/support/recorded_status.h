/*
 * Records a status bar for tests, installing itself as the host while it lives. It keeps the
 * latest text of parts 1 to 3, counts the accepted text changes and counts repaints separately.
 */
#pragma once
// A status bar for tests: keeps the text of each part and counts repaints.

#include <array>
#include <string>

#include "common/status_bar.h"

namespace vantrel::testing {

class RecordedStatus final : public StatusBarHost {
public:
    RecordedStatus() { set_status_bar_host(this); }
    ~RecordedStatus() override { set_status_bar_host(nullptr); }
    RecordedStatus(const RecordedStatus&) = delete;
    RecordedStatus& operator=(const RecordedStatus&) = delete;

    void set_part_text(int part, std::string_view text) override
    {
        // Parts outside 1 to 3 are ignored and not counted in changes_.
        if (part >= 1 && part <= 3) {
            parts_[static_cast<std::size_t>(part - 1)] = std::string(text);
            ++changes_;
        }
    }
    void update_main_window() override { ++repaints_; }

    // k counts from 1, as in set_part_text.
    const std::string& part(int k) const { return parts_[static_cast<std::size_t>(k - 1)]; }
    int changes() const { return changes_; }
    int repaints() const { return repaints_; }

private:
    // Slot 0 holds part 1.
    std::array<std::string, 3> parts_{};
    int changes_ = 0;
    int repaints_ = 0;
};

} // namespace vantrel::testing
