#include "common/run_clock.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "support/case_names.h"
#include "support/fixed_clock.h"
#include "support/recorded_status.h"

namespace vantrel {
namespace {

// Registers itself as the cursor host while it exists and unregisters when destroyed; copying is
// deleted so no copy could unregister it early. set_cursor returns the shape it replaces, which
// the run clock keeps in run_saved_cursor.
class RecordedCursor final : public CursorHost {
public:
    RecordedCursor() { set_cursor_host(this); }
    ~RecordedCursor() override { set_cursor_host(nullptr); }
    RecordedCursor(const RecordedCursor&) = delete;
    RecordedCursor& operator=(const RecordedCursor&) = delete;

    CursorShape set_cursor(CursorShape shape) override
    {
        const CursorShape replaced = shown;
        shown = shape;
        return replaced;
    }
    CursorShape shown = CursorShape::arrow;
};

// LocalTime from a time of day
LocalTime at(int hour, int minute, int second, int millisecond = 0)
{
    // The date is fixed, so only the time of day varies between readings.
    return LocalTime{2021, 6, 21, hour, minute, second, millisecond};
}

class RunClockTest : public ::testing::Test {
protected:
    void SetUp() override { reset_run_clock(); }
    void TearDown() override { reset_run_clock(); }

    testing::FixedClock clock{at(10, 0, 0)};
    testing::RecordedStatus status;
    RecordedCursor cursor;
};

struct ElapsedExample {
    LocalTime start;
    LocalTime now;
    std::string text;
};

void PrintTo(const ElapsedExample& example, std::ostream* os)
{
    *os << '"' << example.text << '"';
}

class ElapsedTimeTest : public RunClockTest, public ::testing::WithParamInterface<ElapsedExample> {};

// The elapsed text is always padded to 40 characters, whatever its length.
TEST_P(ElapsedTimeTest, InHoursMinutesAndSeconds)
{
    clock.set(GetParam().start);
    startrun();
    clock.set(GetParam().now);
    const std::string text = elapsedtime();
    EXPECT_EQ(padded(GetParam().text, 40), text);
    EXPECT_EQ(40u, text.size());
}

// Whole seconds are shown and the fraction dropped, so 7.5 s gives "  7 sec". Minutes appear from
// 60 s on, and hours from 3600 s on. From 23:59:58.5 to 00:00:01 is 2.5 s, shown as "  2 sec".
INSTANTIATE_TEST_SUITE_P(Times, ElapsedTimeTest,
    ::testing::Values(
        ElapsedExample{at(10, 0, 0), at(10, 0, 0), "  0 sec"},
        ElapsedExample{at(10, 0, 0), at(10, 0, 7, 500), "  7 sec"},
        // readings are single precision: 36007.999 s since midnight is held as 36008.0
        ElapsedExample{at(10, 0, 0), at(10, 0, 7, 999), "  8 sec"},
        ElapsedExample{at(10, 0, 0), at(10, 0, 59, 900), " 59 sec"},
        ElapsedExample{at(10, 0, 0), at(10, 1, 0), "  1 min   0 sec"},
        ElapsedExample{at(10, 0, 0), at(10, 5, 7), "  5 min   7 sec"},
        ElapsedExample{at(10, 0, 0), at(11, 0, 0), "     1 hr  0 min  0 sec"},
        ElapsedExample{at(10, 0, 0), at(11, 5, 7), "     1 hr  5 min  7 sec"},
        ElapsedExample{at(0, 0, 0), at(23, 59, 59), "    23 hr 59 min 59 sec"},
        // a run that passes midnight counts forward
        ElapsedExample{at(23, 59, 58, 500), at(0, 0, 1), "  2 sec"}),
    testing::PrintedCases{});

// 1:02:03.5 is 3723.5 seconds after midnight. Setting run_last_shown to -100 makes the first
// showruntime always update. endrun puts back arrow, and the cursor it replaces, wait, becomes the
// new saved shape.
TEST_F(RunClockTest, StartSetsTheReadingsAndShowsTheWaitCursor)
{
    clock.set(at(1, 2, 3, 500));
    run_clock().run_elapsed = 9.0f;
    startrun();
    EXPECT_EQ(3723.5f, run_clock().run_t0);
    EXPECT_EQ(0.0f, run_clock().run_elapsed);
    EXPECT_EQ(-100, run_clock().run_last_shown);
    EXPECT_EQ(CursorShape::wait, cursor.shown);
    EXPECT_EQ(CursorShape::arrow, run_clock().run_saved_cursor);

    endrun();
    EXPECT_EQ(CursorShape::arrow, cursor.shown);
    EXPECT_EQ(CursorShape::wait, run_clock().run_saved_cursor);
}

// The status bar is changed only when the whole second differs from run_last_shown. Readings at 0
// to 990 ms all fall in second 0, so there is one change; a second call at 1 s changes nothing.
TEST_F(RunClockTest, StatusBarChangesAtMostOncePerSecond)
{
    startrun();
    for (int ms : {0, 100, 500, 990}) {
        clock.set(at(10, 0, 0, ms));
        showruntime();
    }
    EXPECT_EQ(1, status.changes());
    EXPECT_EQ("Analysis time:   0 sec", trimmed(status.part(3)));

    clock.set(at(10, 0, 1, 10));
    showruntime();
    showruntime();
    EXPECT_EQ(2, status.changes());
    EXPECT_EQ("Analysis time:   1 sec", trimmed(status.part(3)));
    EXPECT_EQ(1, run_clock().run_last_shown);

    clock.set(at(10, 2, 3));
    showruntime();
    EXPECT_EQ(3, status.changes());
    EXPECT_EQ(padded("Analysis time:   2 min   3 sec", 40), run_clock().run_status_text);
}

TEST_F(RunClockTest, TheStatusTextTakesTheFirstTwentyFiveCharactersOfTheTime)
{
    clock.set(at(0, 0, 0));
    startrun();
    clock.set(at(23, 59, 59));
    showruntime();
    // "    23 hr 59 min 59 sec" is 23 characters: all of it fits
    EXPECT_EQ(padded("Analysis time:     23 hr 59 min 59 sec", 40), run_clock().run_status_text);
}

// Aborting raises the flag without touching the status bar.
TEST_F(RunClockTest, AbortOnlySetsTheFlag)
{
    abortrun();
    EXPECT_TRUE(run_clock().run_abort);
    EXPECT_EQ(0, status.changes());
}

// With both hosts cleared, the run shows nothing and the saved cursor stays arrow. The fixture's
// own hosts are then registered again.
TEST_F(RunClockTest, WithoutHostsNothingIsShown)
{
    set_cursor_host(nullptr);
    set_status_bar_host(nullptr);
    startrun();
    showruntime();
    endrun();
    EXPECT_EQ(CursorShape::arrow, run_clock().run_saved_cursor);
    set_cursor_host(&cursor);
    set_status_bar_host(&status);
}

} // namespace
} // namespace vantrel
