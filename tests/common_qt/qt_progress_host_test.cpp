#include "common/qt/qt_progress_host.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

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
    QtProgressHost host;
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
    for (const auto& [position, shown] : {std::pair{42, 42}, std::pair{250, 100}, std::pair{-7, 0}, std::pair{1, 1}}) {
        host.set_bar(position);
        EXPECT_EQ(bar(), shown) << position;
    }
}

TEST_F(QtProgressHostTest, LinesShowTheirTextsWithCarriageReturnsAsLineBreaks)
{
    host.show();
    host.set_text(progress_control::message, "Simulating run.dat");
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
    host.show();
    EXPECT_TRUE(host.is_shown());
    EXPECT_EQ(record.handle(), window);
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(line(progress_control::elapsed), " ");
    EXPECT_EQ(line(progress_control::remaining), " ");
    EXPECT_EQ(line(progress_control::status), "");
}

TEST(QtProgressHostNotLoaded, DoesNothing)
{
    QtProgressHost host;
    host.show();
    EXPECT_FALSE(host.is_shown());
    host.set_bar(50);
    host.set_text(progress_control::message, "x");
    host.update_main_window();
    host.close();
}

} // namespace
} // namespace vantrel
