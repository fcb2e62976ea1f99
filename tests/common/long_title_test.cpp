/*
 * Checks how long_title joins a label and a path into one 100-character title. The two share one
 * line when they fit in 79 characters, and the path moves to a second line after CR LF from 80 on.
 * A long path keeps its beginning, "..." and its last element, and the path's trailing blanks are
 * dropped first.
 */
#include "common/long_title.h"

#include <string>

#include <gtest/gtest.h>

#include "common/fixed_text.h"

namespace vantrel {
namespace {

const std::string report_label = "Simulation report:  ";        // 20 characters
const std::string parameters_label = "Simulation Parameters: ";  // 23 characters

// A path of the given length ending in the given last element.
std::string path_of(std::size_t length, const std::string& tail)
{
    // Needs length of at least the tail's size; the filler 'p' holds no separator, so the tail's
    // is the path's last.
    return std::string(length - tail.size(), 'p') + tail;
}

TEST(LongTitleTest, AShortPathFollowsTheLabelOnOneLine)
{
    EXPECT_EQ(padded(report_label + "C:\\data\\run.out", 100), long_title(report_label, "C:\\data\\run.out"));
    const std::string path59 = path_of(59, "/x.out");
    // 20 + 59 = 79 is the longest pair that still shares one line.
    EXPECT_EQ(padded(report_label + path59, 100), long_title(report_label, path59 + "   "));
}

TEST(LongTitleTest, ALabelAndPathReachingEightyGoOnTwoLines)
{
    const std::string path60 = path_of(60, "/x.out");
    // 20 + 60 = 80 is the first length that moves the path to a second line.
    EXPECT_EQ(padded(report_label + "\r\n" + path60, 100), long_title(report_label, path60));

    // 23 + 2 + 78 does not fit 100: the path loses its last 3 characters
    const std::string path78 = path_of(78, "/abc");
    const std::string title = long_title(parameters_label, path78);
    EXPECT_EQ(parameters_label + "\r\n" + path78.substr(0, 75), title);
    EXPECT_EQ(100u, title.size());
}

TEST(LongTitleTest, ALongPathKeepsItsBeginningAndItsLastElement)
{
    const std::string path = path_of(120, "\\report.out");
    const std::string title = long_title(report_label, path);
    // The beginning takes what is left under 80: 79 - 20 - 3 - 11 = 45 characters.
    const std::string line = report_label + path.substr(0, 45) + "..." + "\\report.out";
    EXPECT_EQ(79u, line.size());
    EXPECT_EQ(padded(line, 100), title);
}

TEST(LongTitleTest, ForwardSlashesAndMixedSeparatorsCount)
{
    const std::string path = std::string(60, 'd') + "\\sub" + std::string(40, 'e') + "/report.out";
    const std::string line = report_label + path.substr(0, 45) + "..." + "/report.out";
    EXPECT_EQ(padded(line, 100), long_title(report_label, path));
}

TEST(LongTitleTest, ALongPathWithoutSeparatorIsCutAtTheTitleLength)
{
    const std::string path(90, 'n');
    // With no separator there is no last element to keep: 20 + 90 = 110 is cut to 100, with no
    // dots.
    EXPECT_EQ((report_label + path).substr(0, 100), long_title(report_label, path));
}

TEST(LongTitleTest, ALongLastElementLeavesNoRoomForTheBeginning)
{
    const std::string tail = "/" + std::string(70, 't');
    const std::string path = path_of(100, tail);
    // 20 + 3 + 71 = 94 is already past 79, so none of the beginning is kept.
    EXPECT_EQ(padded(report_label + "..." + tail, 100), long_title(report_label, path));
}

TEST(LongTitleTest, ABlankPathGivesTheLabelAlone)
{
    EXPECT_EQ(padded(report_label, 100), long_title(report_label, std::string(260, ' ')));
}

} // namespace
} // namespace vantrel
