/*
 * Starts the whole program through start_up in a temporary working folder and checks what it
 * builds: the main window, every dialog and named control, the menu commands, the status bar, the
 * progress dialog, and the state left after a start file that fails. Each test calls start_up on
 * the fixture's ProgramRun and requires StartOutcome::running. TearDown then runs shut_down,
 * resets the dialog records and restores the working folder, so one test's records and files never
 * reach the next. Two tests end the message loop, from the menu and from the close box, by
 * queueing the action with a zero-delay timer before entering the loop.
 */
#include "shell/win_main.h"

#include "common/file_units.h"
#include "common/progress.h"
#include "common/qt/status_bar_widget.h"
#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"
#include "simulation/dataset_table.h"
#include "support/scripted_messages.h"
#include "views/graph/graph_view.h"
#include "support/test_files.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace vantrel::shell {
namespace {

using platform::dialog_records;

// Builds the closed range first..last in order, so ids_from(30021, 30028) gives eight ids; last
// must be at least first - 1, and first == last + 1 gives an empty vector.
std::vector<int> ids_from(int first, int last)
{
    // The size is computed in int and then cast, which is why last may not fall below first - 1.
    std::vector<int> ids(static_cast<std::size_t>(last - first + 1));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

// Concatenates the parts in the order given and keeps duplicates; the control check only tests
// presence, so a repeated id costs one extra lookup.
std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Every control that the program's routines address, by dialog.
const std::map<int, std::vector<int>>& named_controls()
{
    // A function-local static is built once, on the first call, and every later call returns the
    // same map.
    static const std::map<int, std::vector<int>> controls{
        {170, join({{1359, 1056, 1220, 1219, 1132, 1218, 1131, 1003, 1074, 1337, 1282, 30054},
                    ids_from(30021, 30028),
                    {30010, 30017, 1283, 30018, 30011, 2, 30042, 30053, 30007, 30006, 30047, 30045, 30019, 30046,
                     30031, 1080, 30033, 1081, 1082, 30034, 30036, 1335, 1336, 30038, 1339}})},
        {171, {1072, 1252, 1207, 1209}},
        {145, {1174, 1173, 1410}},
        {136, {1030, 1032, 1031, 1033, 1036, 1037, 1038, 1039, 1084, 1, 2}},
        {173, join({{1, 2, 1087, 1041}, ids_from(1116, 1123), ids_from(1108, 1115), ids_from(1399, 1406),
                    ids_from(1131, 1138)})},
        {174, join({{1, 2, 1154, 1032, 1087}, ids_from(1116, 1120), ids_from(1156, 1160), ids_from(1164, 1168),
                    ids_from(1139, 1143)})},
        {152, {1199, 30044, 30030, 2, 1205, 1038, 1206, 1207, 1198}},
        {120, {1, 2, 1004, 1205}},
        {179, {1205}},
        {140, {1019, 2, 1021, 1205, 1050}},
        {147, {1017, 30004, 30003, 1239, 1322, 1298, 1184, 1300, 1297, 1287, 1230, 1228, 1229, 1227, 1295, 1296,
               1245, 1251, 1008, 1323}},
        {148, {1324, 1, 1003, 2}},
        {172, join({{1012, 1511, 1055, 1327, 1207, 1009, 1010, 1025, 1014, 1507, 1339, 1008, 1413, 1085, 1506,
                     1087, 1032, 1086, 1041, 1288, 1016, 1017, 1332, 1303, 1313, 1498},
                    ids_from(1156, 1160), ids_from(1164, 1168), ids_from(1139, 1143), ids_from(1108, 1115),
                    ids_from(1399, 1406), ids_from(1131, 1138)})},
        {108, {1019, 1205, 1021, 1022, 1176}},
    };
    return controls;
}

// Runs each test in a folder of its own, where the program keeps its log.
class StartUpTest : public ::testing::Test {
protected:
    // Switches into the test's own folder before anything starts, so the log and the settings file
    // are read and written there.
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    // Shuts the program down before restoring the working folder, so anything the shutdown writes
    // still lands in the temporary folder; shut_down also runs here after tests that already
    // called it, so a second call must be harmless.
    void TearDown() override
    {
        shut_down(run_, 0);
        platform::reset_dialog_records();
        std::filesystem::current_path(previous_);
    }

    // Declared first, so it is destroyed last, after run_ and messages_ have gone.
    testing::TempFolder folder_;
    std::filesystem::path previous_;
    testing::ScriptedMessages messages_;
    ProgramRun run_;
};

TEST_F(StartUpTest, MainWindowOpensWithEveryDialogAndControl)
{
    ASSERT_EQ(start_up(run_, false), StartOutcome::running);
    // An empty list means start-up raised no message box.
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    platform::DialogRecord& main = dialog_records().main;
    EXPECT_TRUE(main.is_shown());
    EXPECT_EQ(platform::main_window().hwnd_main, main.handle());
    EXPECT_EQ(main.title(), "Vantrel - Version 1.44 - 21-jun-2021");

    // A missing dialog stops the test, since the loop would otherwise dereference null; each
    // missing control is only reported, so one run lists every absent id.
    for (const auto& [dialog, ids] : named_controls()) {
        platform::DialogRecord* record = dialog_records().by_id(dialog);
        ASSERT_NE(record, nullptr) << dialog;
        for (int id : ids)
            EXPECT_NE(record->control(id), nullptr) << "dialog " << dialog << " control " << id;
    }

    // The selector holds three named items and state 1 picks the first, which is why the parameter
    // page is visible and the text page hidden.
    EXPECT_EQ(main.get_integer(1074, platform::Select::item_count), 3);
    EXPECT_EQ(main.get_text(1074, platform::Selector::item(1)), "Spectrum simulator");
    EXPECT_EQ(main.get_text(1074, platform::Selector::item(2)), "Text output");
    EXPECT_EQ(main.get_text(1074, platform::Selector::item(3)), "Graphics");
    EXPECT_EQ(main.get_integer(1074, platform::Select::state), 1);
    EXPECT_TRUE(dialog_records().param_page.window()->isVisible());
    EXPECT_FALSE(dialog_records().text_page.window()->isVisible());
    // The record counts the dialog as shown even though its window is not visible.
    EXPECT_TRUE(dialog_records().select_spectra.is_shown()) << "made at start, hidden";
    EXPECT_FALSE(dialog_records().select_spectra.window()->isVisible());

    auto* status = qobject_cast<StatusBarWidget*>(platform::main_window().hwnd_statusbar.data());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->part_count(), 3);
    // Part 1 of the three parts carries the ready text.
    EXPECT_EQ(status->part_text(1), QStringLiteral("Ready"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST_F(StartUpTest, FirstStartWithoutSettingsShowsTheCountAxisLogarithmic)
{
    // The settings file must be absent, so the axis setting comes from the program's defaults.
    ASSERT_FALSE(std::filesystem::exists(folder_.file("Vantrel.ini")));
    ASSERT_EQ(start_up(run_, false), StartOutcome::running);
    // The page's control and the graph view's flag are two readings of the same setting and must
    // agree.
    EXPECT_EQ(dialog_records().graph_page.get_logical(1184, platform::Select::state), true);
    EXPECT_TRUE(graph::graph_view().log_scale);
}

TEST_F(StartUpTest, MenuCarriesEveryCommand)
{
    ASSERT_EQ(start_up(run_, false), StartOutcome::running);
    std::set<int> ids;
    // Walks the menu tree with an explicit stack: an action with a submenu contributes its
    // children, a leaf contributes its data as an id, and leaves without data, such as separators,
    // are skipped.
    QList<QAction*> pending = dialog_records().main.menu_bar()->actions();
    while (!pending.empty()) {
        QAction* action = pending.back();
        pending.pop_back();
        if (action->menu())
            for (QAction* inner : action->menu()->actions())
                pending.push_back(inner);
        else if (action->data().isValid())
            ids.insert(action->data().toInt());
    }
    // Compared as sets, so order does not matter but any extra or missing command fails; every id
    // here also appears in dialog 170's list above.
    std::set<int> expected{30054, 1282, 1283, 30018, 30010, 30017, 30011, 30007, 30006, 1335, 1336, 2, 30053,
                           30047, 30045, 30019, 30031, 30034, 30036, 1080};
    for (int id = 30021; id <= 30028; ++id)
        expected.insert(id);
    EXPECT_EQ(ids, expected);
}

TEST_F(StartUpTest, ExitEndsTheMessageLoop)
{
    ASSERT_EQ(start_up(run_, false), StartOutcome::running);
    // The zero-delay timer fires only once run_message_loop is running, so the exit arrives from
    // inside the loop it must end.
    QTimer::singleShot(0, [] { dialog_records().main.activate(2); });   // File, Exit
    EXPECT_EQ(run_message_loop(), 0);
    EXPECT_FALSE(dialog_records().main.is_shown());
}

TEST_F(StartUpTest, CloseBoxEndsTheMessageLoopToo)
{
    ASSERT_EQ(start_up(run_, false), StartOutcome::running);
    QTimer::singleShot(0, [] { dialog_records().main.window()->close(); });
    EXPECT_EQ(run_message_loop(), 0);
    EXPECT_FALSE(dialog_records().main.is_shown());
}

// Leaves a picture of the main window on each page, and of every other dialog, under
// test-output/windows for a person to look at.
TEST_F(StartUpTest, ScreenshotsOfTheRealWindows)
{
    ASSERT_EQ(start_up(run_, false), StartOutcome::running);
    const std::filesystem::path folder = testing::output_folder() / "windows";
    std::filesystem::create_directories(folder);
    auto save = [&](QWidget* widget, const std::string& name) {
        const QPixmap picture = widget->grab();
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_TRUE(picture.save(QString::fromStdString((folder / (name + ".png")).string()))) << name;
    };
    platform::DialogRecord& main = dialog_records().main;
    const char* pages[] = {"main_parameter_page", "main_text_page", "main_graph_page"};
    // Tabs are 1-based in the selector and 0-based in pages, hence pages[tab - 1].
    for (int tab = 1; tab <= 3; ++tab) {
        main.set_integer(1074, tab, platform::Select::state);
        // Lets the page switch be laid out and painted before the grab.
        QApplication::processEvents();
        save(main.window(), pages[tab - 1]);
    }
    // The main window and its three pages were already captured through the tabs, so only the
    // other dialogs are saved, each as dialog_<id>.png.
    for (platform::DialogRecord* record : dialog_records().all())
        if (record != &main && record != &dialog_records().param_page && record != &dialog_records().text_page
            && record != &dialog_records().graph_page)
            save(record->window(), "dialog_" + std::to_string(record->id()));
}

TEST_F(StartUpTest, ProgressWindowIsTheProgressDialog)
{
    // Started with true, unlike the other tests, and only then does progress_host exist.
    ASSERT_EQ(start_up(run_, true), StartOutcome::running);
    ASSERT_NE(progress_host(), nullptr);
    progress(0, 0);
    EXPECT_TRUE(dialog_records().progress.is_shown());
    progress(3, 7);
    // Progress 3 of 7 must read back as 42; 300 / 7 is 42.86, so the expected value is that
    // quotient with the fraction dropped.
    EXPECT_EQ(dialog_records().progress.get_integer(1019), 42);
    progress(-1, -1);
    EXPECT_FALSE(dialog_records().progress.is_shown());
    shut_down(run_, 0);
    // After shut_down the host is gone; TearDown calls shut_down a second time on the same run.
    EXPECT_EQ(progress_host(), nullptr);
}

// A start file that fails half-way leaves no half-read rows: one empty dataset, as a failed Load.
TEST_F(StartUpTest, AStartFileThatFailsHalfWayLeavesOneEmptyDataset)
{
    const std::string file = folder_.file("half.sim");
    // The first block reads completely, but the second stops at a non-numeric KG value, so the
    // failure comes after NCHAN 1024 had already been read.
    testing::write_bytes(file, "SIMULATION PARAMETERS: Half\r\nNCHAN  1024\r\nAREA   1000000.\r\nBACKGR 10.\r\n"
                               "T0     100.\r\nCHATIM 2.5000E-02\r\nKG     1\r\nFWHM   0.2\r\nOMEGA  100.\r\n"
                               "DP0    0.\r\nK0     1\r\nTA     0.125\r\nSIGMA  0.\r\nRINT   100.\r\n"
                               "IX     12345\r\nNSPEC  1\r\nNEXTNR 1\r\n\r\nAREA   500.\r\nBACKGR 1.\r\n"
                               "T0     100.\r\nCHATIM 2.5000E-02\r\nKG     x\r\n");
    // The settings file names the start file, so start_up loads it without any user action.
    testing::write_bytes(folder_.file("Vantrel.ini"), "[Vantrel]\r\n[Simulation]\r\nSimulation=" + file + "\r\n");
    ASSERT_EQ(start_up(run_, false), StartOutcome::running);
    ASSERT_FALSE(messages_.texts().empty());
    EXPECT_EQ(messages_.texts().back(), "Error loading parameter file " + file);
    EXPECT_EQ(dataset_table().ndatasets, 1);
    EXPECT_EQ(dataset_table().idataset, 1);
    // Zero channels and zero components show that the rows read before the failure were thrown
    // away, not kept.
    EXPECT_EQ(current_dataset().nchan, 0);
    EXPECT_EQ(current_dataset().ngauss, 0);
    EXPECT_EQ(dataset_table().ngauss_t[0], 0);
    EXPECT_EQ(dialog_records().main.get_text(1131), "1");
    EXPECT_EQ(dialog_records().main.get_integer(1132, platform::Select::range_max), 1);
}

TEST_F(StartUpTest, ShutDownReleasesTheDialogsAndTheLog)
{
    ASSERT_EQ(start_up(run_, false), StartOutcome::running);
    EXPECT_TRUE(unit_is_open(unit::log));
    shut_down(run_, 0);
    EXPECT_FALSE(unit_is_open(unit::log));
    // Closing the log leaves its file in the test folder.
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "Vantrel.log"));
    EXPECT_FALSE(dialog_records().main.is_loaded());
    EXPECT_FALSE(dialog_records().param_page.is_loaded());
    EXPECT_EQ(platform::main_window().hwnd_main, nullptr);
}

} // namespace
} // namespace vantrel::shell
