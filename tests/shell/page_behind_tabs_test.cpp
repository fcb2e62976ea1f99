// The parameter page behind the report and graph tabs: Load, New, Remove and the dataset
// selector used there leave the page showing the working dataset, so that Alt+S and F5, which
// read the page first, save and simulate what the set holds. Remove, in front or behind, keeps
// the values of the whole set that were typed on the page.

#include "shell/shell_fixture.h"

#include "common/fixed_text.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/parameter_file_commands.h"
#include "simulation/dataset_table.h"
#include "simulation/save_parameter_file.h"
#include "support/case_names.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::shell::testing {
namespace {

using ::vantrel::testing::read_bytes;
using ::vantrel::testing::write_bytes;

constexpr int report_tab = 2;
constexpr int graph_tab = 3;

std::string parameter_file(std::string_view title, std::string_view background, std::string_view time_zero,
                           std::string_view time_scale)
{
    std::string file = "SIMULATION PARAMETERS: " + std::string(title) + "\r\n";
    file += "NCHAN  1024\r\nAREA   5000\r\n";
    file += "BACKGR " + std::string(background) + "\r\n";
    file += "T0     " + std::string(time_zero) + "\r\n";
    file += "CHATIM " + std::string(time_scale) + "\r\n";
    file += "KG     1\r\nFWHM   0.25\r\nOMEGA  100\r\nDP0    0.\r\n"
            "K0     1\r\nTA     0.2\r\nSIGMA  0.\r\nRINT   100\r\n"
            "IX     12345\r\nNSPEC  1\r\nNEXTNR 1\r\n";
    return file;
}

// The values of one field of the report, one per dataset: the F10.5 field from column 27 of
// each line that begins with the label.
std::vector<std::string> report_values(const std::string& report, std::string_view label)
{
    std::vector<std::string> values;
    const std::string start = "\n " + std::string(label);
    for (std::size_t at = report.find(start); at != std::string::npos; at = report.find(start, at + 1)) {
        std::string value = report.substr(at + 27, 10);
        value.erase(0, value.find_first_not_of(' '));
        values.push_back(value);
    }
    return values;
}

class PageBehindTabsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        close_component_dialogs_at_once();
        change_state().lchanged = false;   // the new set of the start is not offered for saving
        write_bytes(path("alpha.sim"), parameter_file("Alpha", "10.12345", "100.123456", "0.00625"));
        write_bytes(path("beta.sim"), parameter_file("Beta", "55", "300", "0.05"));
    }
    std::string path(std::string_view name) { return folder_.file(name); }

    // The tab clicked, as a user clicks it.
    void click_tab(int n)
    {
        auto* bar = main().control(1074)->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(n - 1).center());
        ASSERT_EQ(bar->currentIndex(), n - 1);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : main().window();
        QTest::keyClick(target, key, modifiers);
    }
    // File, Load simulation parameters, the file chosen.
    void load(std::string_view name)
    {
        files_.answer(path(name));
        command(CMD_LOAD);
    }
    // What the writer gives for the set as it stands.
    std::string written_now()
    {
        EXPECT_TRUE(save_parameter_file(path("reference.sim")));
        return read_bytes(path("reference.sim"));
    }
    // Alt+S into the file named.
    std::string saved_with_alt_s(std::string_view name)
    {
        files_.answer(path(name));
        press(Qt::Key_S, Qt::AltModifier);
        return read_bytes(path(name));
    }
    // Three datasets with backgrounds 10, 20 and 30, saved as three.sim; dataset 3 is current.
    void three_datasets()
    {
        type_and_leave(1009, "10");
        command(CMD_ADD_DATASET);
        type_and_leave(1009, "20");
        command(CMD_ADD_DATASET);
        type_and_leave(1009, "30");
        saved_with_alt_s("three.sim");
        ASSERT_EQ(messages_.texts(), std::vector<std::string>{});
        ASSERT_EQ(dataset_table().ndatasets, 3);
    }
    std::vector<float> backgrounds()
    {
        const DatasetTable& table = dataset_table();
        return {table.backgr_t.begin(), table.backgr_t.begin() + table.ndatasets};
    }
};

TEST_F(PageBehindTabsTest, LoadBehindTheReportTabThenAltSSavesTheFileLoaded)
{
    load("alpha.sim");
    ASSERT_EQ(text(1055), "Alpha");
    click_tab(report_tab);
    load("beta.sim");
    const std::string beta = written_now();
    EXPECT_EQ(saved_with_alt_s("saved.sim"), beta);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(text(1055), "Beta");
}

TEST_F(PageBehindTabsTest, LoadBehindTheGraphTabThenF5SimulatesTheFileLoaded)
{
    load("alpha.sim");
    click_tab(graph_tab);
    load("beta.sim");
    press(Qt::Key_F5);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    const std::string report = read_bytes(path("beta.out"));
    EXPECT_EQ(report_values(report, "Background:"), std::vector<std::string>{"55.00000"}) << report;
    EXPECT_EQ(report_values(report, "Time-zero channel:"), std::vector<std::string>{"300.00000"});
    EXPECT_EQ(report_values(report, "Time scale (ns/ch):"), std::vector<std::string>{"0.05000"});
    EXPECT_EQ(dataset_table().backgr_t[0], 55.0f);
}

TEST_F(PageBehindTabsTest, NewBehindTheReportTabThenAltSSavesTheNewSet)
{
    load("alpha.sim");
    type(1009, "11");   // a change, so that New asks
    click_tab(report_tab);
    messages_.answer(box_answer::no);
    command(CMD_NEW_PROJECT);
    ASSERT_EQ(messages_.texts(),
              std::vector<std::string>{"The present parameter file is not saved - save before creating the new?"});
    messages_.clear();
    const std::string untitled = written_now();
    EXPECT_EQ(saved_with_alt_s("new.sim"), untitled);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(text(1055), "Untitled");
}

// An edit not yet checked stays on the page behind another tab, a bad one too, for the check.
TEST_F(PageBehindTabsTest, AnEditWaitsBehindTheReportTabForTheCheck)
{
    load("alpha.sim");
    type(1009, "12x");
    click_tab(report_tab);
    EXPECT_EQ(text(1009), "12x");
    messages_.clear();
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Syntax error in Background"});
    EXPECT_EQ(text(1009), "12x");
}

TEST_F(PageBehindTabsTest, RemoveBehindTheReportTabThenF5AndAltSKeepTheDatasetThatMovedUp)
{
    three_datasets();
    select_dataset(2);
    click_tab(report_tab);
    command(CMD_REMOVE_DATASET);
    press(Qt::Key_F5);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(backgrounds(), (std::vector<float>{10.0f, 30.0f}));
    const std::string report = read_bytes(path("three.out"));
    EXPECT_EQ(report_values(report, "Background:"), (std::vector<std::string>{"10.00000", "30.00000"})) << report;

    click_tab(report_tab);
    saved_with_alt_s("two.sim");
    open_parameter_file(path("two.sim"));
    EXPECT_EQ(backgrounds(), (std::vector<float>{10.0f, 30.0f}));
}

// Typed on dataset 3 of three, the values that belong to the whole set (title, time zero and
// channels typed, True random clicked) stay through the removal of dataset 3 and reach the file;
// the last field typed may still have the keyboard when Remove comes.
struct RemoveCase {
    const char* name;
    bool channels_left;
    bool behind_report_tab;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

constexpr RemoveCase remove_cases[] = {
    {"ChannelsLeftWithTab", true, false},
    {"ChannelsStillBeingTyped", false, false},
    {"ChannelsTypedThenReportTab", false, true},
};

class RemoveKeepsTheSetTest : public PageBehindTabsTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveKeepsTheSetTest, TitleTimeZeroChannelsAndTrueRandomStayThroughRemoveAndAltS)
{
    const RemoveCase& c = GetParam();
    three_datasets();
    click(1339);
    type_and_leave(1055, "Typed title");
    type_and_leave(1010, "50");
    if (c.channels_left)
        type_and_leave(1327, "2048");
    else
        type(1327, "2048");
    if (c.behind_report_tab)
        click_tab(report_tab);
    command(CMD_REMOVE_DATASET);
    ASSERT_EQ(dataset_table().ndatasets, 2);
    EXPECT_EQ(text(1055), "Typed title");
    EXPECT_EQ(text(1010), "50.0000");
    EXPECT_EQ(text(1327), "2048");

    saved_with_alt_s("two.sim");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    open_parameter_file(path("two.sim"));
    const CurrentDataset& loaded = current_dataset();
    EXPECT_EQ(dataset_table().ndatasets, 2);
    EXPECT_EQ(loaded.nchan, 2048);
    EXPECT_EQ(loaded.t0, 50.0);
    EXPECT_EQ(std::string(trimmed(loaded.title)), "Typed title");
    EXPECT_TRUE(loaded.true_random);
    EXPECT_EQ(backgrounds(), (std::vector<float>{10.0f, 20.0f}));
}

INSTANTIATE_TEST_SUITE_P(Page, RemoveKeepsTheSetTest, ::testing::ValuesIn(remove_cases),
                         vantrel::testing::NamedCases{});

TEST_F(PageBehindTabsTest, TheSelectorBehindTheGraphTabThenAltSKeepsEveryDataset)
{
    three_datasets();
    click_tab(graph_tab);
    turn_up_down(main(), 1132, 1);
    EXPECT_EQ(dataset_table().idataset, 1);
    EXPECT_EQ(text(1009), "10.0000");
    saved_with_alt_s("saved.sim");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(backgrounds(), (std::vector<float>{10.0f, 20.0f, 30.0f}));
    open_parameter_file(path("saved.sim"));
    EXPECT_EQ(backgrounds(), (std::vector<float>{10.0f, 20.0f, 30.0f}));
}

} // namespace
} // namespace vantrel::shell::testing
