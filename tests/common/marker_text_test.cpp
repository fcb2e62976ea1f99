// The marker's text read back: a plan is read only whole, and a plan that a kill (or a power loss)
// cut short, at any byte, or left as zeros, leaves the lines of the appended files to be read, so
// that they are still cut back.

#include "common/marker_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::testing {
namespace {

const MarkerSet set{77, 1765890000123456789, "run.dat"};
const AppendedFile appended{"run.out", {78, 7, 12345}};
const CommitPlan plan{{{"run.dat", "run.dat~vantrel.tmp", {81, 500, 11}, RecordedFile{80, 400, 12}},
                       {"run.qmc", "run.qmc~vantrel.tmp", {83, 300, 13}, std::nullopt}},
                      1};

std::string plan_of(const MarkerRecord& record)
{
    return record.plan ? plan_text(*record.plan) : std::string("no plan");
}

TEST(MarkerText, APlanIsReadOnlyWhole)
{
    const std::string start = marker_header(set) + appended_line(appended);
    EXPECT_EQ(start, "Vantrel append marker 2\r\n77 1765890000123456789 7 run.dat\r\n78 7 12345 7 run.out\r\n");
    const std::string whole = plan_text(plan);
    EXPECT_EQ(whole, "Vantrel placing 2 1\r\n"
                     "81 500 11 80 400 12 7 run.dat 19 run.dat~vantrel.tmp\r\n"
                     "83 300 13 0 0 0 7 run.qmc 19 run.qmc~vantrel.tmp\r\n");
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE("plan cut after " + std::to_string(cut) + " bytes");
        const std::optional<MarkerRecord> record = read_marker_text(start + whole.substr(0, cut));
        ASSERT_TRUE(record.has_value());
        ASSERT_EQ(record->appended.size(), 1u);
        EXPECT_EQ(appended_line(record->appended[0]), appended_line(appended));
        EXPECT_EQ(plan_of(*record), cut == whole.size() ? whole : "no plan");
    }
    for (const std::string& after : {std::string(64, '\0'), whole + "2049", whole + whole}) {
        SCOPED_TRACE(after.substr(0, 8));
        const std::optional<MarkerRecord> record = read_marker_text(start + after);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->appended.size(), 1u);
        EXPECT_EQ(plan_of(*record), "no plan");
    }
}

// A marker names its set's files only by names beside it: a name with a folder, or the folder
// itself, is no name of a set, and such a marker records nothing.
TEST(MarkerText, NamesAreOnlyNamesBesideTheMarker)
{
    for (const std::string& name : std::vector<std::string>{"/work/run.out", "../run.out", "sub/run.out", ".", "..", std::string("run\0out", 7)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(read_marker_text(marker_header(set) + appended_line({name, {78, 7, 12345}})).has_value());
        EXPECT_FALSE(read_marker_text(marker_header({77, 0, name})).has_value());
        const CommitPlan named{{{"run.dat", name, {81, 500, 11}, std::nullopt}}, 0};
        const std::optional<MarkerRecord> record = read_marker_text(marker_header(set) + plan_text(named));
        ASSERT_TRUE(record.has_value());
        EXPECT_FALSE(record->plan.has_value());
    }
}

} // namespace
} // namespace vantrel::testing
