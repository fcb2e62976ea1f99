/*
 * Drives progress, p_message and p_status against RecordedProgress, which holds what the window
 * shows, and FixedClock, which supplies the time the routines read. progress(0, 0) opens the
 * window and starts the timing, later calls move the bar and times, and progress(-1, -1) closes
 * the window. The fixture resets the shared progress state before each test, so no window or
 * remembered second carries over.
 */
#include <gtest/gtest.h>

#include "common/progress.h"
#include "support/fixed_clock.h"
#include "support/recorded_progress.h"

namespace vantrel {
namespace {

using testing::FixedClock;
using testing::RecordedProgress;

LocalTime at(int hour, int minute, int second) { return LocalTime{2021, 6, 21, hour, minute, second, 0}; }

class ProgressWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_progress_state();
    }

    // Every test starts at 10:00:00 and moves the clock with set().
    FixedClock clock_{at(10, 0, 0)};
    RecordedProgress window_;
};

TEST_F(ProgressWindow, OpeningShowsTheMessageAnEmptyBarAndBlankTimes)
{
    progress(0, 0, "Simulating one   ");
    EXPECT_TRUE(window_.is_shown());
    EXPECT_EQ(window_.text(progress_control::message), "Simulating one");
    EXPECT_EQ(window_.bar(), 0);
    EXPECT_EQ(window_.text(progress_control::elapsed), " ");
    EXPECT_EQ(window_.text(progress_control::remaining), " ");
}

TEST_F(ProgressWindow, TheBarShowsTruncatedPercentsNeverBelowOneNorAboveHundred)
{
    progress(0, 0);
    // 3 of 7 is 42.86 %, shown as 42. 1 of 1000 is raised to 1, 9 of 7 is capped at 100, and
    // INT_MAX of INT_MAX must still give 100.
    const struct { int i, n, bar; } cases[] = {{1, 1000, 1}, {3, 7, 42}, {7, 7, 100}, {9, 7, 100},
                                               {2147483647, 2147483647, 100}};
    for (const auto& c : cases) {
        progress(c.i, c.n);
        EXPECT_EQ(window_.bar(), c.bar) << c.i << " of " << c.n;
    }
}

TEST_F(ProgressWindow, TimesShowMinutesAndSecondsAndTheEstimateOnlyWhenItIsWorthIt)
{
    progress(0, 0);
    progress(1, 10);
    EXPECT_EQ(window_.text(progress_control::elapsed), " ") << "the first step shows no times";

    clock_.set(at(10, 0, 1));
    progress(2, 10);   // 1 s elapsed: the estimate of 5 s stays hidden
    EXPECT_EQ(window_.text(progress_control::elapsed), "elapsed (m:s)\r0:01");
    EXPECT_EQ(window_.text(progress_control::remaining), " ");

    clock_.set(at(10, 0, 30));
    progress(2, 10);
    EXPECT_EQ(window_.text(progress_control::elapsed), "elapsed (m:s)\r0:30");
    // 30 s for 2 of 10 steps leaves 8 steps at 15 s each: 120 s, shown as 2:00.
    EXPECT_EQ(window_.text(progress_control::remaining), "rest (m:s)\r2:00");

    clock_.set(at(12, 5, 0));
    progress(3, 4);
    // Minutes are not wrapped into hours, so 2 h 5 min shows as 125:00.
    EXPECT_EQ(window_.text(progress_control::elapsed), "elapsed (m:s)\r125:00");
}

TEST_F(ProgressWindow, TimesChangeAtMostOncePerClockSecond)
{
    progress(0, 0);
    clock_.set(at(10, 0, 7));
    progress(2, 100);
    EXPECT_EQ(window_.text(progress_control::elapsed), "elapsed (m:s)\r0:07");
    clock_.set(at(10, 1, 7));   // a minute later, same seconds field
    progress(3, 100);
    EXPECT_EQ(window_.text(progress_control::elapsed), "elapsed (m:s)\r0:07");

    // With n = 0 the bar stays at 3 from the last call, but the remembered second is cleared, so
    // the next call updates the times.
    progress(5, 0);             // changes nothing but forgets the last second
    EXPECT_EQ(window_.bar(), 3);
    progress(4, 100);
    EXPECT_EQ(window_.text(progress_control::elapsed), "elapsed (m:s)\r1:07");
}

TEST_F(ProgressWindow, ARunPastMidnightStillCountsForward)
{
    clock_.set(at(23, 59, 50));
    progress(0, 0);
    clock_.set(at(0, 0, 10));
    progress(2, 100);
    // The clock going back past midnight counts as 20 s, not a negative time.
    EXPECT_EQ(window_.text(progress_control::elapsed), "elapsed (m:s)\r0:20");
}

TEST_F(ProgressWindow, ClosesOnlyForTwoNegativeArgumentsAndReopensAfresh)
{
    progress(0, 0);
    progress(-1, 5);
    EXPECT_TRUE(window_.is_shown());
    progress(-1, -1);
    EXPECT_FALSE(window_.is_shown());
    progress(-1, -1);
    EXPECT_EQ(window_.closed(), 1);

    progress(0, 0);
    progress(50, 100);
    progress(0, 0);
    // Each progress(0, 0) counts as an opening, even while the window is shown, and resets the bar
    // to 0.
    EXPECT_EQ(window_.opened(), 3);
    EXPECT_EQ(window_.bar(), 0);
}

TEST_F(ProgressWindow, MessageAndStatusLinesLoseTrailingBlanks)
{
    p_message("Working   ");
    p_status("Spectrum 1 of 3    ");
    EXPECT_EQ(window_.text(progress_control::message), "Working");
    EXPECT_EQ(window_.text(progress_control::status), "Spectrum 1 of 3");
}

} // namespace
} // namespace vantrel
