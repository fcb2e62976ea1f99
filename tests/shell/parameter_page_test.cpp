// The parameter page as a user meets it: what it shows, what leaving a field does, and what the
// check before a command says about each faulty field.

#include "shell/shell_fixture.h"

#include "common/fixed_text.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/parameter_page.h"
#include "simulation/current_dataset.h"
#include "simulation/dataset_table.h"
#include "simulation/run_files.h"
#include "support/case_names.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace vantrel::shell::testing {
namespace {

using ParameterPageTest = ShellTest;

// The defaults of a fresh dataset as the page formats them, each field with its own number of
// decimals.
TEST_F(ParameterPageTest, ShowsTheNewDatasetWithItsLayouts)
{
    EXPECT_EQ(text(1055), "Untitled");
    EXPECT_EQ(text(1327), "100");
    EXPECT_EQ(text(1207), "10000.0");
    EXPECT_EQ(text(1009), "0.0000");
    EXPECT_EQ(text(1010), "30.0000");
    EXPECT_EQ(text(1025), "0.0200");
    EXPECT_EQ(text(1014), "10000");
    EXPECT_TRUE(enabled(1014));
    EXPECT_EQ(text(1008), "1");
    EXPECT_EQ(text(1012), "1");
    EXPECT_EQ(text(1032), "1");
    EXPECT_EQ(text(1156), "0.01000");
    EXPECT_EQ(text(1164), "100.000");
    EXPECT_EQ(text(1139), "0.0000");
    EXPECT_EQ(text(1041), "1");
    EXPECT_EQ(text(1108), "0.1000");
    EXPECT_EQ(text(1131), "100.0000");
    EXPECT_FALSE(enabled(1399)) << "no log-normal width";
    // Columns 1 to 4 of the three component rows stay blank and disabled while there is one
    // Gaussian; row + column gives each cell's id.
    for (int column = 1; column < 5; ++column) {
        for (int row : {1156, 1164, 1139}) {
            EXPECT_EQ(text(row + column), " ");
            EXPECT_FALSE(enabled(row + column));
        }
    }
    EXPECT_FALSE(enabled(1109));
    EXPECT_EQ(main().get_text(1056), "Untitled.sim");
    EXPECT_EQ(main().get_text(1359), "*");
    EXPECT_EQ(text(1017), "Untitled.dat");
    // The main window's control with this id is separate from the page's 1131 above, and here it
    // holds "1".
    EXPECT_EQ(main().get_text(1131), "1");
}

TEST_F(ParameterPageTest, ALabelThatNamesNoFileGivesGeneratedSpectra)
{
    // A label with no file name in it makes the shown set fall back to the generated name.
    main().set_text(1056, " -  no data");
    show_vantrelparameters();
    EXPECT_EQ(std::string(trimmed(run_files().sim_file)), "Generated_spectra");
    EXPECT_EQ(text(1017), "Generated_spectra.dat");
}

// A title pasted from two lines keeps its CR LF in the field; the set takes it as one line, as
// every spectrum's title line, the control files' title records and the header record need it.
TEST_F(ParameterPageTest, APastedLineBreakInTheTitleBecomesBlanks)
{
    auto* edit = qobject_cast<QLineEdit*>(page().control(page_control::title));
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QApplication::clipboard()->setText("Two\r\nlines\nor\rthree");
    edit->paste();
    ASSERT_EQ(edit->text().toStdString(), "Two\r\nlines\nor\rthree");
    ASSERT_TRUE(check_vantrelparameters());
    // CR LF becomes two blanks and a lone LF or CR one each, so "Two\r\nlines\nor\rthree" reads
    // "Two  lines or three".
    EXPECT_EQ(std::string(trimmed(current_dataset().title)), "Two  lines or three");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(ParameterPageTest, ThreeGaussiansLeaveColumnsFourAndFiveBlank)
{
    CurrentDataset& d = current_dataset();
    d.ngauss = 3;
    // With three Gaussians, the entries past index 2 are zeros that are never shown.
    d.omega = {50.0, 30.0, 20.0, 0.0, 0.0};
    d.fwhm = {0.2, 0.3, 0.4, 0.0, 0.0};
    store_dataset(1);
    show_vantrelparameters();
    // Id 1164 + 2 is the third column of that row, showing omega[2] with three decimals.
    EXPECT_EQ(text(1166), "20.000");
    EXPECT_TRUE(enabled(1158));
    for (int row : {1156, 1164, 1139}) {
        // Column 4 (+3) is blank and column 5 (+4) is disabled.
        EXPECT_EQ(text(row + 3), " ");
        EXPECT_FALSE(enabled(row + 4));
    }
}

// A channel count, a typed time zero, the messages expected, the field text left behind and the
// resulting t0.
struct TimeZeroCase {
    const char* channels;
    const char* time_zero;
    std::vector<std::string> messages;
    const char* shown;
    double t0;
};

// Names each case by its inputs in gtest output.
void PrintTo(const TimeZeroCase& c, std::ostream* os) { *os << c.channels << " channels, time zero " << c.time_zero; }

class TimeZeroTest : public ShellTest, public ::testing::WithParamInterface<TimeZeroCase> {};

TEST_P(TimeZeroTest, LeavingTheFieldResetsATimeZeroOutsideTheSpectrum)
{
    const TimeZeroCase& c = GetParam();
    // The channel count is set first, because the range check for time zero depends on it.
    type_and_leave(1327, c.channels);
    messages_.clear();
    type_and_leave(1010, c.time_zero);
    EXPECT_EQ(messages_.texts(), c.messages);
    EXPECT_EQ(text(1010), c.shown);
    EXPECT_EQ(current_dataset().t0, c.t0);
}

INSTANTIATE_TEST_SUITE_P(
    Page, TimeZeroTest,
    ::testing::Values(TimeZeroCase{"100", "100", {"Time zero outside range\r- reset to 10% of spectrum"}, "10.0", 10.0},
                      TimeZeroCase{"5", "-1", {"Time zero outside range\r- reset to 10% of spectrum"}, "1.0", 1.0},
                      TimeZeroCase{"100", "99", {}, "99", 99.0}),
    vantrel::testing::PrintedCases{});

// One faulty field, then a command that checks the page: one message, the field's reset text,
// the keyboard on the field, and no dataset added.
struct FaultCase {
    // The field that gets the faulty text.
    int field;
    const char* typed;
    const char* message;
    // The field whose text is checked afterwards, which can differ from the faulty one.
    int shown_field;
    const char* shown;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.field << ' ' << ::testing::PrintToString(c.typed); }

class PageFaultTest : public ShellTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PageFaultTest, TheCheckNamesTheFirstFaultOnce)
{
    const FaultCase& c = GetParam();
    type(c.field, c.typed);
    command(CMD_ADD_DATASET);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(text(c.shown_field), c.shown);
    EXPECT_EQ(QApplication::focusWidget(), page().control(c.field));
    // The add was stopped by the check, so the set still holds one dataset.
    EXPECT_EQ(dataset_table().ndatasets, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Page, PageFaultTest,
    ::testing::Values(FaultCase{1327, "0", "Number of channels must be > 0", 1010, "200"},
                      FaultCase{1327, "0", "Number of channels must be > 0", 1327, "1000"},
                      FaultCase{1327, "1o0", "Syntax error in number of channels", 1327, "1o0"},
                      FaultCase{1207, "-5", "Area must be > 0.0", 1207, "1000000.0"},
                      FaultCase{1207, "12x", "Syntax error in Area", 1207, "12x"},
                      FaultCase{1009, "-1", "Background may not be negative", 1009, "-1"},
                      FaultCase{1009, "a", "Syntax error in Background", 1009, "a"},
                      FaultCase{1010, "x", "Syntax error in T0", 1010, "x"},
                      FaultCase{1025, "0", "Time scale must be > 0.0", 1025, "0.0200"},
                      FaultCase{1025, "?", "Syntax error in Time scale", 1025, "?"},
                      FaultCase{1008, "0", "Number of spectre must be > 0", 1008, "1"},
                      FaultCase{1008, "x", "Syntax error in Number of spectre", 1008, "0"}),
    vantrel::testing::PrintedCases{});

// A channel count that is not a number leaves the count and time zero as they were and the
// user's text in the field, in leaving the field and in the check.
class UnreadableChannelsTest : public ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableChannelsTest, KeepTheCountTimeZeroAndTheText)
{
    // The three texts are trailing letters, a count too large for an int and a fraction.
    const std::string typed = GetParam();
    // A user time zero is set first, to show later that the typo does not reset it.
    type_and_leave(1010, "42.5");
    type_and_leave(1327, typed);
    // Leaving the field quotes the text, while the check before a command below does not.
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Syntax error in number of channels: \"" + typed + "\""});
    EXPECT_EQ(QApplication::focusWidget(), page().control(1327));
    EXPECT_EQ(text(1327), typed);
    EXPECT_EQ(current_dataset().nchan, 100);
    EXPECT_EQ(current_dataset().t0, 42.5);

    messages_.clear();
    command(CMD_ADD_DATASET);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Syntax error in number of channels"});
    EXPECT_EQ(text(1327), typed);
    EXPECT_EQ(text(1010), "42.5");
    EXPECT_EQ(current_dataset().t0, 42.5);
    // The table's channel count still holds the last good value.
    EXPECT_EQ(dataset_table().nchan_all, 100);
    EXPECT_EQ(dataset_table().ndatasets, 1);

    type_and_leave(1327, "200");
    command(CMD_ADD_DATASET);
    EXPECT_EQ(dataset_table().ndatasets, 2);
    EXPECT_EQ(current_dataset().t0, 42.5) << "the user's time zero outlived the typo";
}

INSTANTIATE_TEST_SUITE_P(Page, UnreadableChannelsTest, ::testing::Values("12a", "99999999999", "1.5"),
vantrel::testing::PrintedCases{});

TEST_F(ParameterPageTest, AChannelCountAboveTheBoundIsRefused)
{
    // One above 1048576, the largest accepted count.
    type(1327, "1048577");
    command(CMD_ADD_DATASET);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"The number of channels must be 1 to 1048576"});
    EXPECT_EQ(QApplication::focusWidget(), page().control(1327));
    EXPECT_EQ(dataset_table().ndatasets, 1);

    messages_.clear();
    type(1327, "1048576");
    // Time zero is typed as 100, inside the new range, and with it the add goes through without a
    // message.
    type(1010, "100");
    command(CMD_ADD_DATASET);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(dataset_table().ndatasets, 2);
}

TEST_F(ParameterPageTest, ABadNumberIsNamedOnceAndKeepsTheKeyboard)
{
    type_and_leave(1207, "abc");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Syntax error in Area: \"abc\""});
    EXPECT_EQ(QApplication::focusWidget(), page().control(1207));
    // The bad text is not taken, so the area keeps its default.
    EXPECT_EQ(current_dataset().area, 10000.0);

    // Moving on through the other fields says nothing more about the same text.
    for (int id : {1009, 1010, 1025, 1327, 1008})
        leave(id);
    // Coming back to the field with the same text does not repeat the message.
    leave(1207);
    EXPECT_EQ(messages_.texts().size(), 1u);
    EXPECT_EQ(text(1207), "abc");

    // Another bad text is named again; a good one is taken silently.
    type_and_leave(1207, "abd");
    EXPECT_EQ(messages_.texts().back(), "Syntax error in Area: \"abd\"");
    EXPECT_EQ(messages_.texts().size(), 2u);
    type_and_leave(1207, "5000");
    EXPECT_EQ(messages_.texts().size(), 2u);
    EXPECT_EQ(current_dataset().area, 5000.0);
}

TEST_F(ParameterPageTest, EachBadNumberIsNamedOnceInItsTurn)
{
    type_and_leave(1009, "x1");
    EXPECT_EQ(QApplication::focusWidget(), page().control(1009));
    type_and_leave(1025, "x2");
    EXPECT_EQ(messages_.texts(),
              (std::vector<std::string>{"Syntax error in Background: \"x1\"", "Syntax error in Time scale: \"x2\""}));
    // The second bad field takes the keyboard, and leaving the first one again stays silent.
    EXPECT_EQ(QApplication::focusWidget(), page().control(1025));
    leave(1009);
    EXPECT_EQ(messages_.texts().size(), 2u);
}

TEST_F(ParameterPageTest, ANextNumberPast99999IsRefusedAndCutToFiveCharacters)
{
    // Written straight into the control, with no keystrokes.
    page().set_text(1012, "100000");   // as a run can leave it
    command(CMD_ADD_DATASET);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Next spectrum number must be between 1 and 99999"});
    // The six characters are cut to their first five, and 10000 becomes the number.
    EXPECT_EQ(text(1012), "10000");
    EXPECT_EQ(current_dataset().nextnr, 10000);
    EXPECT_EQ(QApplication::focusWidget(), page().control(1012));
    EXPECT_EQ(dataset_table().ndatasets, 1);
}

TEST_F(ParameterPageTest, TooManySpectraAreCutTo100AndTheCommandGoesOn)
{
    type(1008, "150");
    command(CMD_ADD_DATASET);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Number of spectre may not exceed 100 - now reset"});
    EXPECT_EQ(dataset_table().ndatasets, 2);
    // Cut to 100 and stored; unlike the other faults, this one lets the add continue.
    EXPECT_EQ(dataset_table().nspec_t[0], 100);
    EXPECT_EQ(text(1008), "100");
}

TEST_F(ParameterPageTest, NextNumberZeroBecomesOneSilently)
{
    type(1012, "0");
    command(CMD_ADD_DATASET);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    // Zero is stored as 1 with no message.
    EXPECT_EQ(dataset_table().nextnr_t[0], 1);
}

struct IntensityCase {
    std::array<double, 5> omega;
    int ngauss;
    // The lifetime intensities; only the first nlife entries count.
    std::array<double, 8> rint;
    int nlife;
    const char* message;
    // The id of the dialog the fault is expected to open.
    int dialog;
};

void PrintTo(const IntensityCase& c, std::ostream* os) { *os << c.message; }

class IntensityFaultTest : public ShellTest, public ::testing::WithParamInterface<IntensityCase> {};

TEST_P(IntensityFaultTest, IntensitiesThatAreNotAShareOf100PercentOpenTheirDialog)
{
    const IntensityCase& c = GetParam();
    CurrentDataset& d = current_dataset();
    d.ngauss = c.ngauss;
    d.omega = c.omega;
    d.nlife = c.nlife;
    d.rint = c.rint;
    // Two lifetimes, to match the cases with nlife 2.
    d.tau = {0.2, 0.4, 0.0, 0, 0, 0, 0, 0};
    store_dataset(1);
    show_vantrelparameters();
    int opened = 0;
    // Both dialogs get a hook that records which one opened and closes it at once with code 2, so
    // the test does not wait on a modal dialog.
    for (platform::DialogRecord* dialog : {&platform::dialog_records().lifetimes, &platform::dialog_records().resolution})
        dialog->set_modal_hook([&opened](platform::DialogRecord& shown) {
            opened = shown.id();
            shown.exit(2);
        });
    const float area_before = dataset_table().area_t[0];
    command(CMD_ADD_DATASET);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(opened, c.dialog);
    EXPECT_EQ(dataset_table().ndatasets, 1);
    // The refused add leaves the stored area of dataset 1 unchanged.
    EXPECT_EQ(dataset_table().area_t[0], area_before);
}

INSTANTIATE_TEST_SUITE_P(
    Page, IntensityFaultTest,
    ::testing::Values(
        IntensityCase{{50, 49.99, 0, 0, 0}, 2, {100}, 1, "Sum of Resolution intensities must be 100%", 174},
        IntensityCase{{120, -20, 0, 0, 0}, 2, {100}, 1, "Resolution intensities may not be negative", 174},
        IntensityCase{{100}, 1, {60, 30}, 2, "Sum of Lifetime intensities must be 100%", 173},
        IntensityCase{{100}, 1, {150, -50}, 2, "Lifetime intensities may not be negative", 173}),
    vantrel::testing::PrintedCases{});

TEST_F(ParameterPageTest, AnEditIsNotLostWhenTheRowIsShownAgain)
{
    type(1207, "5000");
    // Text typed before the refresh is read into the table first; otherwise the refresh would
    // write the old area back.
    click(CMD_AUTO_NUMBER);   // the click refreshes the page from the table
    EXPECT_EQ(text(1207), "5000.0");
    // Stored as a float, shown with one decimal.
    EXPECT_EQ(dataset_table().area_t[0], 5000.0f);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// Both switches are stored in the parameter file, so toggling one is a change Exit must offer to
// save.
class SwitchTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(SwitchTest, TogglingMarksTheSetChanged)
{
    // The mark is cleared and the page shown again, so the " " marker is the starting state.
    change_state().lchanged = false;
    show_vantrelparameters();
    ASSERT_EQ(main().get_text(1359), " ");
    click(GetParam());
    EXPECT_TRUE(change_state().lchanged);
    EXPECT_EQ(main().get_text(1359), "*");
}

INSTANTIATE_TEST_SUITE_P(Page, SwitchTest, ::testing::Values(CMD_AUTO_NUMBER, CMD_TRUE_RANDOM),
vantrel::testing::PrintedCases{});

TEST_F(ParameterPageTest, TrueRandomShowsAutomaticOnEveryDatasetAndKeepsTheSeed)
{
    // This seed must outlive the automatic mode.
    type(1014, "4711");
    click(CMD_TRUE_RANDOM);
    EXPECT_EQ(text(1014), "Automatic");
    EXPECT_FALSE(enabled(1014));
    // Switching to automatic hides the seed but keeps it in the table.
    EXPECT_EQ(dataset_table().ix_t[0], 4711);

    // Reading the page must never take "Automatic" as a seed.
    type_and_leave(1008, "2");   // leaving a field reads the page, but never "Automatic"
    command(CMD_ADD_DATASET);
    EXPECT_EQ(text(1014), "Automatic");
    EXPECT_EQ(dataset_table().ix_t[0], 4711);

    click(CMD_TRUE_RANDOM);
    // The new dataset has never had a seed, so it shows "N/A" instead of "Automatic".
    EXPECT_EQ(text(1014), "N/A") << "dataset 2 is current";
    EXPECT_FALSE(enabled(1014));
    select_dataset(1);
    // Back on dataset 1, the hidden seed shows again and can be edited.
    EXPECT_EQ(text(1014), "4711");
    EXPECT_TRUE(enabled(1014));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(ParameterPageTest, AutoNumbersChainFromTheDatasetBefore)
{
    type(1012, "7");
    type(1008, "3");
    command(CMD_ADD_DATASET);
    click(CMD_AUTO_NUMBER);
    // The first number 7 plus its 3 spectra makes 10 for the next dataset, and the field is
    // locked.
    EXPECT_EQ(text(1012), "10");
    EXPECT_FALSE(enabled(1012));
    type(1008, "5");
    command(CMD_ADD_DATASET);   // the new dataset numbers on automatically too
    EXPECT_EQ(text(1012), "15") << "7 + 3 spectra, then + 5";
}

} // namespace
} // namespace vantrel::shell::testing
