// The marker's text read back: a plan is read only whole, and a plan that a kill (or a power loss)
// cut short, at any byte, or left as zeros, leaves the lines of the appended files to be read, so
// that they are still cut back.

#include "common/marker_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::testing {
namespace {

const AppendedFile appended{"/work/run.out", 2049, 77, 7, 12345};
const CommitPlan plan{{{"/work/run.dat", "/work/run.dat~vantrel.tmp", 2049, 81, 80},
                       {"/work/run.qmc", "/work/run.qmc~vantrel.tmp", 2049, 83, 0}},
                      1};

std::string plan_of(const MarkerRecord& record)
{
    return record.plan ? plan_text(*record.plan) : std::string("no plan");
}

TEST(MarkerText, APlanIsReadOnlyWhole)
{
    const std::string start = std::string(marker_header()) + appended_line(appended);
    const std::string whole = plan_text(plan);
    EXPECT_EQ(whole, "Vantrel placing 2 1\r\n"
                     "2049 81 80 13 /work/run.dat 25 /work/run.dat~vantrel.tmp\r\n"
                     "2049 83 0 13 /work/run.qmc 25 /work/run.qmc~vantrel.tmp\r\n");
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE("plan cut after " + std::to_string(cut) + " bytes");
        const std::optional<MarkerRecord> record = read_marker_text(start + whole.substr(0, cut));
        ASSERT_TRUE(record.has_value());
        ASSERT_EQ(record->appended.size(), 1u);
        EXPECT_EQ(appended_line(record->appended[0]), appended_line(appended));
        EXPECT_EQ(plan_of(*record), cut == whole.size() ? whole : "no plan");
    }
    for (const std::string& after : {std::string(64, '\0'), whole + "2049", whole + whole}) {
        const std::optional<MarkerRecord> record = read_marker_text(start + after);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->appended.size(), 1u);
        EXPECT_EQ(plan_of(*record), "no plan");
    }
}

} // namespace
} // namespace vantrel::testing
