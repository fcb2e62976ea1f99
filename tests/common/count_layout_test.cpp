/*
 * Checks that output_format picks an integer layout whose field width grows with the largest
 * count, with zero and negative counts taking width 5.
 */
#include "common/count_layout.h"

#include <string>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(OutputFormatTest, WideEnoughForTheLargestCount)
{
    struct Case {
        float largest;
        const char* layout;
    };
    // From width 9 up, a line holds eight fields instead of ten.
    for (const Case& c : {Case{0.0f, "(10i5)"}, Case{-3.0f, "(10i5)"}, Case{1.0f, "(10i3)"},
                          Case{0.5f, "(10i2)"}, Case{99999.0f, "(10i7)"}, Case{150000.0f, "(10i8)"},
                          Case{2000000.0f, "(8i9)"}, Case{1.0e7f, "(8i10)"}})
        EXPECT_EQ(c.layout, output_format(c.largest)) << "largest " << c.largest;
}

} // namespace
} // namespace vantrel
