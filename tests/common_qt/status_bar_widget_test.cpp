/*
 * Tests a status bar that create_status_bar builds on a window from a list of part right edges and
 * a control id, and that becomes the bar reached by free routines such as status, set_status_text
 * and set_status_parts. The fixture builds the bar on an 800 by 600 window and shows it. Its
 * destructor resets the main window record, so each test starts with no bar registered. The tests
 * cover docking, part edges, trimmed texts, new parts, a progress bar laid over one part, and
 * routines called when no bar exists.
 */
#include "common/qt/status_bar_widget.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/dialog_records.h"

namespace vantrel {
namespace {

// Right edges of the parts in pixels; -1 lets the last part run to the window's right edge, so in
// the 800-pixel window part 3 ends at 800.
constexpr std::array<int, 3> main_parts{150, 500, -1};

class StatusBarWidgetTest : public ::testing::Test {
protected:
    StatusBarWidgetTest()
    {
        window.resize(800, 600);
        bar = create_status_bar(&window, main_parts, 201);
        window.show();
    }
    ~StatusBarWidgetTest() override { platform::reset_main_window(); }

    QWidget window;
    StatusBarWidget* bar = nullptr;
};

TEST_F(StatusBarWidgetTest, StartsWithReadyInThreePartsAndIsTheProgramsStatusBar)
{
    EXPECT_EQ(bar->parentWidget(), &window);
    EXPECT_EQ(bar->control_id(), 201);
    EXPECT_EQ(bar->part_count(), 3);
    // Parts are numbered from 1: part 1 starts as Ready and part 2 empty.
    EXPECT_EQ(bar->part_text(1).toStdString(), "Ready");
    EXPECT_EQ(bar->part_text(2).toStdString(), "");
    EXPECT_EQ(status_bar_host(), bar);
    // QRect::bottom is top + height - 1, so a bar flush with the bottom of a 600-pixel window has
    // bottom 599.
    EXPECT_EQ(bar->geometry().bottom(), window.height() - 1);
    EXPECT_EQ(bar->width(), 800);
}

// Whatever place it is given, it lies along the bottom of its window with its own height.
TEST_F(StatusBarWidgetTest, DocksAtTheBottomWhateverPlaceItIsGiven)
{
    const int height = bar->own_height();
    EXPECT_EQ(bar->height(), height);
    // An inset, too-tall geometry is set on purpose; the check below expects the bar to return to
    // full width and its own height.
    bar->setGeometry(2, window.height() - 30, window.width() - 4, 40);
    EXPECT_EQ(bar->geometry(), QRect(0, window.height() - height, window.width(), height));
    window.resize(900, 700);
    EXPECT_EQ(bar->geometry(), QRect(0, 700 - height, 900, height));
}

TEST_F(StatusBarWidgetTest, PartsEndAtTheirEdgesAndTheLastAtTheWindowsEdge)
{
    EXPECT_EQ(bar->part_right(1), 150);
    EXPECT_EQ(bar->part_right(2), 500);
    EXPECT_EQ(bar->part_right(3), 800);
    window.resize(1000, window.height());   // the bar follows its window's width
    EXPECT_EQ(bar->part_right(3), 1000);
    const auto labels = bar->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 3);
    // QRect::right is left + width - 1, so the last label ends at pixel 999 of the 1000-pixel
    // window.
    EXPECT_EQ(labels[2]->geometry().right(), 999);
}

TEST_F(StatusBarWidgetTest, TextsArriveThroughTheStatusRoutinesWithoutTrailingBlanks)
{
    // As the checks show, status_part::data addresses part 2 and status writes part 3; both drop
    // the trailing blanks.
    set_status_text(status_part::data, "3 datasets    ");
    status("<i>Spectra generated in</i> run.dat   ");
    EXPECT_EQ(bar->part_text(2).toStdString(), "3 datasets");
    EXPECT_EQ(bar->part_text(3).toStdString(), "<i>Spectra generated in</i> run.dat");
    // Plain text format keeps the tag-like text from being rendered as rich text.
    EXPECT_EQ(bar->findChildren<QLabel*>()[2]->textFormat(), Qt::PlainText);
    // A text of blanks only trims down to the empty string.
    status("        ");
    EXPECT_EQ(bar->part_text(3).toStdString(), "");
}

TEST_F(StatusBarWidgetTest, NewPartsKeepTheTextsOfThePartsThatStay)
{
    status("message");
    const std::array<int, 2> two{200, -1};
    bar->set_parts(two);
    EXPECT_EQ(bar->part_count(), 2);
    EXPECT_EQ(bar->part_text(1).toStdString(), "Ready");
    EXPECT_EQ(bar->part_right(1), 200);
    set_status_text(3, "nowhere");   // no third part any more: nothing happens
    EXPECT_EQ(bar->part_text(3).toStdString(), "");
}

TEST_F(StatusBarWidgetTest, ProgressBarLiesOverItsPartAndStopsAtItsMaximum)
{
    EXPECT_TRUE(bar->create_progress(2, 2));
    QProgressBar* progress = bar->progress_bar();
    ASSERT_NE(progress, nullptr);
    // Over part 2 the progress bar starts at part 1's edge, 150, plus the horizontal border, and
    // ends at part 2's edge, 500.
    EXPECT_EQ(progress->geometry().left(), StatusBarWidget::horizontal_border + 150);
    EXPECT_EQ(progress->geometry().right() + 1, 500);
    EXPECT_EQ(progress->maximum(), 2);
    EXPECT_EQ(progress->value(), 0);
    // Three steps against a maximum of 2 leave the value at 2, not 3.
    bar->step_progress();
    bar->step_progress();
    bar->step_progress();
    EXPECT_EQ(progress->value(), 2);
    bar->destroy_progress();
    EXPECT_EQ(bar->progress_bar(), nullptr);
    EXPECT_TRUE(bar->findChildren<QProgressBar*>().isEmpty());
}

TEST_F(StatusBarWidgetTest, ProgressOverTheFirstOrAMissingPart)
{
    EXPECT_TRUE(bar->create_progress(1, 10));
    // Over part 1 it starts at 0, with no border added.
    EXPECT_EQ(bar->progress_bar()->geometry().left(), 0);
    EXPECT_EQ(bar->progress_bar()->geometry().right() + 1, 150);
    // A three-part bar has no part 4, so the call reports false.
    EXPECT_FALSE(bar->create_progress(4, 10));
    ASSERT_NE(bar->progress_bar(), nullptr);   // made anyway, as before
    // One child only: the failed call adds no second progress bar.
    EXPECT_EQ(bar->findChildren<QProgressBar*>().size(), 1);
}

TEST_F(StatusBarWidgetTest, MainWindowsBarIsReachedWithoutAHandle)
{
    EXPECT_EQ(platform::main_window().hwnd_statusbar.data(), bar);
    const std::array<int, 2> two{300, -1};
    set_status_parts(two);
    EXPECT_EQ(bar->part_right(1), 300);
    EXPECT_TRUE(create_status_progress(2, 3));
    step_status_progress();
    EXPECT_EQ(bar->progress_bar()->value(), 1);
    destroy_status_progress();
    EXPECT_EQ(bar->progress_bar(), nullptr);
}

TEST(StatusBarWidget, WithoutAStatusBarTheOperationsDoNothing)
{
    platform::reset_main_window();
    const std::array<int, 1> one{-1};
    set_status_parts(one);
    EXPECT_FALSE(create_status_progress(1, 3));
    step_status_progress();
    destroy_status_progress();
}

TEST(StatusBarWidget, GoneBarIsNoLongerTheHost)
{
    {
        QWidget window;
        window.resize(800, 600);
        create_status_bar(&window, main_parts, 201);
        EXPECT_NE(status_bar_host(), nullptr);
    }
    EXPECT_EQ(status_bar_host(), nullptr);
    status("goes nowhere");
}

} // namespace
} // namespace vantrel
