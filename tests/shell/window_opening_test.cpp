// The main window opens within the room its screen leaves and where the program puts it, however
// late and in whatever order the window manager answers. A window manager of the test's making
// takes the program's requests and grants them only when the test says; it decorates the window
// with a frame other than the one the program expects, sets the work area after the window was
// shown, and places the window on its own, as a busy machine has it. Runs on the three screens
// of tests/data/screens (see tests/CMakeLists.txt).

#include "platform/host_metrics.h"
#include "platform/window_fit.h"
#include "platform/window_host.h"
#include "shell/relayout.h"
#include "shell/shell_fixture.h"
#include "shell/timers.h"

#include <QApplication>
#include <QExposeEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

// Rectangles in a failure read as numbers.
static void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace vantrel::shell::testing {
namespace {

using platform::ScreenRoom;

// Holds every rectangle the program asks for until the test grants it, then reports it as the
// window system does: the window takes it, and its window hears of it in the next events.
class FakeWindowManager final : public platform::QtWindowHost {
public:
    FakeWindowManager() { platform::set_window_host(this); }
    ~FakeWindowManager() override { platform::set_window_host(nullptr); }
    FakeWindowManager(const FakeWindowManager&) = delete;
    FakeWindowManager& operator=(const FakeWindowManager&) = delete;

    ScreenRoom room(const QWidget& window) const override
    {
        if (scaled_)
            return *scaled_;
        ScreenRoom room = QtWindowHost::room(window);
        room.available = work_area_.value_or(window.screen()->geometry());
        room.frame = frame_.value_or(platform::expected_window_frame(platform::logical_dpi_of(&window)));
        room.scale = 1.0;   // the screen's pixels are the window's
        return room;
    }
    bool shows(const QWidget&) const override { return mapped_; }
    void request_geometry(QWidget&, const QRect& rect) override
    {
        requests_.push_back(rect);
        ++request_count_;
    }
    void watch_room(const QWidget&, QObject& receiver, std::function<void()> changed) override
    {
        watchers_.emplace_back(&receiver, std::move(changed));
    }

    // A screen whose pixels the window system scales the window's onto, as X does at 144 dpi,
    // and the frame as the screen counts it.
    void scale_screen(const QRect& area, const QMargins& frame, double scale)
    {
        scaled_ = ScreenRoom{area, frame, 17, scale};
    }
    // A frame of its own: borders thinner and a title bar taller than the program expects.
    void decorate(const QWidget& window)
    {
        const QMargins expected = platform::expected_window_frame(platform::logical_dpi_of(&window));
        frame_ = QMargins(1, expected.top() + 8, 1, expected.bottom() + 1);
    }
    // A panel along the top of the screen, set once the window is up; the screen says so.
    void set_work_area(const QWidget& window)
    {
        work_area_ = window.screen()->geometry().adjusted(0, 32, 0, 0);
        for (const auto& [receiver, changed] : watchers_)
            if (receiver)
                changed();
    }
    // Maps the window: it shows, and is told so.
    void map(QWidget& window)
    {
        mapped_ = true;
        QExposeEvent exposed(QRegion(QRect(QPoint(0, 0), window.size())));
        QCoreApplication::sendEvent(window.windowHandle(), &exposed);
    }
    // Its own place for the window: the middle of the screen's room, at the size it has.
    void place_in_the_middle(QWidget& window)
    {
        const QRect area = room(window).available;
        QRect placed(QPoint(0, 0), window.size());
        placed.moveCenter(area.center());
        report(window, placed);
    }
    // The window takes the rectangle, and hears of it.
    static void report(QWidget& window, const QRect& rect)
    {
        window.setGeometry(rect);
        settle();
    }
    // Grants what the program asked for so far, in its order; what it asks for meanwhile waits
    // for the next grant.
    void grant(QWidget& window)
    {
        for (const QRect& rect : std::exchange(requests_, {}))
            report(window, rect);
    }
    // Keeps its own geometry for each request and says so, as a window manager that does not
    // honour a request must.
    void refuse(QWidget& window)
    {
        for (std::size_t n = std::exchange(requests_, {}).size(); n > 0; --n) {
            QResizeEvent same_size(window.size(), window.size());
            QMoveEvent same_place(window.pos(), window.pos());
            QCoreApplication::sendEvent(window.windowHandle(), &same_size);
            QCoreApplication::sendEvent(window.windowHandle(), &same_place);
            settle();
        }
    }
    bool pending() const { return !requests_.empty(); }
    int request_count() const { return request_count_; }

    // The events delivered and a relayout armed by them done.
    static void settle()
    {
        QApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([] { return timers().idt_resize == 0; }, 2000));
    }

private:
    std::optional<ScreenRoom> scaled_;
    std::optional<QMargins> frame_;
    std::optional<QRect> work_area_;
    bool mapped_ = false;
    std::vector<QRect> requests_;
    int request_count_ = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> watchers_;
};

enum class Answer { decorate, work_area, place, map, grant };

struct OpeningCase {
    const char* name;
    bool stored_place;   // Vantrel.ini holds a place from the last Exit
    std::vector<Answer> answers;
};

void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

class WindowOpeningTest : public ShellTest, public ::testing::WithParamInterface<OpeningCase> {
protected:
    static constexpr QRect stored{200, 150, 820, 610};

    WindowOpeningTest() { window_manager_answers_ = false; }

    void SetUp() override
    {
        if (GetParam().stored_place)
            ::vantrel::testing::write_bytes(folder_.file("Vantrel.ini"), "[Program]\r\nWindow=200,1020,150,760,0,1,\r\n");
        ShellTest::SetUp();
        opened_ = window()->geometry();   // as shown: nothing the program asked for is granted yet
    }
    QWidget* window() { return main().window(); }

    // Where the program puts the window in the room the window manager reports at last.
    QRect program_place()
    {
        const ScreenRoom room = wm_.room(*window());
        const float s = layout_unit(window());
        const QRect wanted = GetParam().stored_place ? stored : opened_;
        const QSize size = platform::fitted_window_size(wanted.size(), {minimum_width(s), minimum_height(s)}, room, true);
        return platform::kept_in_room(QRect(wanted.topLeft(), size), room);
    }

    FakeWindowManager wm_;
    QRect opened_;
};

TEST_P(WindowOpeningTest, TheWindowFitsAndStandsWhereTheProgramPutsIt)
{
    for (const Answer answer : GetParam().answers) {
        switch (answer) {
        case Answer::decorate: wm_.decorate(*window()); break;
        case Answer::work_area: wm_.set_work_area(*window()); break;
        case Answer::place: wm_.place_in_the_middle(*window()); break;
        case Answer::map: wm_.map(*window()); break;
        case Answer::grant: wm_.grant(*window()); break;
        }
        FakeWindowManager::settle();
    }
    for (int round = 0; wm_.pending() && round < 10; ++round)
        wm_.grant(*window());
    EXPECT_FALSE(wm_.pending()) << "the program keeps asking";

    const ScreenRoom room = wm_.room(*window());
    const QRect with_frame = window()->geometry().marginsAdded(room.frame);
    EXPECT_TRUE(room.available.contains(with_frame))
        << with_frame.x() << "," << with_frame.y() << " " << with_frame.width() << "x" << with_frame.height() << " in "
        << room.available.x() << "," << room.available.y() << " " << room.available.width() << "x"
        << room.available.height();
    EXPECT_EQ(window()->geometry(), program_place());
    EXPECT_EQ(QSize(platform::main_window().last_size[0], platform::main_window().last_size[1]), window()->size())
        << "laid out at the size it opened with";

    // From now on the window is the user's: moved, it stays where the user put it.
    const int asked = wm_.request_count();
    const QRect moved = window()->geometry().translated(1, 1);
    FakeWindowManager::report(*window(), moved);
    EXPECT_EQ(window()->geometry(), moved);
    EXPECT_EQ(wm_.request_count(), asked);
}

using enum Answer;
INSTANTIATE_TEST_SUITE_P(
    LateAnswers, WindowOpeningTest,
    ::testing::Values(
        // Framed, then placed by the window manager at the size it was shown with, which is
        // reported after the program asked for its fit; the program's requests granted after.
        OpeningCase{"shown_size_reported_after_the_fit", false, {decorate, place, map, grant}},
        OpeningCase{"fit_granted_before_the_frame_is_known", false, {grant, decorate, place, map, grant}},
        OpeningCase{"work_area_while_it_opens", false, {decorate, place, work_area, map, grant}},
        OpeningCase{"shown_only_after_all_was_granted", false, {work_area, decorate, grant, place, grant, map}},
        OpeningCase{"stored_place_and_the_window_manager_places_it", true, {decorate, place, map}},
        OpeningCase{"stored_place_granted_before_the_frame_is_known", true, {grant, decorate, work_area, place, map}}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

// A window manager that keeps its own place for the window whatever the program asks: the
// program asks again once and then leaves the window where the window manager keeps it.
class RefusingWindowManagerTest : public ShellTest {
protected:
    RefusingWindowManagerTest() { window_manager_answers_ = false; }

    FakeWindowManager wm_;
};

TEST_F(RefusingWindowManagerTest, TheProgramStopsAskingAndLeavesTheWindowThere)
{
    QWidget* window = main().window();
    wm_.decorate(*window);
    wm_.map(*window);
    wm_.place_in_the_middle(*window);
    const QRect kept = window->geometry();
    for (int round = 0; wm_.pending() && round < 10; ++round)
        wm_.refuse(*window);
    EXPECT_FALSE(wm_.pending()) << "the program keeps asking";
    EXPECT_LE(wm_.request_count(), 4);
    EXPECT_EQ(window->geometry(), kept);

    const int asked = wm_.request_count();
    FakeWindowManager::report(*window, kept.translated(10, 10));
    EXPECT_EQ(window->geometry(), kept.translated(10, 10));
    EXPECT_EQ(wm_.request_count(), asked);
}

// Openbox on a 1024 x 768 screen at 144 dpi, where X scales the window's pixels by 1.5: borders of
// 1 pixel, a title bar of 20 and a bottom edge of 5, in the screen's pixels. The window opens with
// its frame wholly on the screen, as the window system puts the rectangle the program asks for.
class ScaledScreenOpeningTest : public ShellTest {
protected:
    ScaledScreenOpeningTest() { window_manager_answers_ = false; }

    FakeWindowManager wm_;
};

TEST_F(ScaledScreenOpeningTest, TheFrameLiesWhollyOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    const QMargins extents(1, 20, 1, 5);
    constexpr double scale = 1.5;
    QWidget* window = main().window();
    wm_.scale_screen(screen, extents, scale);
    FakeWindowManager::settle();
    wm_.map(*window);
    for (int round = 0; wm_.pending() && round < 10; ++round)
        wm_.grant(*window);
    EXPECT_FALSE(wm_.pending()) << "the program keeps asking";

    const QRect own = window->geometry();
    const QRect on_screen(qRound(own.x() * scale), qRound(own.y() * scale), qRound(own.width() * scale),
                          qRound(own.height() * scale));
    const QRect framed = on_screen.marginsAdded(extents);
    EXPECT_TRUE(screen.contains(framed)) << "the frame at " << framed.x() << "," << framed.y() << " "
                                         << framed.width() << "x" << framed.height();
    // Where it opens is the window's; the screen is used but for what the rounding cannot reach.
    EXPECT_GE(framed.width(), 1021);
    EXPECT_GE(framed.height(), 767);
}

} // namespace
} // namespace vantrel::shell::testing
