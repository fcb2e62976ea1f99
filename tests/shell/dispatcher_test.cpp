// Commands and edits through the dispatcher: the dataset commands, the selector, the changed
// marker and the default case.

#include "shell/shell_fixture.h"

#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/dispatcher.h"
#include "shell/parameter_page.h"
#include "simulation/dataset_table.h"
#include "support/case_names.h"
#include "support/recorded_status.h"

#include <QLineEdit>
#include <QTest>

namespace vantrel::shell::testing {
namespace {

// Builds datasets through the page and the dispatcher's commands. It reads the selector (control
// 1132) and its range, and clears the changed marker before a test.
class DispatcherTest : public ShellTest {
protected:
    // Datasets 1, 2, 3 with 1, 2 and 3 spectra, the last one current.
    void make_three_datasets()
    {
        // Field 1008 holds the spectra count. Each add copies the page into a new last row and
        // makes that row current. The 3 typed last stays only on the page until the selector
        // stores it.
        type(1008, "1");
        command(CMD_ADD_DATASET);
        type(1008, "2");
        command(CMD_ADD_DATASET);
        type(1008, "3");
        // The ASSERT stops only this helper, so a caller continues after a failure here.
        ASSERT_EQ(dataset_table().ndatasets, 3);
    }
    // Returns −1 when the selector gives no value, so a missing control fails the comparison.
    int selector() { return main().get_integer(1132).value_or(-1); }
    int selector_max() { return main().get_integer(1132, platform::Select::range_max).value_or(-1); }
    void unchanged()
    {
        // Clears the marker and then shows the page, so control 1359 shows the unchanged state.
        change_state().lchanged = false;
        show_vantrelparameters();
    }
};

TEST_F(DispatcherTest, AddDatasetCopiesThePageIntoANewLastRow)
{
    make_three_datasets();
    const DatasetTable& table = dataset_table();
    EXPECT_EQ(table.idataset, 3);
    EXPECT_EQ(table.nspec_t[0], 1);
    EXPECT_EQ(table.nspec_t[1], 2);
    EXPECT_EQ(selector(), 3);
    EXPECT_EQ(selector_max(), 3);
    EXPECT_EQ(main().get_text(1131), "3");
    EXPECT_TRUE(change_state().lchanged);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(DispatcherTest, TheSelectorStoresThePageAndShowsTheOtherDataset)
{
    make_three_datasets();
    select_dataset(1);
    EXPECT_EQ(text(1008), "1");
    // Switching to dataset 1 first stored the page, and so the typed 3, into row 3.
    EXPECT_EQ(dataset_table().nspec_t[2], 3) << "the page of dataset 3 went into its row";
    select_dataset(3);
    EXPECT_EQ(text(1008), "3");
}

TEST_F(DispatcherTest, AFaultyPageKeepsTheSelectorOnItsDataset)
{
    make_three_datasets();
    select_dataset(2);
    // Zero channels in field 1327 make the page fail to store when switching. The message is
    // shown, and both the selector and idataset stay at 2.
    type(1327, "0");
    select_dataset(3);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Number of channels must be > 0"});
    EXPECT_EQ(selector(), 2);
    EXPECT_EQ(dataset_table().idataset, 2);
}

// The dataset made current before removing, the spectra counts of the two rows left, and the
// current dataset afterwards.
struct RemoveCase {
    int current;
    std::vector<int> spectra_left;
    int current_after;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << "dataset " << c.current << " of 3"; }

class RemoveDatasetTest : public DispatcherTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveDatasetTest, RemovingMovesTheLaterRowsDown)
{
    make_three_datasets();
    select_dataset(GetParam().current);
    command(CMD_REMOVE_DATASET);
    const DatasetTable& table = dataset_table();
    ASSERT_EQ(table.ndatasets, 2);
    EXPECT_EQ((std::vector<int>{table.nspec_t[0], table.nspec_t[1]}), GetParam().spectra_left);
    EXPECT_EQ(table.idataset, GetParam().current_after);
    // After a removal, the working copy is reloaded from the row that is now current, and the page
    // shows its count.
    EXPECT_EQ(current_dataset().nspec, table.nspec_t[table.idataset - 1]) << "the working copy is the current row";
    EXPECT_EQ(text(1008), std::to_string(table.nspec_t[table.idataset - 1]));
    EXPECT_EQ(selector(), 2);
    EXPECT_EQ(selector_max(), 2);
    EXPECT_EQ(main().get_text(1131), "2");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// Removing dataset 2 leaves {1, 3}, removing 3 leaves {1, 2}, and removing 1 leaves {2, 3}. In
// each case dataset 2 is current after the removal.
INSTANTIATE_TEST_SUITE_P(Dispatcher, RemoveDatasetTest,
                         ::testing::Values(RemoveCase{2, {1, 3}, 2}, RemoveCase{3, {1, 2}, 2},
                                           RemoveCase{1, {2, 3}, 2}),
                         vantrel::testing::PrintedCases{});

TEST_F(DispatcherTest, TheLastDatasetIsNeverRemoved)
{
    command(CMD_REMOVE_DATASET);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"The last dataset cannot be removed"});
    EXPECT_EQ(dataset_table().ndatasets, 1);
    EXPECT_EQ(selector(), 1);
}

TEST_F(DispatcherTest, AHundredAndFirstDatasetIsRefused)
{
    DatasetTable& table = dataset_table();
    // Fills rows 2 to max_datasets by storing the working copy into each, then sets the count
    // directly so no add command is needed. The refusal message names 100 as the limit.
    for (int k = 2; k <= max_datasets; ++k)
        store_dataset(k);
    table.ndatasets = max_datasets;
    store_dataset(1);
    command(CMD_ADD_DATASET);
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"A parameter set holds at most 100 datasets - no dataset added"});
    EXPECT_EQ(table.ndatasets, max_datasets);
}

TEST_F(DispatcherTest, ACommandWithoutActionIsTheUnexpectedCase)
{
    ::vantrel::testing::RecordedStatus status;
    unchanged();
    // CMD_OPTIONS reaches the dispatcher's default case. It reports "Unexpected case" and still
    // marks the set changed, with the status bar's part 1 saying so.
    command(CMD_OPTIONS);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Unexpected case"});
    EXPECT_TRUE(change_state().lchanged);
    EXPECT_EQ(status.part(1), "Simulation parameters changed");
}

// The switches mark it too (see the parameter page's tests).
TEST_F(DispatcherTest, TypingMarksTheSetChanged)
{
    unchanged();
    // Control 1359 shows a blank while the set is unchanged and "*" once an edit marks it.
    EXPECT_EQ(main().get_text(1359), " ");
    type(1055, "Cu annealed");
    EXPECT_EQ(main().get_text(1359), "*");
    EXPECT_TRUE(change_state().lchanged);
}

TEST_F(DispatcherTest, TheNextNumberKeepsFiveCharacters)
{
    unchanged();
    // Six digits typed into field 1012 are cut to five, and the working copy parses them as 12345.
    type(1012, "123456");
    EXPECT_EQ(text(1012), "12345");
    EXPECT_EQ(current_dataset().nextnr, 12345);
    EXPECT_EQ(main().get_text(1359), "*");
}

TEST_F(DispatcherTest, LeavingAFieldFillsTheWorkingCopyOnly)
{
    // Leaving the area field updates only the working copy. The table row keeps 10000 until the
    // page is stored.
    type_and_leave(1207, "2500");
    EXPECT_EQ(current_dataset().area, 2500.0);
    EXPECT_EQ(dataset_table().area_t[0], 10000.0f);
}

TEST_F(DispatcherTest, GainingTheFocusChangesNothing)
{
    unchanged();
    // Gain-focus events, sent straight to vantrelapply_sub for a field and the area field, neither
    // mark the set changed nor show a message.
    vantrelapply_sub(page(), 1009, platform::DialogEvent::gain_focus);
    vantrelapply_sub(page(), 1207, platform::DialogEvent::gain_focus);
    EXPECT_FALSE(change_state().lchanged);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(DispatcherTest, AFieldLeftWhileABoxIsUpIsNotReportedTwice)
{
    // The unreadable area "12x" is checked when the focus leaves 1207 for 1010. The message box
    // then moves the focus again, and one message is expected for the two focus moves.
    type(1207, "12x");
    // The box of the first leave moves the focus on, as a real box does.
    messages_.on_show([this] { page().control(1009)->setFocus(Qt::TabFocusReason); });
    page().control(1010)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Syntax error in Area: \"12x\""});
}

} // namespace
} // namespace vantrel::shell::testing
