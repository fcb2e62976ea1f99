/*
 * Checks that timdat formats the local time as "HH:MM:SS.cc DD-MON-YY", always at
 * time_stamp_length characters.
 */
#include "common/time_stamp.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/fixed_clock.h"

namespace vantrel {
namespace {

struct StampExample {
    LocalTime time;
    std::string stamp;
};

void PrintTo(const StampExample& example, std::ostream* os)
{
    *os << example.stamp;
}

class TimdatTest : public ::testing::TestWithParam<StampExample> {};

TEST_P(TimdatTest, FormatsTheLocalTime)
{
    // The fixed clock makes timdat read the given time instead of the real one.
    testing::FixedClock fixed(GetParam().time);
    const std::string stamp = timdat();
    EXPECT_EQ(GetParam().stamp, stamp);
    // Hundredths are cut rather than rounded: 999 ms gives 99, 505 ms gives 50, and 9 ms gives 00.
    EXPECT_EQ(time_stamp_length, stamp.size());
}

// LocalTime: year, month, day, hour, minute, second, millisecond
INSTANTIATE_TEST_SUITE_P(Times, TimdatTest,
    ::testing::Values(
        StampExample{{2021, 6, 21, 14, 3, 7, 250}, "14:03:07.25 21-JUN-21"},
        StampExample{{2021, 3, 2, 9, 5, 3, 40}, "09:05:03.04 02-MAR-21"},
        StampExample{{2000, 1, 1, 0, 0, 0, 9}, "00:00:00.00 01-JAN-00"},
        StampExample{{1999, 12, 31, 23, 59, 59, 999}, "23:59:59.99 31-DEC-99"},
        StampExample{{2026, 9, 15, 12, 30, 45, 505}, "12:30:45.50 15-SEP-26"}),
    testing::PrintedCases{});

} // namespace
} // namespace vantrel
