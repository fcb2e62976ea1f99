// Every dialog on the screen it opens on: within the screen's available area with its title bar
// on the screen, at its own size where that fits and else no larger than the room the screen
// has, where it scrolls to each of its controls. The same tests run on the small screens of
// tests/CMakeLists.txt, where the lifetime dialog is wider than the screen.

#include "shell/shell_fixture.h"

#include "platform/host_metrics.h"
#include "support/case_names.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <ostream>

namespace vantrel::shell::testing {
namespace {

using platform::DialogRecord;
using platform::DialogRecords;

struct DialogCase {
    const char* name;
    DialogRecord DialogRecords::*record;
    bool modal;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class DialogFitTest : public ShellTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    DialogRecord& dialog() { return platform::dialog_records().*GetParam().record; }

    void check_fits(DialogRecord& shown)
    {
        QApplication::processEvents();   // the scroll bars as the dialog shows them
        QWidget* window = shown.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        const QRect available = window->screen()->availableGeometry();
        const QMargins frame = platform::window_frame(window);
        const QRect with_frame = window->geometry().marginsAdded(frame);
        EXPECT_TRUE(available.contains(with_frame))
            << with_frame.x() << "," << with_frame.y() << " " << with_frame.width() << "x" << with_frame.height()
            << " on " << available.x() << "," << available.y() << " " << available.width() << "x" << available.height();
        const QSize room = available.size().shrunkBy(frame);
        const QSize own = shown.client()->maximumSize();   // all it shows
        if (own.width() <= room.width() && own.height() <= room.height()) {
            EXPECT_EQ(window->size(), own) << "a dialog the screen holds keeps its size";
            return;
        }
        // Too large for the screen: every control comes into view.
        auto* area = window->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr) << "the dialog scrolls";
        // Only the side that must scrolls.
        EXPECT_EQ(area->horizontalScrollBar()->maximum() > 0, own.width() > room.width());
        EXPECT_EQ(area->verticalScrollBar()->maximum() > 0, own.height() > room.height());
        const QRect visible(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size());
        for (const int id : shown.control_ids()) {
            QWidget* control = shown.control(id);
            if (!control || !control->isVisibleTo(shown.client()))
                continue;
            area->ensureWidgetVisible(control, 0, 0);
            QApplication::processEvents();
            const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(visible.contains(at)) << "control " << id;
        }
    }
};

TEST_P(DialogFitTest, OpensWithinTheScreenAndScrollsWhereItIsLarger)
{
    DialogRecord& record = dialog();
    ASSERT_TRUE(record.is_loaded());
    if (!GetParam().modal) {
        if (record.is_shown())
            record.window()->show();   // made at start-up, shown hidden
        else
            ASSERT_TRUE(record.modeless());
        check_fits(record);
        record.window()->hide();
        return;
    }
    // Twice: the second opening stands where the first was left.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        bool checked = false;
        record.set_modal_hook([this, &checked](DialogRecord& shown) {
            check_fits(shown);
            checked = true;
            shown.exit(2);
        });
        record.modal();
        EXPECT_TRUE(checked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFitTest,
    ::testing::Values(DialogCase{"lifetimes", &DialogRecords::lifetimes, true},
                      DialogCase{"resolution", &DialogRecords::resolution, true},
                      DialogCase{"page_setup", &DialogRecords::page_setup, true},
                      DialogCase{"find", &DialogRecords::find, true},
                      DialogCase{"query_append", &DialogRecords::query_append, true},
                      DialogCase{"about", &DialogRecords::about, true},
                      DialogCase{"select_spectra", &DialogRecords::select_spectra, false},
                      DialogCase{"progress", &DialogRecords::progress, false}),
    ::vantrel::testing::NamedCases{});

} // namespace
} // namespace vantrel::shell::testing
