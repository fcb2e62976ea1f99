/*
 * Tests QtProgressHost on its own, driving show, close, set_bar, set_text and tick against the
 * progress dialog record loaded from its template. The host is given a clock lambda that reads the
 * fixture's now, so a test moves time by changing now, and the host's painting follows that clock
 * rather than the real one. Teardown resets the dialog records. A host built without arguments, in
 * a test that loads no record, must take every call without effect.
 */
#include "common/qt/qt_progress_host.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"

namespace vantrel {
namespace {

class QtProgressHostTest : public ::testing::Test {
protected:
    QtProgressHostTest() { EXPECT_TRUE(record.load(resources::progress_template)); }
    ~QtProgressHostTest() override { platform::reset_dialog_records(); }

    int bar() const { return qobject_cast<QProgressBar*>(record.control(progress_control::bar))->value(); }
    std::string line(int id) const { return record.get_text(id).value_or("?"); }

    platform::DialogRecord& record = platform::dialog_records().progress;
    // Value-initialised to the clock's epoch; tests move it forward by paint_interval.
    std::chrono::steady_clock::time_point now{};
    QtProgressHost host{[this] { return now; }};
};

TEST_F(QtProgressHostTest, ShowsModelessAndCloses)
{
    EXPECT_FALSE(host.is_shown());
    host.show();
    EXPECT_TRUE(host.is_shown());
    ASSERT_NE(record.handle(), nullptr);
    EXPECT_TRUE(record.handle()->isVisible());
    EXPECT_FALSE(record.handle()->isModal());
    host.close();
    EXPECT_FALSE(host.is_shown());
    host.close();   // closing a closed window does nothing
    EXPECT_FALSE(host.is_shown());
}

TEST_F(QtProgressHostTest, BarStaysWithinItsRange)
{
    host.show();
    // Positions are clamped to 0..100: 250 shows 100, and -7 shows 0.
    for (const auto& [position, shown] : {std::pair{42, 42}, std::pair{250, 100}, std::pair{-7, 0}, std::pair{1, 1}}) {
        host.set_bar(position);
        EXPECT_EQ(bar(), shown) << position;
    }
}

TEST_F(QtProgressHostTest, LinesShowTheirTextsWithCarriageReturnsAsLineBreaks)
{
    host.show();
    host.set_text(progress_control::message, "Simulating run.dat");
    // The \r is shown as a line break in the label, as the label's own text shows below.
    host.set_text(progress_control::elapsed, "elapsed (m:s)\r0:07");
    host.set_text(progress_control::status, "Spectrum 3 of 7");
    EXPECT_EQ(line(progress_control::message), "Simulating run.dat");
    EXPECT_EQ(line(progress_control::status), "Spectrum 3 of 7");
    const auto* elapsed = qobject_cast<QLabel*>(record.control(progress_control::elapsed));
    ASSERT_NE(elapsed, nullptr);
    EXPECT_EQ(elapsed->text().toStdString(), "elapsed (m:s)\n0:07");
}

TEST_F(QtProgressHostTest, OpeningWhileShownStartsAfresh)
{
    host.show();
    host.set_bar(80);
    host.set_text(progress_control::elapsed, "elapsed (m:s)\r1:00");
    host.set_text(progress_control::remaining, "rest (m:s)\r0:15");
    host.set_text(progress_control::status, "Spectrum 7 of 7");
    QWidget* window = record.handle();
    // Showing again while open keeps the same widget and resets the bar to 0, elapsed and
    // remaining to a single space, and status to empty.
    host.show();
    EXPECT_TRUE(host.is_shown());
    EXPECT_EQ(record.handle(), window);
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(line(progress_control::elapsed), " ");
    EXPECT_EQ(line(progress_control::remaining), " ");
    EXPECT_EQ(line(progress_control::status), "");
}

// Counts the events of one kind that reach an object.
class EventCounter final : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }
    int count = 0;

private:
    QEvent::Type type_;
};

// A run never returns to the event loop: the window is exposed and painted from inside it, while
// timers and input wait, so no other command can start in the middle of the run.
TEST_F(QtProgressHostTest, IsPaintedDuringARunWhileTimersAndInputWait)
{
    QTimer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &QTimer::timeout, [&fired] { ++fired; });
    // A zero-delay timer and a posted F5 key press are both queued before the run, so either would
    // be delivered if the host ran the full event loop.
    timer.start(0);
    QWidget main_window;
    main_window.show();
    EventCounter keys(QEvent::KeyPress);
    main_window.installEventFilter(&keys);
    QCoreApplication::postEvent(&main_window, new QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier));
    EventCounter paints(QEvent::Paint);

    host.show();
    record.handle()->installEventFilter(&paints);
    // Steps of a run an interval apart: the bar, then the line naming the spectrum.
    for (const int position : {10, 20, 30}) {
        // Each step lands one paint_interval after the last, so each step is due a painting.
        now += QtProgressHost::paint_interval;
        host.set_bar(position);
        host.set_text(progress_control::status, "Spectrum #" + std::to_string(position / 10));
    }

    // The widget must have a native window, and it must be exposed, for the paint count to mean it
    // was really drawn.
    ASSERT_NE(record.handle()->windowHandle(), nullptr);
    EXPECT_TRUE(record.handle()->windowHandle()->isExposed());
    EXPECT_GT(paints.count, 0);
    EXPECT_EQ(fired, 0);
    // Paintings happened, but neither the timer nor the key press got through during the run.
    EXPECT_EQ(keys.count, 0);
    // Held back, not lost: the timer fires once the loop runs again.
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
}

// The window has no title bar and stands in the middle of the screen at every run, wherever the
// last run left it.
TEST_F(QtProgressHostTest, StandsInTheMiddleOfTheScreenAtEveryRun)
{
    // Requires the frame's centre within one pixel of the screen's available area, then moves the
    // window to 0,0 so the next show must centre it again.
    const auto expect_in_the_middle = [this](const char* when) {
        ASSERT_NE(record.handle(), nullptr) << when;
        QWidget& window = *record.handle();
        ASSERT_NE(window.screen(), nullptr);
        const QPoint middle = window.screen()->availableGeometry().center();
        EXPECT_LE((window.frameGeometry().center() - middle).manhattanLength(), 1)
            << when << ": at " << window.frameGeometry().x() << "," << window.frameGeometry().y();
        window.move(0, 0);
    };
    host.show();
    expect_in_the_middle("first run");
    host.close();
    host.show();
    expect_in_the_middle("second run");
    host.show();
    expect_in_the_middle("opened again while shown");
}

TEST(QtProgressHostNotLoaded, DoesNothing)
{
    // Default-constructed host, with the progress record not loaded in this test; every call below
    // must do nothing without failing.
    QtProgressHost host;
    host.show();
    EXPECT_FALSE(host.is_shown());
    host.set_bar(50);
    host.set_text(progress_control::message, "x");
    host.update_main_window();
    host.tick();
    host.close();
}

} // namespace
} // namespace vantrel
