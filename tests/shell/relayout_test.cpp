#include "shell/relayout.h"

#include "shell/shell_fixture.h"
#include "shell/timers.h"

#include <QTest>

namespace vantrel::shell::testing {
namespace {

class RelayoutTest : public ShellTest {
protected:
    QWidget* window() { return main().window(); }
    float unit() { return platform::main_window().unit_layout; }
    QRect graph(int id) { return platform::dialog_records().graph_page.control(id)->geometry(); }
    // What a user's drag does: the size changes, the relayout follows once things settle.
    void drag_to(int width, int height)
    {
        window()->resize(width, height);
        ASSERT_TRUE(QTest::qWaitFor([] { return timers().idt_resize == 0; }, 1000));
    }
};

TEST(MinimumSize, FollowsTheLayoutUnit)
{
    EXPECT_EQ(minimum_width(1.0f), 820);
    EXPECT_EQ(minimum_height(1.0f), 610);
    EXPECT_EQ(minimum_width(1.25f), 1025);
    EXPECT_EQ(minimum_height(1.25f), 762);
}

TEST_F(RelayoutTest, SizeChangesGiveOneDeferredRelayout)
{
    ASSERT_GT(unit(), 0.0f) << "start-up laid the window out";
    const int before = platform::main_window().last_size[0];
    window()->resize(before + 10, window()->height());
    window()->resize(before + 20, window()->height());
    EXPECT_NE(timers().idt_resize, 0);
    EXPECT_EQ(platform::main_window().last_size[0], before) << "nothing at once";
    ASSERT_TRUE(QTest::qWaitFor([] { return timers().idt_resize == 0; }, 1000));
    EXPECT_EQ(platform::main_window().last_size[0], before + 20);
}

TEST_F(RelayoutTest, PlacesByRuleAtEverySizeDownToTheMinimum)
{
    const float s = unit();
    const int min_w = minimum_width(s);
    const int min_h = minimum_height(s);
    for (QSize size : {QSize(min_w + 400, min_h + 300), QSize(100, 80), QSize(min_w + 1, min_h), QSize(min_w + 250, min_h + 50)}) {
        SCOPED_TRACE(size.width());
        drag_to(size.width(), size.height());
        EXPECT_EQ(window()->width(), std::max(size.width(), min_w));
        EXPECT_EQ(window()->height(), std::max(size.height(), min_h));

        const int W = main().client()->width();
        const int H = main().client()->height();
        const int xG = static_cast<int>(W - 34 * s);
        for (int vertical : {1298, 1184, 1300, 1297, 1287})
            EXPECT_EQ(graph(vertical).x(), xG) << vertical << ": one column with the scroll bar";
        EXPECT_EQ(graph(1322).width(), static_cast<int>(W - 40 * s));
        EXPECT_EQ(graph(1297).y(), static_cast<int>(H - 290 * s));
        const QRect bar = platform::dialog_records().text_page.control(1252)->geometry();
        EXPECT_EQ(bar.x(), static_cast<int>(W - 28 * s));
        EXPECT_EQ(bar.height(), static_cast<int>(H - 140 * s));
        EXPECT_EQ(main().control(1074)->geometry(),
                  QRect(0, static_cast<int>(65 * s), static_cast<int>(W - 4 * s), static_cast<int>(H - 90 * s)));
        EXPECT_EQ(platform::main_window().hwnd_toolbar->width(), W);
    }
}

TEST_F(RelayoutTest, AMinimizedWindowKeepsItsControls)
{
    const QRect before = graph(1322);
    const int last_width = platform::main_window().last_size[0];
    window()->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(window()->isMinimized());
    window()->resize(200, 150);
    resize_vantrel();
    EXPECT_EQ(graph(1322), before);
    EXPECT_EQ(platform::main_window().last_size[0], last_width);

    window()->setWindowState(Qt::WindowNoState);
    resize_vantrel();
    EXPECT_EQ(window()->width(), minimum_width(unit())) << "restored, it is laid out again";
}

} // namespace
} // namespace vantrel::shell::testing
