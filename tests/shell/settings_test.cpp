#include "shell/settings.h"

#include "platform/menu_items.h"
#include "shell_records_fixture.h"
#include "support/case_names.h"

#include <QWidget>

namespace vantrel::shell {
namespace {

using testing::read_bytes;

const ScreenLayout two_screens{{QRect(0, 24, 1920, 1056), QRect(1920, 0, 1280, 1024)}, QRect(0, 24, 1920, 1056)};

struct RectCase {
    std::string_view label;
    WindowPlacement placement;
    QRect expected;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.label; }

class RestoredWindowRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(RestoredWindowRect, IsLargeEnoughAndOnAScreen)
{
    EXPECT_EQ(restored_window_rect(GetParam().placement, two_screens), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoredWindowRect,
    ::testing::Values(RectCase{"as stored", {40, 860, 30, 650, 0, 1}, QRect(40, 30, 820, 620)},
                      RectCase{"too small", {100, 300, 100, 200, 0, 1}, QRect(100, 100, 680, 380)},
                      RectCase{"negative left and top", {-50, 800, -20, 600, 0, 1}, QRect(0, 0, 850, 620)},
                      RectCase{"minimised", {40, 860, 30, 650, 2, 2}, QRect(40, 30, 820, 620)},
                      RectCase{"maximised as stored", {-8, 1928, -8, 1048, 2, 3}, QRect(-8, -8, 1936, 1056)},
                      RectCase{"maximised small", {100, 200, 100, 200, 0, 3}, QRect(100, 100, 100, 100)},
                      RectCase{"on the second screen", {2000, 2800, 100, 700, 0, 1}, QRect(2000, 100, 800, 600)},
                      RectCase{"off every screen", {5000, 5800, 3000, 3600, 0, 1}, QRect(0, 24, 800, 600)},
                      RectCase{"maximised off every screen", {-3000, -2000, 50, 650, 0, 3}, QRect(0, 24, 1000, 600)}),
    [](const auto& info) { return vantrel::testing::test_name_from(info.param.label); });

class SettingsTest : public ShellRecordsTest {
protected:
    SettingsTest()
    {
        graph_page_.load(resources::graph_page_template);
        graph_page_.set_logical(1184, true, platform::Select::state);
    }
    ~SettingsTest() override { graph_page_.release(); }

    std::optional<bool> checked(int id) { return platform::menu_item_checked(main_window(), id); }
    std::string ini() const { return folder_.file("Vantrel.ini"); }

    platform::DialogRecord graph_page_;
};

TEST_F(SettingsTest, RestoreAppliesMarksAxisAndWindow)
{
    make_file("Vantrel.ini", "[Vantrel]\r\nStart_empty= T\r\nLinear= T\r\n[Program]\r\nWindow=60,760,50,450,0,1,\r\n");
    EXPECT_TRUE(restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(checked(1335), true);
    EXPECT_EQ(checked(1336), false);
    EXPECT_EQ(graph_page_.get_logical(1184, platform::Select::state), false) << "linear: not logarithmic";
    const QWidget* window = main_window().window();
    EXPECT_EQ(window->pos(), QPoint(60, 50));
    EXPECT_EQ(window->size(), QSize(700, 400));
    EXPECT_EQ(platform::main_window().iw_main, 700);
    EXPECT_EQ(platform::main_window().ih_main, 400);
    EXPECT_EQ(window_placement(main_window()), (WindowPlacement{60, 760, 50, 450, 0, 1}));
}

TEST_F(SettingsTest, StartEmptyFalseMovesTheMarks)
{
    make_file("Vantrel.ini", "Start_empty= F\r\n");
    restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens);
    EXPECT_EQ(checked(1335), false);
    EXPECT_EQ(checked(1336), true);
}

TEST_F(SettingsTest, WithoutThoseLinesTheMarksAndTheAxisStay)
{
    const QSize size = main_window().window()->size();
    make_file("Vantrel.ini", "Font=Arial\r\n");
    EXPECT_TRUE(restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens));
    EXPECT_FALSE(program_settings().lstart_empty);
    EXPECT_EQ(checked(1335), true);
    EXPECT_EQ(checked(1336), false);
    EXPECT_EQ(graph_page_.get_logical(1184, platform::Select::state), true);
    EXPECT_EQ(main_window().window()->size(), size);
}

TEST_F(SettingsTest, MissingFileRestoresNothing)
{
    EXPECT_FALSE(restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(SettingsTest, MaximisedWindowKeepsItsRestoredRectangle)
{
    main_window().modeless();
    restore_window_placement(main_window(), {100, 900, 80, 680, 0, 3}, two_screens);
    EXPECT_TRUE(main_window().window()->isMaximized());
    const WindowPlacement placement = window_placement(main_window());
    EXPECT_EQ(placement.show_command, 3);
    EXPECT_EQ(QRect(placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top),
              QRect(100, 80, 800, 600));
    main_window().exit();
}

TEST_F(SettingsTest, SaveAtExitTidiesTheListAndWritesTheWindow)
{
    const std::string kept = make_file("kept.sim");
    program_settings().recent_sim[0] = name_field(folder_.file("gone.sim"));
    program_settings().recent_sim[1] = name_field(kept);
    run_files().sim_file = name_field(kept);
    current_dataset().nextnr = 12;
    restore_window_placement(main_window(), {10, 810, 20, 620, 0, 1}, two_screens);

    EXPECT_TRUE(vantrel_save(main_window(), false));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(platform::menu_item_text(main_window(), 30021), "&1." + kept);
    const std::string bytes = read_bytes(ini());
    EXPECT_TRUE(bytes.starts_with("[Vantrel]\r\n[Simulation]\r\nSimulation[1]=" + kept + "\r\nSimulation[2]=\r\n"))
        << bytes;
    EXPECT_NE(bytes.find("\r\nSimulation=" + kept + "\r\nNext spectrum number=12\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\n[Program]\r\nWindow=10,810,20,620,0,1,\r\n"), std::string::npos) << bytes;

    // The next start reads it back.
    reset_records();
    program_settings().ini_dir = name_field(folder_.path().string() + "/");
    restore_window_placement(main_window(), {0, 700, 0, 400, 0, 1}, two_screens);
    EXPECT_TRUE(restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(program_settings().start_file, name_field(kept));
    EXPECT_EQ(window_placement(main_window()), (WindowPlacement{10, 810, 20, 620, 0, 1}));
}

// Each Exit stores the rectangle that the next start puts back, so three start-exit cycles
// leave the window where it was (under a window manager: scripts/trial-window-place.sh).
TEST_F(SettingsTest, ThreeStartExitCyclesLeaveTheWindowInPlace)
{
    main_window().modeless();
    restore_window_placement(main_window(), {140, 960, 90, 717, 0, 1}, two_screens);
    const QRect first = main_window().window()->geometry();
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(vantrel_save(main_window(), false));
        main_window().window()->setGeometry(0, 0, 700, 400);   // anywhere, as a new start is
        ASSERT_TRUE(restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens));
        EXPECT_EQ(main_window().window()->geometry(), first);
    }
    EXPECT_EQ(window_placement(main_window()), (WindowPlacement{140, 960, 90, 717, 0, 1}));
    main_window().exit();
}

TEST_F(SettingsTest, SaveWithUnsavedChangesLeavesOutTheParameterFile)
{
    run_files().sim_file = name_field(make_file("run.sim"));
    EXPECT_TRUE(vantrel_save(main_window(), true));
    EXPECT_NE(read_bytes(ini()).find("\r\nSimulation=\r\n"), std::string::npos);
    EXPECT_EQ(program_settings().recent_sim[0], name_field(folder_.file("run.sim"))) << "still the recent file";
}

} // namespace
} // namespace vantrel::shell
