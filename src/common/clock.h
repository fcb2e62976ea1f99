#pragma once
// The local clock, behind an interface so that time stamps, the run clock and the progress
// window can be tested with a fixed or stepped time.

namespace vantrel {

struct LocalTime {
    int year = 2000;       // four digits
    int month = 1;         // 1-12
    int day = 1;           // 1-31
    int hour = 0;          // 0-23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
};

// The clock in use: the system's local time unless a test installed another.
const Clock& clock();
// Installs a clock (not owned); nullptr puts back the system clock.
void set_clock(const Clock* replacement);

} // namespace vantrel
