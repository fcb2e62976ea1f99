// New project, Load, Save as, Save dataset as new and Exit through the dispatcher, with scripted
// answers and file dialogs; files compared with what the engine writes.

#include "shell/shell_fixture.h"

#include "common/fixed_text.h"
#include "common/messages.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/parameter_page.h"
#include "shell/parameter_file_commands.h"
#include "shell/program_settings.h"
#include "shell/recent_files.h"
#include "shell/vantrel_ini.h"
#include "simulation/dataset_table.h"
#include "simulation/run_files.h"
#include "simulation/save_parameter_file.h"
#include "support/recorded_status.h"

#include <QApplication>
#include <QTimer>

namespace vantrel::shell::testing {
namespace {

using ::vantrel::testing::read_bytes;
using ::vantrel::testing::write_bytes;

// The scripted answer codes that messages_.answer feeds to the next question, and each test
// chooses the answer by these names.
constexpr int yes = 6;
constexpr int no = 7;
constexpr int cancel = 2;

// The fixture keeps the folder, the scripted file dialogs and the recorded messages from
// ShellTest; a file dialog with no scripted answer counts as cancelled, as the tests marked
// "cancelled" rely on.
class ParameterFileCommandsTest : public ShellTest {
protected:
    // Gives the full name of a file in the test's own folder, so expected paths match what the
    // dialogs return.
    std::string path(std::string_view name) { return folder_.file(name); }
    // A saved two-dataset set in run.sim, current and unchanged.
    void saved_set()
    {
        // The 3 is typed before the add, so dataset 1 keeps 3 spectra and dataset 2 gets the 4
        // typed next; later tests read nspec_t[0] == 3 and nspec_t[1] == 4.
        type(1008, "3");
        command(CMD_ADD_DATASET);
        type(1008, "4");
        files_.answer(path("run.sim"));
        command(CMD_SAVE_AS);
        // A save that left the set marked changed would make every later question about unsaved
        // changes appear, so the set-up stops here.
        ASSERT_FALSE(change_state().lchanged);
        // Messages from the set-up are cleared, so each test compares only its own.
        messages_.clear();
    }
    // Gives the label that names the set's file; "?" makes a missing text fail the comparisons
    // instead of throwing.
    std::string label() { return main().get_text(1056).value_or("?"); }
};

TEST_F(ParameterFileCommandsTest, SaveAsWritesWhatTheEngineWritesAndReadsItBack)
{
    type(1055, "Cu annealed");
    type(1008, "3");
    // The extension is added by Save as, so the file is expected at run.sim.
    files_.answer(path("run"));   // typed without extension
    command(CMD_SAVE_AS);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    ASSERT_EQ(files_.requests().size(), 1u);
    EXPECT_EQ(files_.requests()[0].title, "Simulation parameter file");
    // The dialog proposes the untitled name inside the folder before any file is known.
    EXPECT_EQ(files_.requests()[0].name, path("Untitled.sim"));
    const std::string written = read_bytes(path("run.sim"));
    // The engine's own writer saves the same state a second time, and the two files must match
    // byte for byte.
    ASSERT_TRUE(save_parameter_file(path("again.sim")));
    EXPECT_EQ(written, read_bytes(path("again.sim")));
    EXPECT_NE(written.find("Cu annealed"), std::string::npos);
    EXPECT_FALSE(change_state().lchanged);
    EXPECT_EQ(label(), path("run.sim"));
    // A blank in this marker means the set holds no unsaved change; the page tests show "*" after
    // a change.
    EXPECT_EQ(main().get_text(1359), " ");
    EXPECT_EQ(std::string(trimmed(program_settings().recent_sim[0])), path("run.sim"));
}

// A row the page does not show but a run would refuse (as a reader that stopped half-way leaves
// one) is not written over the good file.
TEST_F(ParameterFileCommandsTest, SaveAsRefusesASetWithADatasetARunWouldRefuse)
{
    saved_set();
    const std::string before = read_bytes(path("run.sim"));
    // Picks whichever dataset is not current, so the fault lies in a row the page does not show.
    const int other = dataset_table().idataset == 1 ? 2 : 1;
    // The number of Gaussian components is set to 0, below the 1 to 5 the run needs; other - 1
    // turns the 1-based dataset number into the array index.
    dataset_table().ngauss_t[static_cast<std::size_t>(other - 1)] = 0;
    files_.answer(path("run.sim"));
    command(CMD_SAVE_AS);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Dataset " + std::to_string(other) +
                                                          " cannot be simulated:\rNumber of resolution function "
                                                          "components must be 1 to 5"});
    // The refused save leaves the earlier file byte for byte as it was.
    EXPECT_EQ(read_bytes(path("run.sim")), before);
}

// The status bar's second part says what the set is after a Load that failed and after New.
TEST_F(ParameterFileCommandsTest, TheStatusBarSaysNoDataAfterAFailedLoadAndAfterNew)
{
    ::vantrel::testing::RecordedStatus status;
    saved_set();
    ASSERT_EQ(status.part(2), "Simulation Parameters [run.sim] loaded");
    // The file does not exist, so this Load fails.
    files_.answer(path("gone.sim"));
    command(CMD_LOAD);
    EXPECT_EQ(status.part(2), "No data");

    files_.answer(path("run.sim"));
    command(CMD_LOAD);
    ASSERT_EQ(status.part(2), "Simulation Parameters [run.sim] loaded");
    command(CMD_NEW_PROJECT);
    EXPECT_EQ(status.part(2), "No data");
}

TEST_F(ParameterFileCommandsTest, SaveAsOntoTheTemporaryNameIsRefused)
{
    // The temporary name is refused even though the user chose it in the dialog.
    files_.answer(path("Vantrel$$.tmp"));
    command(CMD_SAVE_AS);
    ASSERT_EQ(messages_.texts().size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the prefix, whatever reason follows.
    EXPECT_EQ(messages_.texts()[0].rfind("Unable to save " + path("Vantrel$$.tmp"), 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(path("Vantrel$$.tmp")));
    // Nothing was saved, so the set stays marked changed.
    EXPECT_TRUE(change_state().lchanged);
}

TEST_F(ParameterFileCommandsTest, LoadReadsTheSetAndCancelKeepsTheFileName)
{
    saved_set();
    // No answer is scripted, so the dialog is cancelled and the file name must survive.
    command(CMD_LOAD);   // cancelled
    EXPECT_EQ(std::string(trimmed(run_files().sim_file)), path("run.sim"));
    files_.answer(path("run.sim"));
    command(CMD_LOAD);
    EXPECT_EQ(dataset_table().ndatasets, 2);
    // Index 1 is the second dataset, whose spectrum count the set-up typed as 4.
    EXPECT_EQ(dataset_table().nspec_t[1], 4);
    EXPECT_FALSE(change_state().lchanged);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(ParameterFileCommandsTest, AFailedLoadLeavesOneEmptyDataset)
{
    saved_set();
    // Has no parameter-file structure, so the reader fails.
    write_bytes(path("bad.sim"), "garbage\r\n");
    files_.answer(path("bad.sim"));
    command(CMD_LOAD);
    ASSERT_FALSE(messages_.texts().empty());
    EXPECT_EQ(messages_.texts().back(), "Error reading Simulation file: " + path("bad.sim"));
    // After the failure one dataset is left, and it is selected.
    EXPECT_EQ(dataset_table().ndatasets, 1);
    EXPECT_EQ(dataset_table().idataset, 1);
    // The dataset selector's value and its top both fall to 1.
    EXPECT_EQ(main().get_integer(1132), 1);
    EXPECT_EQ(main().get_integer(1132, platform::Select::range_max), 1);
    EXPECT_EQ(main().get_text(1131), "1");
    EXPECT_EQ(label(), " ");
    // The channel field shows 0 for the empty dataset.
    EXPECT_EQ(text(1327), "0");
}

TEST_F(ParameterFileCommandsTest, LoadWithUnsavedChangesAndNoChangesNothing)
{
    saved_set();
    type(1008, "9");
    files_.answer(path("run.sim"));
    // Answering No to "continue anyway?" abandons the Load.
    messages_.answer(no);
    command(CMD_LOAD);
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"The present Simulation parameter file is not saved - continue anyway?"});
    EXPECT_EQ(text(1008), "9");
    // The Load never reached its dialog, so only the set-up's request is recorded.
    EXPECT_TRUE(files_.requests().size() == 1u) << "only the Save as of the set-up";
}

TEST_F(ParameterFileCommandsTest, NewProjectAsksAndCancelChangesNothing)
{
    saved_set();
    type(1008, "9");
    // Cancel keeps both the datasets and the unsaved text.
    messages_.answer(cancel);
    command(CMD_NEW_PROJECT);
    EXPECT_EQ(dataset_table().ndatasets, 2);
    EXPECT_EQ(text(1008), "9");
}

TEST_F(ParameterFileCommandsTest, NewProjectStopsWhenItsSaveAsDidNotSave)
{
    saved_set();
    type(1008, "9");
    // Yes leads to Save as, whose dialog has no scripted answer and is cancelled, so New must
    // stop.
    messages_.answer(yes);
    command(CMD_NEW_PROJECT);   // Yes, then the Save as dialog is cancelled
    EXPECT_EQ(dataset_table().ndatasets, 2);
    EXPECT_EQ(label(), path("run.sim"));
}

TEST_F(ParameterFileCommandsTest, NewProjectKeepsTheLogNormalWidth)
{
    current_dataset().sigma[0] = 0.05;
    // Copies the edited current dataset into row 1 of the table, so New starts from the stored
    // value.
    store_dataset(1);
    messages_.answer(no);
    command(CMD_NEW_PROJECT);
    // With no file chosen yet, the label holds the bare untitled name without a folder.
    EXPECT_EQ(label(), "Untitled.sim");
    // The width passes through single precision, so the expected value is 0.05 rounded to float.
    EXPECT_EQ(current_dataset().sigma[0], static_cast<double>(0.05f));
    EXPECT_EQ(current_dataset().nchan, 100);
    // The new, unsaved set counts as changed.
    EXPECT_TRUE(change_state().lchanged);
}

TEST_F(ParameterFileCommandsTest, SaveDatasetAsNewKeepsOnlyTheCurrentDataset)
{
    saved_set();
    select_dataset(2);
    files_.answer(path("run_2.sim"));
    command(CMD_SAVE_DATASET_AS);
    // The proposed name is derived from the set's name and the dataset number: run plus _2.
    EXPECT_EQ(files_.requests().back().name, path("run_2.sim"));
    EXPECT_EQ(dataset_table().ndatasets, 1);
    // Only dataset 2 is left, now at index 0 with its 4 spectra.
    EXPECT_EQ(dataset_table().nspec_t[0], 4);
    // The data file name follows the new parameter file name.
    EXPECT_EQ(text(1017), path("run_2.dat"));
    EXPECT_EQ(label(), path("run_2.sim"));
}

TEST_F(ParameterFileCommandsTest, SaveDatasetAsNewCancelledKeepsTheWholeSet)
{
    saved_set();
    select_dataset(2);
    // The changed mark is set by hand so the test can see that the cancel keeps it.
    change_state().lchanged = true;
    command(CMD_SAVE_DATASET_AS);   // cancelled
    EXPECT_EQ(dataset_table().ndatasets, 2);
    EXPECT_EQ(dataset_table().nspec_t[0], 3);
    EXPECT_EQ(main().get_integer(1132, platform::Select::range_max), 2);
    EXPECT_TRUE(change_state().lchanged);
    EXPECT_EQ(label(), path("run.sim"));
}

TEST_F(ParameterFileCommandsTest, ARemovedRecentFileLeavesTheList)
{
    saved_set();
    files_.answer(path("other.sim"));
    command(CMD_SAVE_AS);
    // Deleting run.sim after it has moved to the second place of the recent list.
    std::filesystem::remove(path("run.sim"));
    // After the Save as, other.sim is first and run.sim second, so the second recent entry is
    // picked.
    command(CMD_RECENT_1 + 1);   // "&2." is run.sim
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"The parameter file " + path("run.sim") + " has been removed"});
    EXPECT_EQ(std::string(trimmed(program_settings().recent_sim[0])), path("other.sim"));
    EXPECT_TRUE(is_blank(program_settings().recent_sim[1]));
}

// Random bytes as a parameter file: one message naming the file, and nothing remembers it.
TEST_F(ParameterFileCommandsTest, AFileThatIsNoParameterFileIsRefusedOnceAndNotRemembered)
{
    saved_set();
    std::string bytes;
    // A fixed pattern, so every run sees the same bytes; because 7919 is odd, each 256 values of i
    // give every byte once (i = 0 gives 13, i = 1 gives 252).
    for (int i = 0; i < 2048; ++i)
        bytes += static_cast<char>((i * 7919 + 13) % 256);
    write_bytes(path("binary.sim"), bytes);
    files_.answer(path("binary.sim"));
    command(CMD_LOAD);
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"The file " + path("binary.sim") + " is not a simulation parameter file"});
    EXPECT_EQ(label(), " ");
    // A refused file must not become the set's file name.
    EXPECT_NE(std::string(trimmed(run_files().sim_file)), path("binary.sim"));
    sort_sim(main());   // as every tab switch and the settings' save do
    EXPECT_EQ(std::string(trimmed(program_settings().recent_sim[0])), path("run.sim"));
    EXPECT_TRUE(is_blank(program_settings().recent_sim[1]));
}

TEST_F(ParameterFileCommandsTest, ARecentFileThatFailsToLoadLeavesTheList)
{
    saved_set();
    files_.answer(path("other.sim"));
    command(CMD_SAVE_AS);
    // The header and the channel line read well, but the area is not a number, so reading stops at
    // the third line.
    write_bytes(path("run.sim"), "SIMULATION PARAMETERS: x\r\nNCHAN 100\r\nAREA lots\r\n");
    command(CMD_RECENT_1 + 1);   // "&2." is run.sim
    EXPECT_EQ(messages_.texts(), (std::vector<std::string>{"Syntax error reading line:\rAREA lots",
                                                           "Error reading Simulation file: " + path("run.sim")}));
    sort_sim(main());
    EXPECT_EQ(std::string(trimmed(program_settings().recent_sim[0])), path("other.sim"));
    EXPECT_TRUE(is_blank(program_settings().recent_sim[1]));
}

// The settings offer the first recent file when they name no other: a start file that failed
// must leave the list, or it fails again at every start.
TEST_F(ParameterFileCommandsTest, AStartFileThatFailsLeavesTheRecentList)
{
    saved_set();
    files_.answer(path("other.sim"));
    command(CMD_SAVE_AS);
    files_.answer(path("run.sim"));
    // Loading run.sim again puts it back first in the recent list, as the ASSERT checks.
    command(CMD_LOAD);
    ASSERT_EQ(std::string(trimmed(program_settings().recent_sim[0])), path("run.sim"));
    write_bytes(path("run.sim"), "SIMULATION PARAMETERS: x\r\nNCHAN 100\r\nAREA lots\r\n");
    // Opens like an executable and not like a parameter file, to test the second start below.
    write_bytes(path("binary.sim"), std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10));
    messages_.clear();

    // The start name is kept in a fixed field of 260 characters padded with blanks, and here it is
    // relative.
    program_settings().start_file = padded("run.sim", 260);   // relative, as typed
    start_with_file(main());
    // The start path adds two messages of its own after the reader's syntax error.
    EXPECT_EQ(messages_.texts(), (std::vector<std::string>{"Syntax error reading line:\rAREA lots",
                                                           "Unable to load simulation-file: run.sim",
                                                           "Error loading parameter file run.sim"}));
    EXPECT_EQ(std::string(trimmed(program_settings().recent_sim[0])), path("other.sim"));
    EXPECT_TRUE(is_blank(program_settings().recent_sim[1]));

    messages_.clear();
    program_settings().start_file = padded(path("binary.sim"), 260);
    start_with_file(main());
    // A file that is no parameter file gives one message only, and the list is untouched.
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"The file " + path("binary.sim") + " is not a simulation parameter file"});
    EXPECT_EQ(std::string(trimmed(program_settings().recent_sim[0])), path("other.sim"));
}

// Relative from the command line and absolute from the Load dialog: one entry for the file.
TEST_F(ParameterFileCommandsTest, OneFileHasOneRecentEntryHoweverItIsNamed)
{
    saved_set();
    files_.answer(path("other.sim"));
    command(CMD_SAVE_AS);
    std::filesystem::create_directory(path("sub"));
    // Two relative spellings of one file, then the absolute one from the dialog; the list must
    // hold a single entry for run.sim.
    open_parameter_file("./sub/../run.sim");
    open_parameter_file("run.sim");
    files_.answer(path("run.sim"));
    command(CMD_LOAD);
    EXPECT_EQ(std::string(trimmed(program_settings().recent_sim[0])), path("run.sim"));
    EXPECT_EQ(std::string(trimmed(program_settings().recent_sim[1])), path("other.sim"));
    // Only two files have been named, so the third place stays blank.
    EXPECT_TRUE(is_blank(program_settings().recent_sim[2]));
}

TEST_F(ParameterFileCommandsTest, ExitWithUnsavedChangesAndAFailedSaveGoesOn)
{
    // No set-up here, so typing alone marks the untitled set changed.
    type(1008, "9");
    messages_.answer(yes);
    command(CMD_EXIT);   // the Save as dialog is cancelled: as if Cancel had been pressed
    EXPECT_TRUE(main().is_shown());
    // Exit stopped before the settings were written.
    EXPECT_FALSE(std::filesystem::exists(path("Vantrel.ini")));
}

TEST_F(ParameterFileCommandsTest, ExitWritesTheSettingsAndEndsTheLoop)
{
    saved_set();
    // The command is posted to run once the loop is running, so Exit can end the loop that
    // run_message_loop starts.
    QTimer::singleShot(0, [this] { command(CMD_EXIT); });
    EXPECT_EQ(run_message_loop(), 0);
    EXPECT_FALSE(main().is_shown());
    const std::string settings = read_bytes(path("Vantrel.ini"));
    // The settings name the last set after "Simulation=", with the line ending in CR LF.
    EXPECT_NE(settings.find("Simulation=" + path("run.sim") + "\r\n"), std::string::npos);
}

} // namespace
} // namespace vantrel::shell::testing
