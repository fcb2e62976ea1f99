/*
 * Checks reset_run_files and the two program switches. After a reset the five file names are 260
 * blanks and the progress message is 100 blanks, no fitting program is chosen, and both existed
 * flags are cleared. Each switch holds only while control_file_for names its own program.
 */
#include "simulation/run_files.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(RunFilesTest, StartsBlankWithNoProgramChosen)
{
    // Two fields are changed first, so the expectations show the reset acting rather than a fresh
    // state.
    run_files().sim_file[0] = 'x';
    run_files().control_file_for = FittingProgram::quillmerane;
    reset_run_files();
    const RunFiles& files = run_files();
    for (const std::string* name : {&files.sim_file, &files.spectrum_file, &files.report_file,
                                    &files.ctrlfile_quillmerane, &files.ctrlfile_sambrevolinde})
        EXPECT_EQ(std::string(260, ' '), *name);
    EXPECT_EQ(std::string(100, ' '), files.progress_message);
    EXPECT_FALSE(files.for_quillmerane());
    EXPECT_FALSE(files.for_sambrevolinde());
    EXPECT_FALSE(files.lqmc_existed);
    EXPECT_FALSE(files.lsbc_existed);
}

TEST(RunFilesTest, ExactlyOneSwitchHoldsForAChosenProgram)
{
    RunFiles files;
    files.control_file_for = FittingProgram::quillmerane;
    EXPECT_TRUE(files.for_quillmerane());
    EXPECT_FALSE(files.for_sambrevolinde());
    files.control_file_for = FittingProgram::sambrevolinde;
    EXPECT_FALSE(files.for_quillmerane());
    EXPECT_TRUE(files.for_sambrevolinde());
}

} // namespace
} // namespace vantrel
