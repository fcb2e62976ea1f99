// The progress window of a run as the user sees it: the core's progress routines driving the
// desktop's window, with a fixed clock.

#include <QEvent>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/progress.h"
#include "common/qt/desktop_services.h"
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
    }
    ~ProgressWindowTest() override
    {
        progress(-1, -1);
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
        // The generator's order: the dataset's message, the step, then the status line.
        if (spectrum == 3)
            p_message("Simulating a single spectrum in dataset nr 2");
        progress(spectrum, 3);
        p_status("Spectrum #" + std::to_string(spectrum));
        EXPECT_EQ(status.last(), "Spectrum #" + std::to_string(spectrum));
    }
    EXPECT_EQ(message.last(), "Simulating a single spectrum in dataset nr 2");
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
