/*
 * Supplies local time through a Clock that can be swapped: the system clock by default, or
 * whatever set_clock installs, which clock() then returns.
 */
#include "common/clock.h"

#include <chrono>
#include <ctime>

namespace vantrel {
namespace {

class SystemClock final : public Clock {
public:
    LocalTime now() const override
    {
        const auto stamp = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(stamp);
        std::tm local{};
        localtime_r(&seconds, &local);
        const auto since_epoch = stamp.time_since_epoch();
        // The milliseconds within the current second: 5123 ms since the epoch give 123.
        const auto millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() % 1000;
        return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min,         local.tm_sec,     static_cast<int>(millis)};
    }
};

const SystemClock system_clock_instance;
const Clock* installed_clock = &system_clock_instance;

} // namespace

const Clock& clock() { return *installed_clock; }

void set_clock(const Clock* replacement)
{
    // Null puts the system clock back; the replacement is not owned and must outlive its use.
    installed_clock = replacement ? replacement : &system_clock_instance;
}

} // namespace vantrel
