/*
 * Tests the writer of the fitting programs' control files against whole expected texts. The
 * fixture fills the current dataset with three Gaussians and three lifetimes and names a spectrum
 * file. entry() then picks the fitting program, writes one entry into a fresh run.qmc through the
 * control unit and reads the bytes back. Other tests change single dataset fields before calling
 * entry() and search the text for one block. The last two tests check the failure path and the
 * program's name on its own.
 */
#include "simulation/control_files.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/current_dataset.h"
#include "simulation/generator_state.h"
#include "simulation/run_files.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

namespace vantrel {
namespace {

// Every record, the last included, ends in CR LF, so the result matches a file written record by
// record; an empty list gives an empty string.
std::string records(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

class ControlFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the units and shared state before filling them, so nothing left by an earlier
        // test leaks into the expected text.
        reset();
        CurrentDataset& d = current_dataset();
        d.nchan = 1024;
        d.chatim = static_cast<double>(0.025f);  // as stored through the dataset table
        d.t0 = 200.0;
        d.ngauss = 3;
        d.fwhm = {0.2, 0.3, 0.5};
        d.omega = {80.0, 15.0, 5.0};
        d.shift = {0.0, 0.05, -0.1};
        d.nlife = 3;
        d.tau = {0.125, 0.4, 2.5};
        d.sigma = {0.0, -0.1, 0.2};
        d.rint = {70.0, 20.0, 10.0};
        assign_fixed(run_files().spectrum_file, "/data/run1.dat");
    }
    // Reset again so the next test, here or elsewhere, starts from empty shared state.
    void TearDown() override { reset(); }
    static void reset()
    {
        reset_file_units();
        reset_current_dataset();
        reset_generator_state();
        reset_run_files();
    }

    // Opening with OpenStatus::replace leaves only this entry in run.qmc. The title's trailing
    // spaces never appear in the expected spectrum block, where it ends at 21-JUN-21. The unit is
    // closed before the file is read back.
    std::string entry(FittingProgram program, std::string_view data_format = spectrum_data_format)
    {
        run_files().control_file_for = program;
        open_unit(unit::control_quillmerane, folder.file("run.qmc"), OpenMode{OpenStatus::replace, false, false});
        EXPECT_TRUE(
            save_vantrelparameter_file(unit::control_quillmerane, "00001 Title 14:03:07.25 21-JUN-21   ", data_format));
        close_unit(unit::control_quillmerane);
        return testing::read_bytes(folder.file("run.qmc"));
    }

    testing::TempFolder folder;
    testing::ScriptedMessages messages;
};

TEST_F(ControlFileTest, QuillmeraneEntryHasEightBlocks)
{
    // Quillmerane has eight blocks and writes a lone G after the time scale. Block 5 carries sigma
    // flags FGG from sigma {0, -0.1, 0.2}: zero gives F, anything else G. The third value of block
    // 3 follows nchan / 100 truncated in both expectations: 1024 gives 10 and 1048576 gives 10485.
    EXPECT_EQ(records({
                  "QUILLMERANE DATA BLOCK 1: OUTPUT OPTIONS",
                  "0000",
                  "QUILLMERANE DATA BLOCK 2: SPECTRUM",
                  "      1024",
                  "(10i8)",
                  "/data/run1.dat",
                  "00001 Title 14:03:07.25 21-JUN-21",
                  " 0 0",
                  "QUILLMERANE DATA BLOCK 3: CHANNEL RANGES. TIME SCALE. TIME-ZERO.",
                  "         1",
                  "      1024",
                  "        10",
                  "      1024",
                  "  0.025000",
                  "G",
                  "   200.000",
                  "QUILLMERANE DATA BLOCK 4: RESOLUTION FUNCTION",
                  "         3",
                  "    0.2000    0.3000    0.5000",
                  "    80.000    15.000     5.000",
                  "    0.0000    0.0500   -0.1000",
                  "QUILLMERANE DATA BLOCK 5: LIFETIMES AND INTENSITY CONSTRAINTS",
                  "         3",
                  "GGG",
                  "    0.1250    0.4000    2.5000",
                  "FGG",
                  "    0.0000   -0.1000    0.2000",
                  "         0",
                  "QUILLMERANE DATA BLOCK 6: BACKGROUND CONSTRAINTS",
                  "         0",
                  "QUILLMERANE DATA BLOCK 7: AREA CONSTRAINTS",
                  "         0",
                  "QUILLMERANE DATA BLOCK 8: SOURCE CORRECTION",
                  "         0",
              }),
              entry(FittingProgram::quillmerane));
    // The flags always hold eight letters. The three set sigmas give FGG, and the five slots past
    // nlife count as zero and give F.
    EXPECT_EQ("FGGFFFFF", generator_state().lifetime_flags);
}

TEST_F(ControlFileTest, SambrevolindeEntryHasSixBlocks)
{
    // Sambrevolinde has six blocks and no G after the time scale. Its block 4 carries flag lines
    // instead: GGG before the widths, and FGG before the shifts, from shift {0, 0.05, -0.1}. Its
    // block 5 has no sigma flags or sigmas.
    EXPECT_EQ(records({
                  "SAMBREVOLINDE DATA BLOCK 1: OUTPUT OPTIONS",
                  "0000",
                  "SAMBREVOLINDE DATA BLOCK 2: SPECTRUM",
                  "      1024",
                  "(10i8)",
                  "/data/run1.dat",
                  "00001 Title 14:03:07.25 21-JUN-21",
                  " 0 0",
                  "SAMBREVOLINDE DATA BLOCK 3: CHANNEL RANGES. TIME SCALE. TIME-ZERO.",
                  "         1",
                  "      1024",
                  "        10",
                  "      1024",
                  "  0.025000",
                  "   200.000",
                  "SAMBREVOLINDE DATA BLOCK 4: RESOLUTION FUNCTION",
                  "         3",
                  "GGG",
                  "    0.2000    0.3000    0.5000",
                  "    80.000    15.000     5.000",
                  "FGG",
                  "    0.0000    0.0500   -0.1000",
                  "SAMBREVOLINDE DATA BLOCK 5: LIFETIMES AND INTENSITY CONSTRAINTS",
                  "         3",
                  "GGG",
                  "    0.1250    0.4000    2.5000",
                  "         0",
                  "SAMBREVOLINDE DATA BLOCK 6: BACKGROUND CONSTRAINTS",
                  "         0",
              }),
              entry(FittingProgram::sambrevolinde));
}

// Values the program accepts but wider than their fields (a time zero of a million channels, a
// time scale of 1000 ns, components from the dialogs, counts past eight digits) are written whole,
// never as asterisks the fitting program cannot read.
TEST_F(ControlFileTest, ValuesWiderThanTheirFieldsAreWrittenWhole)
{
    // Every value here is wider than its ten-character field. Each keeps its decimals and
    // stretches the field, so 123456.0 is written as 123456.0000, with one space after the value
    // before it. A value that starts a line gets no leading space, as 1000000.000 shows.
    CurrentDataset& d = current_dataset();
    d.nchan = 1048576;
    d.chatim = 1000.0;
    d.t0 = 1048575.5;
    d.ngauss = 2;
    d.fwhm = {0.2, 123456.0};
    d.omega = {1000000.0, -999900.0};
    d.shift = {0.0, -10000.0};
    d.nlife = 2;
    d.tau = {0.4, 100000.0};
    d.sigma = {0.0, 250000.5};
    // The wide channel count needs (10i10) passed as the data format; the default gives (10i8), as
    // the other tests show.
    EXPECT_EQ(records({
                  "QUILLMERANE DATA BLOCK 1: OUTPUT OPTIONS",
                  "0000",
                  "QUILLMERANE DATA BLOCK 2: SPECTRUM",
                  "   1048576",
                  "(10i10)",
                  "/data/run1.dat",
                  "00001 Title 14:03:07.25 21-JUN-21",
                  " 0 0",
                  "QUILLMERANE DATA BLOCK 3: CHANNEL RANGES. TIME SCALE. TIME-ZERO.",
                  "         1",
                  "   1048576",
                  "     10485",
                  "   1048576",
                  "1000.000000",
                  "G",
                  "1048575.500",
                  "QUILLMERANE DATA BLOCK 4: RESOLUTION FUNCTION",
                  "         2",
                  "    0.2000 123456.0000",
                  "1000000.000 -999900.000",
                  "    0.0000 -10000.0000",
                  "QUILLMERANE DATA BLOCK 5: LIFETIMES AND INTENSITY CONSTRAINTS",
                  "         2",
                  "GG",
                  "    0.4000 100000.0000",
                  "FG",
                  "    0.0000 250000.5000",
                  "         0",
                  "QUILLMERANE DATA BLOCK 6: BACKGROUND CONSTRAINTS",
                  "         0",
                  "QUILLMERANE DATA BLOCK 7: AREA CONSTRAINTS",
                  "         0",
                  "QUILLMERANE DATA BLOCK 8: SOURCE CORRECTION",
                  "         0",
              }),
              entry(FittingProgram::quillmerane, "(10i10)"));
}

TEST_F(ControlFileTest, OneGaussianIsTheSingleLetterF)
{
    // With one Gaussian only the first entry of each resolution array is written. The flags shrink
    // to a single G, and to a single F for the zero shift.
    current_dataset().ngauss = 1;
    const std::string text = entry(FittingProgram::sambrevolinde);
    EXPECT_NE(std::string::npos, text.find("         1\r\nG\r\n    0.2000\r\n    80.000\r\nF\r\n    0.0000\r\n"));
}

TEST_F(ControlFileTest, NoLifetimeLeavesOnlyTheCountInBlock5)
{
    // With no lifetimes, block 5 keeps only its count. The flag, lifetime and sigma lines and the
    // closing zero count all go, so block 6 follows at once.
    current_dataset().nlife = 0;
    const std::string text = entry(FittingProgram::quillmerane);
    EXPECT_NE(std::string::npos, text.find("QUILLMERANE DATA BLOCK 5: LIFETIMES AND INTENSITY CONSTRAINTS\r\n"
                                           "         0\r\n"
                                           "QUILLMERANE DATA BLOCK 6: BACKGROUND CONSTRAINTS\r\n"));
}

TEST_F(ControlFileTest, LifetimeFlagsLookAtAllEightSigmas)
{
    // Only the eighth sigma is set. The flags still read all eight, but with nlife at 3 the file
    // writes only the first three letters and three zero sigmas.
    current_dataset().sigma = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.01};
    const std::string text = entry(FittingProgram::quillmerane);
    EXPECT_EQ("FFFFFFFG", generator_state().lifetime_flags);
    EXPECT_NE(std::string::npos, text.find("\r\nFFF\r\n    0.0000    0.0000    0.0000\r\n"));
}

TEST_F(ControlFileTest, AFailingEntryIsReportedAndClosesTheFile)
{
    // An empty file opened as old stands in the place of the entry, and the expected message names
    // the read-only reason.
    testing::write_bytes(folder.file("run.qmc"), "");
    open_unit(unit::control_quillmerane, folder.file("run.qmc"), OpenMode{OpenStatus::old, true, false});
    run_files().control_file_for = FittingProgram::quillmerane;
    assign_fixed(run_files().ctrlfile_quillmerane, folder.file("run.qmc"));

    // The default data format is used here. A failed write returns false and closes the unit.
    EXPECT_FALSE(save_vantrelparameter_file(unit::control_quillmerane, "x"));
    EXPECT_FALSE(unit_is_open(unit::control_quillmerane));
    // The next entries of the run are skipped without another message.
    EXPECT_FALSE(save_vantrelparameter_file(unit::control_quillmerane, "x"));
    EXPECT_FALSE(save_vantrelparameter_file(unit::control_quillmerane, "x"));
    // The message parts are joined with CR: the heading, the file's path, the I/O reason and the
    // stop notice.
    EXPECT_EQ(std::vector<std::string>{"Controlfile written with errors\r" + folder.file("run.qmc") + "\r" +
                                       ios_reason(ios_error::read_only) + "\rThe simulation is stopped"},
              messages.texts());
}

TEST(FittingProgramNameTest, SambrevolindeOnlyWhenWrittenForIt)
{
    EXPECT_EQ("QUILLMERANE", fitting_program_name(FittingProgram::quillmerane));
    EXPECT_EQ("SAMBREVOLINDE", fitting_program_name(FittingProgram::sambrevolinde));
    // FittingProgram::none falls back to the Quillmerane name.
    EXPECT_EQ("QUILLMERANE", fitting_program_name(FittingProgram::none));
}

} // namespace
} // namespace vantrel
