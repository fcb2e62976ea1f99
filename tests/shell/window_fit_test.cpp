// The main window on screens of every size: where the layout's minimum fits, the window keeps
// it; where it does not, the window fits the screen's available area and its pages scroll, so
// every control can still be reached. The same tests run on a 1920 x 1080 desktop at 96 dpi, on a
// 1366 x 768 laptop at 120 dpi and on a 1024 x 768 screen at 144 dpi (see tests/CMakeLists.txt).

#include "platform/window_fit.h"

#include "common/qt/status_bar_widget.h"
#include "platform/host_metrics.h"
#include "shell/command_ids.h"
#include "shell/relayout.h"
#include "shell/shell_fixture.h"
#include "simulation/current_dataset.h"
#include "simulation/dataset_table.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <ostream>

namespace vantrel::shell::testing {
namespace {

using platform::least_window_size;
using platform::screen_room;
using platform::fitted_window_size;
using platform::kept_in_room;
using platform::ScreenRoom;

// What the rules of the window's size do with a minimum on a screen.
struct FitCase {
    const char* name;
    QSize minimum;
    QRect available;
    QMargins frame;
    QSize least;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class LeastWindowSize : public ::testing::TestWithParam<FitCase> {};

TEST_P(LeastWindowSize, IsTheMinimumBoundedByTheRoomTheScreenLeaves)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(least_window_size(c.minimum, {c.available, c.frame, 17}), c.least);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LeastWindowSize,
    ::testing::Values(
        FitCase{"fits_desktop_at_96_dpi", {820, 610}, {0, 0, 1920, 1040}, {1, 24, 1, 1}, {820, 610}},
        FitCase{"fits_exactly", {820, 610}, {0, 0, 822, 635}, {1, 24, 1, 1}, {820, 610}},
        FitCase{"laptop_at_120_dpi_too_low_widens_for_its_bar", {1025, 762}, {0, 0, 1366, 728}, {5, 30, 5, 5}, {1042, 693}},
        FitCase{"small_screen_at_144_dpi_too_small", {1230, 915}, {0, 0, 1024, 768}, {6, 36, 6, 6}, {1012, 726}},
        FitCase{"too_narrow_grows_taller_for_its_bar", {1230, 915}, {0, 0, 1200, 1200}, {0, 0, 0, 0}, {1200, 932}},
        FitCase{"no_room_beside_the_bar", {1230, 915}, {0, 0, 1240, 700}, {0, 0, 0, 0}, {1240, 700}},
        FitCase{"second_screen_offset", {1230, 915}, {1920, 100, 1280, 700}, {0, 0, 0, 0}, {1247, 700}},
        FitCase{"no_screen_known", {820, 610}, {}, {1, 24, 1, 1}, {820, 610}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

struct OpeningCase {
    const char* name;
    QSize current;
    bool opening;
    QSize fitted;
};

void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

class FittedWindowSize : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(FittedWindowSize, OpensWithinTheRoomAndKeepsTheLeastSizeLater)
{
    // A laptop at 120 dpi: the minimum of 1025 x 762 is lower than the 693 the screen leaves.
    const ScreenRoom room{{0, 0, 1366, 728}, {5, 30, 5, 5}, 17};
    EXPECT_EQ(fitted_window_size(GetParam().current, {1025, 762}, room, GetParam().opening), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FittedWindowSize,
    ::testing::Values(OpeningCase{"opens_from_a_template_taller_than_the_screen", {1025, 784}, true, {1042, 693}},
                      OpeningCase{"opens_from_a_stored_place_larger_than_the_screen", {1600, 900}, true, {1356, 693}},
                      OpeningCase{"opens_small_and_grows_to_the_least_size", {670, 500}, true, {1042, 693}},
                      OpeningCase{"dragged_small_grows_back", {400, 300}, false, {1042, 693}},
                      OpeningCase{"made_larger_by_the_user_stays", {1600, 900}, false, {1600, 900}}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

struct RoomCase {
    const char* name;
    QRect window;
    QRect kept;
};

void PrintTo(const RoomCase& c, std::ostream* out) { *out << c.name; }

class KeptInRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(KeptInRoom, MovesAWindowBackOnlyWhereItRunsPastAnEdge)
{
    // A screen of 1366 x 728 below a panel of 40 pixels; a frame of 5 and a title bar of 30.
    const ScreenRoom room{{0, 40, 1366, 728}, {5, 30, 5, 5}};
    EXPECT_EQ(kept_in_room(GetParam().window, room), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, KeptInRoom,
    ::testing::Values(RoomCase{"inside_stays", {100, 100, 800, 600}, {100, 100, 800, 600}},
                      RoomCase{"past_the_bottom_moves_up", {100, 300, 800, 600}, {100, 163, 800, 600}},
                      RoomCase{"past_the_right_moves_left", {900, 100, 800, 600}, {561, 100, 800, 600}},
                      RoomCase{"under_the_panel_moves_down", {100, 0, 800, 600}, {100, 70, 800, 600}},
                      RoomCase{"as_large_as_the_room_goes_to_its_corner", {300, 300, 1356, 693}, {5, 70, 1356, 693}}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

// A screen whose pixels are finer than the window's: X scales by 1.5 at 144 dpi and by 1.25 at
// 120 dpi, and Qt reports the free area and the frame in the window's pixels, each rounded on
// its own. What the program fits to that report must fit the screen as it is.
struct ScaledCase {
    const char* name;
    double scale;
    QPoint corner;   // the screen's top-left corner
    QRect area;      // the free area, in the screen's pixels
    QMargins frame;  // openbox's frame, in the screen's pixels
};

void PrintTo(const ScaledCase& c, std::ostream* out) { *out << c.name; }

// Qt's rounding: a place from its distance to the screen's corner, a length on its own.
int window_pixels(int screen_pixels, double scale) { return qRound(screen_pixels / scale); }
QRect as_qt_reports(const QRect& area, QPoint corner, double scale)
{
    return QRect(corner + QPoint(window_pixels(area.x() - corner.x(), scale), window_pixels(area.y() - corner.y(), scale)),
                 QSize(window_pixels(area.width(), scale), window_pixels(area.height(), scale)));
}
QRect on_the_screen(const QRect& window, QPoint corner, double scale)
{
    return QRect(corner + QPoint(qRound((window.x() - corner.x()) * scale), qRound((window.y() - corner.y()) * scale)),
                 QSize(qRound(window.width() * scale), qRound(window.height() * scale)));
}

class ScaledScreen : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledScreen, WhatFitsTheReportedRoomFitsTheScreenFrameAndAll)
{
    const ScaledCase& c = GetParam();
    const QPoint corner = c.corner;
    const QMargins reported_frame(window_pixels(c.frame.left(), c.scale), window_pixels(c.frame.top(), c.scale),
                                  window_pixels(c.frame.right(), c.scale), window_pixels(c.frame.bottom(), c.scale));
    const ScreenRoom room = platform::room_in_screen_pixels(as_qt_reports(c.area, corner, c.scale), reported_frame, 17,
                                                            c.scale, corner);
    const QPoint inside = c.area.topLeft() - corner;
    for (const QRect& wanted : {QRect(corner, QSize(1600, 1200)), QRect(corner + inside, QSize(400, 300)),
                                QRect(corner + QPoint(500, 400), QSize(300, 200)),
                                QRect(corner + QPoint(-50, -50), QSize(300, 200))}) {
        const QSize size = fitted_window_size(wanted.size(), {300, 200}, room, true);
        const QRect window = kept_in_room(QRect(wanted.topLeft(), size), room);
        const QRect framed = on_the_screen(window, corner, c.scale).marginsAdded(c.frame);
        EXPECT_TRUE(c.area.contains(framed))
            << "wanted " << wanted.x() << "," << wanted.y() << " " << wanted.width() << "x" << wanted.height()
            << ": the frame at " << framed.x() << "," << framed.y() << " " << framed.width() << "x" << framed.height();
        if (wanted.width() == 1600) {
            // The room is used but for the pixel or two the rounding cannot reach.
            EXPECT_GE(framed.width(), c.area.width() - 3);
            EXPECT_GE(framed.height(), c.area.height() - 3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScaledScreen,
    ::testing::Values(ScaledCase{"openbox_1024x768_at_144_dpi", 1.5, {0, 0}, {0, 0, 1024, 768}, {1, 20, 1, 5}},
                      ScaledCase{"openbox_1366x768_at_120_dpi", 1.25, {0, 0}, {0, 0, 1366, 768}, {1, 20, 1, 5}},
                      ScaledCase{"panel_of_30_at_144_dpi", 1.5, {0, 0}, {0, 30, 1024, 738}, {1, 20, 1, 5}},
                      ScaledCase{"panel_of_40_at_120_dpi", 1.25, {0, 0}, {0, 40, 1366, 728}, {5, 30, 5, 5}},
                      ScaledCase{"second_screen_at_144_dpi", 1.5, {1920, 0}, {1920, 0, 1024, 768}, {1, 20, 1, 5}},
                      ScaledCase{"unscaled_1024x768", 1.0, {0, 0}, {0, 0, 1024, 768}, {1, 20, 1, 5}}),
    [](const ::testing::TestParamInfo<ScaledCase>& info) { return std::string(info.param.name); });

class WindowFitTest : public ShellTest {
protected:
    QWidget* window() { return main().window(); }
    QScrollArea* area() { return main().scroll_area(); }
    float unit() { return platform::main_window().unit_layout; }
    QSize layout_minimum() { return {minimum_width(unit()), minimum_height(unit())}; }
    QRect available() { return window()->screen()->availableGeometry(); }
    QSize least() { return least_window_size(layout_minimum(), screen_room(*window())); }
    // The rectangle of a control as the window shows it, in the window's coordinates.
    QRect shown_rect(const QWidget* control)
    {
        return QRect(control->mapTo(window(), QPoint(0, 0)), control->size());
    }
    QRect visible_part() { return QRect(area()->viewport()->mapTo(window(), QPoint(0, 0)), area()->viewport()->size()); }
    void save_picture(const std::string& name)
    {
        const std::filesystem::path folder = ::vantrel::testing::output_folder() / "screens";
        std::filesystem::create_directories(folder);
        const QSize screen = window()->screen()->geometry().size();
        const std::string file = name + "_" + std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "_"
                                 + std::to_string(window()->logicalDpiY()) + "dpi.png";
        EXPECT_TRUE(window()->grab().save(QString::fromStdString((folder / file).string()))) << file;
    }
};

TEST_F(WindowFitTest, TheWindowOpensWithinTheScreensAvailableArea)
{
    const QMargins frame = platform::window_frame(window());
    const QRect with_frame = window()->geometry().marginsAdded(frame);
    EXPECT_TRUE(available().contains(with_frame))
        << with_frame.x() << "," << with_frame.y() << " " << with_frame.width() << "x" << with_frame.height()
        << " on " << available().width() << "x" << available().height();
    EXPECT_EQ(window()->size().expandedTo(least()), window()->size()) << "no smaller than the least size";
    if (least() != layout_minimum()) {
        EXPECT_EQ(window()->size(), least()) << "where the minimum does not fit, the room the screen has";
    }
}

TEST_F(WindowFitTest, ThePagesScrollOnlyWhereTheWindowIsSmallerThanTheLayout)
{
    for (const QSize size : {QSize(400, 300), layout_minimum(), layout_minimum() + QSize(200, 150)}) {
        SCOPED_TRACE(size.width());
        window()->resize(size);
        resize_vantrel();
        QApplication::processEvents();
        const QWidget* client = main().client();
        const QWidget* frame = main().frame();
        ASSERT_NE(frame, nullptr);
        const QSize room = frame->size();
        const QSize needed = layout_minimum() - (window()->size() - room);
        // The layout keeps its minimum and no more than the window gives it: what shows between
        // the bars and the bands under them.
        const QSize bands(0, room.height() - area()->height());
        EXPECT_EQ(client->size(), (area()->viewport()->size() + bands).expandedTo(needed));
        const bool scrolls = needed.width() > room.width() || needed.height() > room.height();
        EXPECT_EQ(area()->horizontalScrollBar()->isVisible() || area()->verticalScrollBar()->isVisible(), scrolls);
        if (!scrolls) {
            EXPECT_EQ(client->size(), room) << "a window the layout fits shows it whole, as it did before";
        }
    }
}

TEST_F(WindowFitTest, TheLifetimeChangeButtonIsReachedAndChangesALifetime)
{
    QWidget* change = page().control(CMD_CHANGE_LIFETIMES);
    ASSERT_NE(change, nullptr);
    QApplication::processEvents();   // the scroll bars as the window shows them
    area()->ensureWidgetVisible(change);
    QApplication::processEvents();
    EXPECT_TRUE(visible_part().contains(shown_rect(change))) << "scrolled into view";
    save_picture("lifetime_change_reached");

    platform::DialogRecord& lifetimes = platform::dialog_records().lifetimes;
    bool still_open = false;
    lifetimes.set_modal_hook([&](platform::DialogRecord& shown) {
        QApplication::setActiveWindow(shown.window());
        auto* lifetime = qobject_cast<QLineEdit*>(shown.control(1108));
        ASSERT_NE(lifetime, nullptr);
        lifetime->setFocus(Qt::TabFocusReason);
        lifetime->selectAll();
        QTest::keyClicks(lifetime, QStringLiteral("0.38"));
        QTest::mouseClick(shown.control(1), Qt::LeftButton);
        still_open = shown.is_shown();
        if (still_open)
            shown.exit(2);
    });
    QTest::mouseClick(change, Qt::LeftButton);
    EXPECT_FALSE(still_open);
    EXPECT_EQ(dataset_table().tau_t[0][0], 0.38f);
    EXPECT_EQ(text(1108), "0.3800");
}

TEST_F(WindowFitTest, TheDatasetSelectorIsReachedAndTheStatusBarShowsWithoutScrolling)
{
    QWidget* selector = main().control(main_control::dataset_updown);
    ASSERT_NE(selector, nullptr);
    QApplication::processEvents();   // the scroll bars as the window shows them
    area()->ensureWidgetVisible(selector, 0, 0);
    QApplication::processEvents();
    EXPECT_TRUE(visible_part().contains(shown_rect(selector)));

    // The bar is as wide as the window, which shows its state and data parts wherever the pages
    // stand.
    auto* bar = qobject_cast<StatusBarWidget*>(platform::main_window().hwnd_statusbar.data());
    ASSERT_NE(bar, nullptr);
    for (const int across : {0, area()->horizontalScrollBar()->maximum()}) {
        area()->horizontalScrollBar()->setValue(across);
        area()->verticalScrollBar()->setValue(area()->verticalScrollBar()->maximum());
        QApplication::processEvents();
        const QRect shown = shown_rect(bar);
        EXPECT_EQ(shown, QRect(0, window()->height() - bar->height(), window()->width(), bar->height()));
        EXPECT_LE(bar->part_right(2), shown.width());
    }
    save_picture("status_bar_shown");
}

} // namespace
} // namespace vantrel::shell::testing
