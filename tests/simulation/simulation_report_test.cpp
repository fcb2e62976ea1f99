/*
 * Tests the two report writers. inputlog writes the parameter block of the working dataset under a
 * header, and write_spectrum_report writes the records for one generated spectrum. Each check
 * fills the working dataset, opens the report unit on run.out, runs one writer, closes the unit
 * and compares the file's CR LF lines. The checks cover values wider than their fields, how many
 * components fit in one record, and when the Sigma and outlier lines appear; a failing write must
 * come back as a positive status.
 */
#include "simulation/simulation_report.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/file_units.h"
#include "simulation/current_dataset.h"
#include "support/test_files.h"

namespace vantrel {
namespace {

// Splits on CR LF. A last fragment with no terminator is marked with <no CR LF>, so a missing
// record end fails the comparison; empty bytes give no lines.
std::vector<std::string> lines_of(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class SimulationReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // File units and the working dataset are global, so resetting them on both sides keeps
        // tests from seeing each other's units or values.
        reset_file_units();
        reset_current_dataset();
        CurrentDataset& d = current_dataset();
        d.nchan = 1000;
        d.nextnr = 5;
        d.ngauss = 1;
        d.fwhm = {0.2};
        d.omega = {100.0};
        d.nlife = 1;
        d.tau = {0.4};
        d.rint = {100.0};
        d.area = 10000.0;
        d.backgr = 1.0;
        d.t0 = 100.0;
        d.chatim = 0.025;
        d.ix = 4711;
        d.nspec = 2;
    }
    void TearDown() override
    {
        reset_file_units();
        reset_current_dataset();
    }

    // The records the routine writes, as lines without their CR LF.
    template <typename Write>
    std::vector<std::string> written(Write write)
    {
        // Replacing run.out gives each call a fresh file, so one test can call block() several
        // times.
        open_unit(unit::report, folder.file("run.out"), OpenMode{OpenStatus::replace, false, false});
        // Each writer returns 0 when every write succeeded.
        EXPECT_EQ(0, write());
        close_unit(unit::report);
        return lines_of(testing::read_bytes(folder.file("run.out")));
    }
    std::vector<std::string> block() { return written([] { return inputlog(unit::report, "Report test"); }); }

    testing::TempFolder folder;
};

// The area with background is the area plus background times channels: 10000 + 1.0 × 1000 = 11000,
// shown as 1.1000000E+04.
TEST_F(SimulationReportTest, ParameterBlockOfOneGaussianAndOneLifetime)
{
    // Values from column 27 on, ten columns each; ES18.7 right-aligned in 18 columns.
    EXPECT_EQ((std::vector<std::string>{
                  "",
                  " *****************************************************************",
                  " Parameters used in spectrum generation with header:",
                  " Report test",
                  "",
                  " Next spectrum number:                5",
                  " Number of spectrum channels:      1000",
                  "",
                  " Resolution function",
                  " Fwhm(ns):                   0.20000",
                  " Intensities(%):           100.00000",
                  " Shifts(ns):                 0.00000",
                  "",
                  " Lifetime components",
                  " Lifetimes(ns):              0.40000",
                  " Intensities(%):           100.00000",
                  "",
                  " Background:                 1.00000",
                  "",
                  " Time-zero channel:        100.00000",
                  "",
                  " Time scale (ns/ch):         0.02500",
                  "",
                  " Input area without backgr:      1.0000000E+04",
                  "",
                  " Initial random number:         4711",
                  "",
                  " Input area with background:     1.1000000E+04",
                  "",
                  " Number of generated spectra:                2",
                  " -----------------------------------------------------------------",
              }),
              block());
}

TEST_F(SimulationReportTest, SigmaRowOnlyWhenSomeSigmaIsAbove0)
{
    CurrentDataset& d = current_dataset();
    d.nlife = 3;
    d.tau = {0.125, 0.4, 2.5};
    d.rint = {70.0, 20.0, 10.0};

    // Neither 0 nor a negative sigma counts, so no Sigma row appears and Intensities stays at
    // index 15.
    d.sigma = {0.0, -0.1, 0.0};
    std::vector<std::string> lines = block();
    EXPECT_EQ(" Lifetimes(ns):              0.12500   0.40000   2.50000", lines[14]);
    EXPECT_EQ(" Intensities(%):            70.00000  20.00000  10.00000", lines[15]);

    // A sigma beyond the count does not count either.
    d.sigma = {0.0, 0.0, 0.0, 0.3};
    lines = block();
    EXPECT_EQ(" Intensities(%):            70.00000  20.00000  10.00000", lines[15]);

    // Once one sigma is above 0 the row appears with the sigma of every component, the negative
    // one too, and pushes Intensities to index 16.
    d.sigma = {0.0, -0.1, 0.05};
    lines = block();
    EXPECT_EQ(" Sigma(ns):                  0.00000  -0.10000   0.05000", lines[15]);
    EXPECT_EQ(" Intensities(%):            70.00000  20.00000  10.00000", lines[16]);
}

TEST_F(SimulationReportTest, EightComponentsStayInOneRecord)
{
    CurrentDataset& d = current_dataset();
    d.nlife = 8;
    d.tau = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
    d.rint = {12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5};
    // Eight values of ten columns after the 26-column label make one 106-character record, with no
    // break.
    const std::vector<std::string> lines = block();
    EXPECT_EQ(" Lifetimes(ns):              0.10000   0.20000   0.30000   0.40000   0.50000   0.60000   0.70000"
              "   0.80000",
              lines[14]);
}

TEST_F(SimulationReportTest, ANegativeStateIsTheTrueRandomLine)
{
    // A negative initial random number replaces the line at index 25 with this text; the blank
    // line after it stays.
    current_dataset().ix = -5;
    const std::vector<std::string> lines = block();
    EXPECT_EQ(" Starting with a true random number", lines[25]);
    EXPECT_EQ("", lines[26]);
}

TEST_F(SimulationReportTest, SpectrumRecordsWithAndWithoutOutliers)
{
    EXPECT_EQ((std::vector<std::string>{
                  "",
                  " Generating spectrum no.    7. with initial random number: 4711",
                  "00007 Test 14:03:07.25 21-JUN-21",
              }),
              written([] {
                  // The title is written without its trailing blanks, and with both outlier counts
                  // 0 the outlier line is left out.
                  return write_spectrum_report(unit::report, 7, 4711, "00007 Test 14:03:07.25 21-JUN-21     ", 0, 0);
              }));
    // The spectrum number takes six columns, which 100000 fills; a nonzero outlier count adds the
    // outlier line.
    EXPECT_EQ((std::vector<std::string>{
                  "",
                  " Generating spectrum no. 100000. with initial random number: -5",
                  "100000",
                  " Outliers below and above spectrum:        12         0",
              }),
              written([] { return write_spectrum_report(unit::report, 100000, -5, "100000", 12, 0); }));
    EXPECT_EQ(" Outliers below and above spectrum:         0      1234",
              written([] { return write_spectrum_report(unit::report, 1, 1, "x", 0, 1234); })[3]);
}

// From 10000 on a value no longer fits its ten columns with five decimals; the report writes it
// whole, a blank before it where it would touch the value before.
TEST_F(SimulationReportTest, ValuesWiderThanTheirFieldsAreWrittenWhole)
{
    CurrentDataset& d = current_dataset();
    d.nchan = 1048576;
    d.ngauss = 2;
    d.fwhm = {0.2, 10000.0};
    d.omega = {100100.0, -100.0};
    d.shift = {0.0, -1000.0};
    d.tau = {12345.678};
    d.sigma = {0.1};
    d.backgr = 2000.0;
    d.t0 = 1048575.5;
    d.chatim = 1000.0;
    d.area = 2147483647.0;
    const std::vector<std::string> lines = block();
    // The 32 lines are the 31 of the basic block plus the Sigma row that sigma 0.1 brings.
    ASSERT_EQ(32u, lines.size());
    EXPECT_EQ(" Number of spectrum channels:   1048576", lines[6]);
    // 10000.00000 needs eleven columns, so a blank goes before it; on the next line -100.00000
    // fills exactly ten and follows 100100.00000 directly.
    EXPECT_EQ(" Fwhm(ns):                   0.20000 10000.00000", lines[9]);
    EXPECT_EQ(" Intensities(%):          100100.00000-100.00000", lines[10]);
    EXPECT_EQ(" Shifts(ns):                 0.00000 -1000.00000", lines[11]);
    EXPECT_EQ(" Lifetimes(ns):           12345.67800", lines[14]);
    EXPECT_EQ(" Sigma(ns):                  0.10000", lines[15]);
    EXPECT_EQ(" Background:              2000.00000", lines[18]);
    EXPECT_EQ(" Time-zero channel:       1048575.50000", lines[20]);
    EXPECT_EQ(" Time scale (ns/ch):      1000.00000", lines[22]);
    EXPECT_EQ(" Input area without backgr:      2.1474836E+09", lines[24]);
    // Area plus background times channels: 2147483647 + 2000 × 1048576 = 4244635647, shown as
    // 4.2446356E+09.
    EXPECT_EQ(" Input area with background:     4.2446356E+09", lines[28]);
}

TEST_F(SimulationReportTest, AFailingWriteIsReturned)
{
    testing::write_bytes(folder.file("run.out"), "");
    // The unit is opened on an existing empty file in a mode whose writes fail, so both writers
    // must return a positive status instead of 0.
    open_unit(unit::report, folder.file("run.out"), OpenMode{OpenStatus::old, true, false});
    EXPECT_GT(inputlog(unit::report, "x"), 0);
    EXPECT_GT(write_spectrum_report(unit::report, 1, 1, "x", 0, 0), 0);
    close_unit(unit::report);
}

} // namespace
} // namespace vantrel
