// The progress window of a run as the user sees it: the core's progress routines driving the
// desktop's window, with a fixed clock for its time lines and a stepped one for its painting.

#include <QEvent>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/progress.h"
#include "common/qt/desktop_services.h"
#include "common/qt/qt_progress_host.h"
#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"
#include "simulation/run_files.h"
#include "support/fixed_clock.h"

namespace vantrel {
namespace {

class ProgressWindowTest : public ::testing::Test {
protected:
    ProgressWindowTest()
    {
        reset_progress_state();
        EXPECT_TRUE(window.load(resources::progress_template));
        assign_fixed(run_files().progress_message, "Simulating spectra into run.dat");
        set_progress_host(&desktop_window);
    }
    ~ProgressWindowTest() override
    {
        progress(-1, -1);
        set_progress_host(nullptr);
        platform::reset_dialog_records();
        reset_progress_state();
        assign_fixed(run_files().progress_message, "");
    }

    int bar() const { return qobject_cast<QProgressBar*>(window.control(progress_control::bar))->value(); }
    std::string shown(int id) const { return qobject_cast<QLabel*>(window.control(id))->text().toStdString(); }
    void at(int hour, int minute, int second) { clock.set(LocalTime{2026, 12, 15, hour, minute, second, 0}); }

    platform::DialogRecord& window = platform::dialog_records().progress;
    DesktopServices services;
    testing::FixedClock clock{LocalTime{2026, 12, 15, 10, 0, 0, 0}};
    // The desktop's window on a clock of the test's own: milliseconds since the run began.
    std::chrono::milliseconds since_start{0};
    QtProgressHost desktop_window{[this] { return std::chrono::steady_clock::time_point(since_start); }};
};

TEST_F(ProgressWindowTest, RunShowsBarElapsedAndRemainingTime)
{
    progress(0, 0, run_files().progress_message);
    ASSERT_TRUE(window.is_shown());
    EXPECT_EQ(shown(progress_control::message), "Simulating spectra into run.dat");
    EXPECT_EQ(bar(), 0);

    progress(1, 10);
    EXPECT_EQ(bar(), 10);
    EXPECT_EQ(shown(progress_control::elapsed), " ");

    at(10, 0, 30);
    progress(2, 10);
    EXPECT_EQ(bar(), 20);
    EXPECT_EQ(shown(progress_control::elapsed), "elapsed (m:s)\n0:30");
    EXPECT_EQ(shown(progress_control::remaining), "rest (m:s)\n2:00");

    p_status("Spectrum 2 of 10   ");
    EXPECT_EQ(shown(progress_control::status), "Spectrum 2 of 10");

    progress(-1, 5);
    EXPECT_TRUE(window.is_shown());
    progress(-1, -1);
    EXPECT_FALSE(window.is_shown());
}

TEST_F(ProgressWindowTest, OpeningAgainWhileShownStartsAfresh)
{
    progress(0, 0);
    at(10, 1, 0);
    progress(5, 10);
    p_status("Spectrum 5 of 10");
    progress(0, 0);
    EXPECT_TRUE(window.is_shown());
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(shown(progress_control::elapsed), " ");
    EXPECT_EQ(shown(progress_control::remaining), " ");
    EXPECT_EQ(shown(progress_control::status), "");
    EXPECT_EQ(progress_state().prog_start, 10 * 3600 + 60);
}

// Records the text of a line each time the line is painted.
class PaintedTexts final : public QObject {
public:
    explicit PaintedTexts(QLabel& line) : line_(line) { line.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            texts.push_back(line_.text().toStdString());
        return false;
    }
    std::string last() const { return texts.empty() ? "(never painted)" : texts.back(); }
    std::vector<std::string> texts;

private:
    QLabel& line_;
};

// A run does not return to the event loop while a spectrum is generated: what the window shows
// then is what was painted when the spectrum began, and it names that spectrum and its dataset.
TEST_F(ProgressWindowTest, WhileASpectrumIsGeneratedTheLinesNameIt)
{
    progress(0, 0);
    PaintedTexts message(*qobject_cast<QLabel*>(window.control(progress_control::message)));
    PaintedTexts status(*qobject_cast<QLabel*>(window.control(progress_control::status)));
    for (int spectrum = 1; spectrum <= 3; ++spectrum) {
        // Each spectrum takes a painting interval.
        since_start += QtProgressHost::paint_interval;
        // The generator's order: the dataset's message, the step, then the status line.
        if (spectrum == 3)
            p_message("Simulating a single spectrum in dataset nr 2");
        progress(spectrum, 3);
        p_status("Spectrum #" + std::to_string(spectrum));
        EXPECT_EQ(status.last(), "Spectrum #" + std::to_string(spectrum));
    }
    EXPECT_EQ(message.last(), "Simulating a single spectrum in dataset nr 2");
}

// What the window looks like each time it is painted: when, its status line and its bar.
struct PaintedState {
    long long at_ms = 0;
    std::string status;
    int bar = 0;
    bool operator==(const PaintedState&) const = default;
};

void PrintTo(const PaintedState& state, std::ostream* os)
{
    *os << state.at_ms << " ms: \"" << state.status << "\" at " << state.bar;
}

// Records the window's state at each painting; the paint events of one painting count once.
class PaintedStates final : public QObject {
public:
    PaintedStates(platform::DialogRecord& window, const std::chrono::milliseconds& now)
        : window_(window), now_(now)
    {
        window.handle()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const PaintedState state{now_.count(), window_.get_text(progress_control::status).value_or("?"),
                                 window_.get_integer(progress_control::bar).value_or(-1)};
        if (states.empty() || !(states.back() == state))
            states.push_back(state);
        return false;
    }
    std::vector<PaintedState> states;

private:
    platform::DialogRecord& window_;
    const std::chrono::milliseconds& now_;
};

// Spectra of 10 ms each: the window is painted once in each 50 ms, when the spectrum that begins
// then has set its line, and never with the line of a spectrum already done.
TEST_F(ProgressWindowTest, PaintsOncePerIntervalShowingTheSpectrumThatBegins)
{
    progress(0, 0);
    PaintedStates painted(window, since_start);
    for (int spectrum = 1; spectrum <= 12; ++spectrum) {
        since_start = std::chrono::milliseconds(10 * spectrum);
        progress(spectrum, 20);
        p_status("Spectrum #" + std::to_string(spectrum));
    }
    EXPECT_EQ(painted.states, (std::vector<PaintedState>{{50, "Spectrum #5", 25}, {100, "Spectrum #10", 50}}));
    // Every text and the bar are set at once, painted or not.
    EXPECT_EQ(shown(progress_control::status), "Spectrum #12");
    EXPECT_EQ(bar(), 60);
}

// A spectrum that begins just after a painting and takes long: the generator's ticks paint its
// line once the interval has passed, and ticks with nothing new paint nothing.
TEST_F(ProgressWindowTest, ALongSpectrumIsNamedWithinAnInterval)
{
    progress(0, 0);
    PaintedStates painted(window, since_start);
    since_start = std::chrono::milliseconds(10);
    progress(1, 2);
    p_status("Spectrum #1");
    for (int ms = 20; ms <= 200; ms += 10) {
        since_start = std::chrono::milliseconds(ms);
        progress_tick();
    }
    EXPECT_EQ(painted.states, (std::vector<PaintedState>{{50, "Spectrum #1", 50}}));
}

// The run's last state is painted before the window closes, whenever the last painting was.
TEST_F(ProgressWindowTest, TheLastStateIsPaintedBeforeTheWindowCloses)
{
    progress(0, 0);
    since_start = std::chrono::milliseconds(60);
    progress(1, 2);
    p_status("Spectrum #1");
    PaintedStates painted(window, since_start);
    since_start = std::chrono::milliseconds(70);
    progress(2, 2);
    p_status("Spectrum #2");
    ASSERT_EQ(painted.states, std::vector<PaintedState>{});
    progress(-1, -1);
    EXPECT_FALSE(window.is_shown());
    EXPECT_EQ(painted.states, (std::vector<PaintedState>{{70, "Spectrum #2", 100}}));
}

TEST_F(ProgressWindowTest, BarNeverLeavesItsRange)
{
    progress(0, 0);
    progress(1, 1000);
    EXPECT_EQ(bar(), 1);
    progress(3, 7);
    EXPECT_EQ(bar(), 42);
    progress(250, 100);
    EXPECT_EQ(bar(), 100);
}

} // namespace
} // namespace vantrel
