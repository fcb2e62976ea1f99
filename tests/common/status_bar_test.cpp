/*
 * Checks that status texts are stored without trailing blanks, and that calls made with no
 * recording host in place do nothing visible.
 */
#include <gtest/gtest.h>

#include "common/status_bar.h"
#include "support/recorded_status.h"

namespace vantrel {
namespace {

TEST(StatusBar, TextsLoseTrailingBlanksAndStatusWritesTheMessagePartAtOnce)
{
    testing::RecordedStatus bar;
    set_status_text(status_part::state, "Ready for Simulation     ");
    status("Spectra generated in x.dat   ");
    EXPECT_EQ(bar.part(1), "Ready for Simulation");
    EXPECT_EQ(bar.part(3), "Spectra generated in x.dat");
    // set_status_text did not repaint, while status repainted the bar once.
    EXPECT_EQ(bar.repaints(), 1);
    status("     ");
    EXPECT_EQ(bar.part(3), "");
}

TEST(StatusBar, WithoutAHostTextsGoNowhere)
{
    // No RecordedStatus exists here, so these calls must simply return.
    status("nobody listens");
    set_status_text(2, "No data");
}

} // namespace
} // namespace vantrel
