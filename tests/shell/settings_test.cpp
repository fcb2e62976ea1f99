/*
 * Tests how a stored window placement becomes a window rectangle, and how settings are saved and
 * restored. The placement is given as left, right, top, bottom, then two ints; the last is a show
 * command, where 3 means maximised. restored_window_rect and platform::fit_into_area are checked
 * as pure functions against fixed screen layouts. SettingsTest builds a Vantrel.ini in the fixture
 * folder and reads it with restore_settings, or writes it with vantrel_save at exit. It checks
 * menu marks, a dialog switch, the window geometry and the Window= line, which round-trips through
 * these calls. Tests that need real geometry call modeless() first and exit() last.
 */
#include "shell/settings.h"

#include "shell/normal_place.h"
#include "platform/window_fit.h"

#include "platform/menu_items.h"
#include "shell_records_fixture.h"
#include "support/case_names.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace vantrel::shell {
namespace {

using testing::read_bytes;

// The primary area begins at y=24, below a 24-pixel panel. The second screen sits to its right,
// from x=1920, and is 1024 high. The second member is the primary area that test 179 checks
// against.
const ScreenLayout two_screens{{QRect(0, 24, 1920, 1056), QRect(1920, 0, 1280, 1024)}, QRect(0, 24, 1920, 1056)};

// One parameter set. PrintTo writes only the label, so gtest failure output names the case rather
// than dumping the struct.
struct RectCase {
    std::string_view label;
    WindowPlacement placement;
    QRect expected;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.label; }

class RestoredWindowRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(RestoredWindowRect, IsLargeEnoughAndOnAScreen)
{
    // restored_window_rect gets no frame margins here; the frame case is tested separately below.
    EXPECT_EQ(restored_window_rect(GetParam().placement, two_screens), GetParam().expected);
}

// Worked cases. "too small" (200x100) grows to 680x380 but keeps its corner, while "maximised
// small" keeps 100x100. "over the right edge" runs 1500..2300 and moves left to 1920-800=1120.
// "mostly on the second screen" has 680 of its 800 pixels there, so it snaps to x=1920. Off-screen
// rects fall back to (0,24) and keep their size. INT_MAX extents are clamped to the primary area
// without overflow. LabelledCases is the gtest name generator.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoredWindowRect,
    ::testing::Values(RectCase{"as stored", {40, 860, 30, 650, 0, 1}, QRect(40, 30, 820, 620)},
                      RectCase{"too small", {100, 300, 100, 200, 0, 1}, QRect(100, 100, 680, 380)},
                      RectCase{"negative left and top", {-50, 800, -20, 600, 0, 1}, QRect(0, 24, 850, 620)},
                      RectCase{"minimised", {40, 860, 30, 650, 2, 2}, QRect(40, 30, 820, 620)},
                      RectCase{"maximised on its screen", {100, 900, 80, 680, 0, 3}, QRect(100, 80, 800, 600)},
                      RectCase{"maximised beyond its screen", {-8, 1928, -8, 1048, 2, 3}, QRect(0, 24, 1920, 1056)},
                      RectCase{"maximised small", {100, 200, 100, 200, 0, 3}, QRect(100, 100, 100, 100)},
                      RectCase{"on the second screen", {2000, 2800, 100, 700, 0, 1}, QRect(2000, 100, 800, 600)},
                      RectCase{"off every screen", {5000, 5800, 3000, 3600, 0, 1}, QRect(0, 24, 800, 600)},
                      RectCase{"maximised off every screen", {-3000, -2000, 50, 650, 0, 3}, QRect(0, 24, 1000, 600)},
                      RectCase{"larger than any screen", {0, 2147483647, 0, 2147483647, 0, 1}, QRect(0, 24, 1920, 1056)},
                      RectCase{"larger than any screen, maximised", {0, 2147483647, 0, 2147483647, 0, 3},
                               QRect(0, 24, 1920, 1056)},
                      RectCase{"widest values", {-999999999, 2147483647, -999999999, 2147483647, 0, 3},
                               QRect(0, 24, 1920, 1056)},
                      RectCase{"under the top panel", {300, 1100, 0, 600, 0, 1}, QRect(300, 24, 800, 600)},
                      RectCase{"over the right edge", {1500, 2300, 200, 800, 0, 1}, QRect(1120, 200, 800, 600)},
                      RectCase{"mostly on the second screen", {1800, 2600, 100, 700, 0, 1}, QRect(1920, 100, 800, 600)},
                      RectCase{"taller than the second screen", {2000, 2800, 0, 2000, 0, 1},
                               QRect(2000, 0, 800, 1024)}),
    vantrel::testing::LabelledCases{});

// With margins 4,30,4,4, the frame-inclusive rect must fit in (0,24,1920,1056). A full-size
// request becomes x=0+4, y=24+30=54, width 1920-8=1912 and height 1056-34=1022.
TEST(RestoredWindowRectFrame, LeavesRoomForTheFrame)
{
    const QMargins frame(4, 30, 4, 4);
    EXPECT_EQ(restored_window_rect({0, 2147483647, 0, 2147483647, 0, 1}, two_screens, frame),
              QRect(4, 54, 1912, 1022));
    // A top of 30 would put the 30-pixel title bar above y=24, so the client moves down to 54; the
    // size is unchanged.
    EXPECT_EQ(restored_window_rect({40, 860, 30, 650, 0, 1}, two_screens, frame), QRect(40, 54, 820, 620));
}

struct FitCase {
    std::string_view label;
    QRect window;
    QMargins frame;
    QRect expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.label; }

class FitIntoArea : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitIntoArea, CutsAndMovesTheLeast)
{
    // The area is 1366x744 from y=24, so its bottom edge is 768.
    EXPECT_EQ(platform::fit_into_area(GetParam().window, GetParam().frame, QRect(0, 24, 1366, 744)), GetParam().expected);
}

// "title bar above the area": the frame top is 30-20=10, under 24, so y becomes 44. "below the
// area": 700+610 passes 768, so y becomes 768-610=158. "beyond the right edge" gives
// x=1366-820=546. "larger with its frame" gives 2,44,1362,722. "wider only" cuts and moves in x
// only.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitIntoArea,
    ::testing::Values(FitCase{"inside", QRect(100, 100, 820, 610), {}, QRect(100, 100, 820, 610)},
                      FitCase{"inside with its frame", QRect(100, 100, 820, 610), QMargins(2, 20, 2, 2),
                              QRect(100, 100, 820, 610)},
                      FitCase{"title bar above the area", QRect(100, 30, 820, 610), QMargins(2, 20, 2, 2),
                              QRect(100, 44, 820, 610)},
                      FitCase{"left of the area", QRect(-300, 100, 820, 610), {}, QRect(0, 100, 820, 610)},
                      FitCase{"below the area", QRect(100, 700, 820, 610), {}, QRect(100, 158, 820, 610)},
                      FitCase{"beyond the right edge", QRect(1000, 100, 820, 610), {}, QRect(546, 100, 820, 610)},
                      FitCase{"larger than the area", QRect(0, 0, 32767, 32767), {}, QRect(0, 24, 1366, 744)},
                      FitCase{"larger with its frame", QRect(0, 0, 32767, 32767), QMargins(2, 20, 2, 2),
                              QRect(2, 44, 1362, 722)},
                      FitCase{"wider only", QRect(50, 60, 2000, 400), {}, QRect(0, 60, 1366, 400)}),
    vantrel::testing::LabelledCases{});

class SettingsTest : public ShellRecordsTest {
protected:
    // Control 1184 starts true, so a test can see restore_settings turn it false; tests that leave
    // it alone expect it to stay true.
    SettingsTest()
    {
        graph_page_.load(resources::graph_page_template);
        graph_page_.set_logical(1184, true, platform::Select::state);
    }
    // The dialog record loaded in the constructor is released with each fixture.
    ~SettingsTest() override { graph_page_.release(); }

    // Returns an optional, so comparing with true or false also fails when the value is empty.
    std::optional<bool> checked(int id) { return platform::menu_item_checked(main_window(), id); }
    std::string ini() const { return folder_.file("Vantrel.ini"); }

    platform::DialogRecord graph_page_;
};

TEST_F(SettingsTest, RestoreAppliesMarksAxisAndWindow)
{
    // The values have a space after '=' and the lines end in CRLF. Window=60,760,50,450 means
    // position (60,50) and size 700x400.
    make_file("Vantrel.ini", "[Vantrel]\r\nStart_empty= T\r\nLinear= T\r\n[Program]\r\nWindow=60,760,50,450,0,1,\r\n");
    EXPECT_TRUE(restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    // Start_empty T checks 1335 and clears 1336; the next test shows F reversing both.
    EXPECT_EQ(checked(1335), true);
    EXPECT_EQ(checked(1336), false);
    EXPECT_EQ(graph_page_.get_logical(1184, platform::Select::state), false) << "linear: not logarithmic";
    const QWidget* window = main_window().window();
    EXPECT_EQ(window->pos(), QPoint(60, 50));
    EXPECT_EQ(window->size(), QSize(700, 400));
    // iw_main and ih_main follow the client size set from the Window line.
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

// Without Start_empty, Linear or Window lines, lstart_empty reads false, yet the marks, the axis
// switch and the window size keep the values they had before.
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
    // A missing file returns false and shows no message.
    EXPECT_FALSE(restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(SettingsTest, MaximisedWindowKeepsItsRestoredRectangle)
{
    main_window().modeless();
    // Show command 3 maximises the window, yet window_placement still reports the normal rectangle
    // 100,80,800,600.
    restore_window_placement(main_window(), {100, 900, 80, 680, 0, 3}, two_screens);
    EXPECT_TRUE(main_window().window()->isMaximized());
    const WindowPlacement placement = window_placement(main_window());
    EXPECT_EQ(placement.show_command, 3);
    EXPECT_EQ(QRect(placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top),
              QRect(100, 80, 800, 600));
    main_window().exit();
}

// The window a file asks for is cut and moved into the screen's available area, frame and all,
// and the next Exit stores that place.
TEST_F(SettingsTest, HostileWindowLineOpensTheWindowInsideTheScreen)
{
    main_window().modeless();
    QWidget* window = main_window().window();
    // The hostile file comes from test data. One message is expected for it, and the window must
    // still land inside the primary area.
    make_file("Vantrel.ini", read_bytes(std::string(VANTREL_TEST_DATA) + "/settings/hostile.ini"));
    EXPECT_TRUE(restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens));
    EXPECT_EQ(messages_.texts().size(), 1u);
    EXPECT_TRUE(two_screens.primary.contains(window->frameGeometry())) << window->frameGeometry().width() << " x "
                                                                       << window->frameGeometry().height();
    // At least primary width minus 20 shows the oversized request was cut to the area, not
    // replaced by the 800-wide fallback.
    EXPECT_GE(window->width(), two_screens.primary.width() - 20);
    EXPECT_EQ(platform::main_window().iw_main, window->width());

    ASSERT_TRUE(vantrel_save(main_window(), false));
    const QRect placed = window->geometry();
    // QRect right() and bottom() are inclusive, so +1 gives the exclusive edges the Window line
    // stores.
    const std::string line = "Window=" + std::to_string(placed.left()) + "," + std::to_string(placed.right() + 1) +
                             "," + std::to_string(placed.top()) + "," + std::to_string(placed.bottom() + 1) + ",0,1,";
    EXPECT_NE(read_bytes(ini()).find("\r\n" + line + "\r\n"), std::string::npos) << read_bytes(ini());
    main_window().exit();
}

// A window manager maximises a window by moving and sizing it first and telling it the new state
// after. Exit then still stores the rectangle the window returns to, with the maximised state,
// and the next start restores both.
TEST_F(SettingsTest, ExitWhileMaximisedStoresTheNormalRectangleAndTheState)
{
    main_window().modeless();
    QWidget* window = main_window().window();
    // keep_normal_place must run before maximising so the normal rectangle is tracked. Each wait
    // of two settle periods lets NormalPlace record a change before the next one.
    keep_normal_place(main_window());
    restore_window_placement(main_window(), {100, 900, 80, 680, 0, 1}, two_screens);
    QTest::qWait(2 * NormalPlace::settle_milliseconds);
    window->windowHandle()->setWindowStates(Qt::WindowMaximized);   // as the window manager does it
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isMaximized(); }, 1000));
    QTest::qWait(2 * NormalPlace::settle_milliseconds);
    // The maximised geometry differs from the normal one, so a saved 100,900,80,680 cannot come
    // from the current geometry.
    ASSERT_NE(window->geometry(), QRect(100, 80, 800, 600)) << "maximised";

    ASSERT_TRUE(vantrel_save(main_window(), false));
    EXPECT_NE(read_bytes(ini()).find("\r\nWindow=100,900,80,680,0,3,\r\n"), std::string::npos) << read_bytes(ini());

    // The next start, from a window anywhere.
    window->windowHandle()->setWindowStates(Qt::WindowNoState);
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->isMaximized(); }, 1000));
    // Simulates a new start from an unrelated geometry before restoring.
    window->setGeometry(0, 0, 700, 400);
    QTest::qWait(2 * NormalPlace::settle_milliseconds);
    ASSERT_TRUE(restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens));
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isMaximized(); }, 1000));
    QTest::qWait(2 * NormalPlace::settle_milliseconds);
    EXPECT_EQ(window_placement(main_window()), (WindowPlacement{100, 900, 80, 680, 0, 3}));

    // Restored by the user, it takes that rectangle.
    window->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->isMaximized(); }, 1000));
    QTest::qWait(2 * NormalPlace::settle_milliseconds);
    // Leaving maximised returns to the stored normal rectangle, and the show command drops back to
    // 1.
    EXPECT_EQ(window->geometry(), QRect(100, 80, 800, 600));
    EXPECT_EQ(window_placement(main_window()), (WindowPlacement{100, 900, 80, 680, 0, 1}));
    main_window().exit();
}

TEST_F(SettingsTest, SaveAtExitTidiesTheListAndWritesTheWindow)
{
    const std::string kept = make_file("kept.sim");
    // gone.sim is never created, so saving drops it and moves kept.sim to the first slot, as menu
    // item 30021's "&1." text confirms.
    program_settings().recent_sim[0] = name_field(folder_.file("gone.sim"));
    program_settings().recent_sim[1] = name_field(kept);
    run_files().sim_file = name_field(kept);
    current_dataset().nextnr = 12;
    restore_window_placement(main_window(), {10, 810, 30, 630, 0, 1}, two_screens);

    EXPECT_TRUE(vantrel_save(main_window(), false));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(platform::menu_item_text(main_window(), 30021), "&1." + kept);
    const std::string bytes = read_bytes(ini());
    // Section order and CRLF are checked byte for byte. The emptied second slot is still written
    // as Simulation[2]=.
    EXPECT_TRUE(bytes.starts_with("[Vantrel]\r\n[Simulation]\r\nSimulation[1]=" + kept + "\r\nSimulation[2]=\r\n"))
        << bytes;
    EXPECT_NE(bytes.find("\r\nSimulation=" + kept + "\r\nNext spectrum number=12\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\n[Program]\r\nWindow=10,810,30,630,0,1,\r\n"), std::string::npos) << bytes;

    // The next start reads it back.
    reset_records();
    // reset_records clears ini_dir, so it is set again for restore_settings to find the file. The
    // saved Simulation= line then comes back as start_file.
    program_settings().ini_dir = name_field(folder_.path().string() + "/");
    restore_window_placement(main_window(), {0, 700, 0, 400, 0, 1}, two_screens);
    EXPECT_TRUE(restore_settings(main_window(), graph_page_, "Vantrel.ini", two_screens));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(program_settings().start_file, name_field(kept));
    EXPECT_EQ(window_placement(main_window()), (WindowPlacement{10, 810, 30, 630, 0, 1}));
}

// Each Exit stores the rectangle that the next start puts back, so three start-exit cycles
// leave the window where it was (under a window manager: scripts/trial-window-place.sh).
TEST_F(SettingsTest, ThreeStartExitCyclesLeaveTheWindowInPlace)
{
    main_window().modeless();
    // The height 717-90=627 is odd, which tests that no rounding drifts across cycles.
    restore_window_placement(main_window(), {140, 960, 90, 717, 0, 1}, two_screens);
    const QRect first = main_window().window()->geometry();
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(vantrel_save(main_window(), false));
        // The window is moved elsewhere each cycle, so only the saved line can bring it back to
        // first.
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
    // With true for unsaved changes, the Simulation= value is left empty, while the recent list
    // still holds run.sim.
    EXPECT_TRUE(vantrel_save(main_window(), true));
    EXPECT_NE(read_bytes(ini()).find("\r\nSimulation=\r\n"), std::string::npos);
    EXPECT_EQ(program_settings().recent_sim[0], name_field(folder_.file("run.sim"))) << "still the recent file";
}

} // namespace
} // namespace vantrel::shell
