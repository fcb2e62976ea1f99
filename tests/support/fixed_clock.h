#pragma once
// A clock that reads what the test sets, installed for the lifetime of the object.

#include "common/clock.h"

namespace vantrel::testing {

class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalTime time = {}) : time_(time) { set_clock(this); }
    ~FixedClock() override { set_clock(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    LocalTime now() const override { return time_; }
    void set(LocalTime time) { time_ = time; }

private:
    LocalTime time_;
};

} // namespace vantrel::testing
