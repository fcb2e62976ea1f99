/*
 * Checks that each of two buttons hands a control file to an external fitting program, with one
 * case per button given by HandOffCase. The fixture keeps the program folder apart from folder_
 * and names the run's two control files with blanks in them, so each case uses the file whose
 * extension matches. Each test creates or leaves out the control file and the program file, then
 * calls hand_off with the case's control id. It then compares the recorded messages, the
 * launcher's started programs and which program the run files mark.
 */
#include "shell/handoff.h"

#include "shell_records_fixture.h"
#include "support_qt/recorded_launcher.h"
#include "support/case_names.h"

#include <filesystem>

namespace vantrel::shell {
namespace {

// One button's case: the control id passed to hand_off, the extension of the control file it must
// use, and the FittingProgram value run_files().control_file_for must hold afterwards.
struct HandOffCase {
    int control;
    std::string_view extension;
    FittingProgram marked;
};

// Prints a case as its extension alone, so the two cases read as qmc and sbc in the test output.
void PrintTo(const HandOffCase& c, std::ostream* os) { *os << c.extension; }

class HandOff : public ShellRecordsTest, public ::testing::WithParamInterface<HandOffCase> {
protected:
    HandOff()
    {
        // The program folder is a temporary folder apart from folder_, so a program file made in
        // folder_ cannot count as the fitting program, as WithoutTheFittingProgramTheFileIsReady
        // relies on.
        program_settings().program_dir = name_field(program_folder_.path().string() + "/");
        // The name has blanks in it, so the tests check that the path reaches the messages and the
        // launcher's single argument in one piece.
        control_file_ = folder_.file("run with blanks." + std::string(GetParam().extension));
        run_files().ctrlfile_quillmerane = name_field(folder_.file("run with blanks.qmc"));
        run_files().ctrlfile_sambrevolinde = name_field(folder_.file("run with blanks.sbc"));
    }
    std::string fitting_program() const { return program_folder_.file("Korvane3"); }

    testing::TempFolder program_folder_;
    testing::RecordedLauncher launcher_;
    std::string control_file_;
};

TEST_P(HandOff, MissingControlFileIsNamed)
{
    make_file("Korvane3");
    hand_off(GetParam().control);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Missing Korvane control file " + control_file_});
    EXPECT_EQ(run_files().control_file_for, GetParam().marked) << "marked before the check";
    EXPECT_EQ(launcher_.started.size(), 0u);
}

TEST_P(HandOff, NoControlFileBeforeTheFirstRun)
{
    reset_run_files();
    hand_off(GetParam().control);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Missing Korvane control file"}) << "an empty name";
}

TEST_P(HandOff, WithoutTheFittingProgramTheFileIsReady)
{
    make_file(std::filesystem::path(control_file_).filename().string());
    make_file("Korvane3");   // beside the control file, not beside the program
    hand_off(GetParam().control);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"The control file " + control_file_ + " is ready for Korvane3"});
    EXPECT_EQ(messages_.shown().at(0).request.title, "Vantrel Information");
    EXPECT_EQ(launcher_.started.size(), 0u);
}

TEST_P(HandOff, StartsTheFittingProgramWithTheControlFileAsItsOneArgument)
{
    make_file(std::filesystem::path(control_file_).filename().string());
    // An empty file at the fitting program's path is enough for the program to be found.
    testing::write_bytes(fitting_program(), "");
    hand_off(GetParam().control);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    // Expected start: the program path, the control file as the only argument, and folder_ with a
    // trailing slash as the working folder.
    EXPECT_EQ(launcher_.started, (std::vector<testing::StartedProgram>{
                                     {fitting_program(), {control_file_}, folder_.path().string() + "/"}}));
    EXPECT_EQ(run_files().control_file_for, GetParam().marked);
}

TEST_P(HandOff, FailedStartIsReportedWithTheProgramAndTheReason)
{
    make_file(std::filesystem::path(control_file_).filename().string());
    testing::write_bytes(fitting_program(), "");
    launcher_.fail_with("Permission denied");
    hand_off(GetParam().control);
    // The program path and the failure reason are joined by a carriage return, giving two lines in
    // the message.
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Unable to start " + fitting_program() + "\rPermission denied"});
}

INSTANTIATE_TEST_SUITE_P(Buttons, HandOff,
                         ::testing::Values(HandOffCase{CMD_ANALYSE_QUILLMERANE, "qmc", FittingProgram::quillmerane},
                                           HandOffCase{CMD_ANALYSE_SAMBREVOLINDE, "sbc", FittingProgram::sambrevolinde}),
                         vantrel::testing::PrintedCases{});

} // namespace
} // namespace vantrel::shell
