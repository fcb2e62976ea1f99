/*
 * Drives the real program for shell tests. SetUp moves the working directory into the test's
 * temporary folder and starts the program, and TearDown shuts it down and restores the old
 * directory. Each start resets the shared dataset, run-file, change, tab and component-dialog
 * records, so every test and every restart begins from the same state. It then opens a new project
 * and drops the messages shown so far. The other helpers act on the parameter page and main window
 * through Qt focus changes, keystrokes and clicks, not by setting values directly.
 */
#include "shell/shell_fixture.h"

#include "shell/change_state.h"
#include "shell/component_dialogs.h"
#include "shell/parameter_file_commands.h"
#include "shell/tab_state.h"
#include "shell/window_opening.h"
#include "simulation/dataset_table.h"
#include "simulation/loaded_spectra.h"
#include "simulation/run_files.h"
#include "views/graph/graph_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace vantrel::shell::testing {

void ShellTest::SetUp()
{
    previous_ = std::filesystem::current_path();
    // The directory is changed before start, so anything the program writes by relative name lands
    // in the temporary folder.
    std::filesystem::current_path(folder_.path());
    start();
}

void ShellTest::start()
{
    reset_dataset_table();
    reset_current_dataset();
    reset_run_files();
    reset_change_state();
    reset_tab_state();
    reset_component_dialog_states();
    // A failed assertion returns only from start, which skips the window wait, the activation and
    // the new project.
    ASSERT_EQ(start_up(run_, false), StartOutcome::running);
    // The window is the user's once it stands where it opened: what a test does to it from then
    // on is what a user does.
    if (window_manager_answers_) {
        // Polls for up to 2000 ms until the window no longer has an opening record.
        ASSERT_TRUE(QTest::qWaitFor([this] { return WindowOpening::of(*main().window()) == nullptr; }, 2000));
    }
    QApplication::setActiveWindow(main().window());
    // The change flag is cleared before new_project runs, so the new project starts from a set
    // marked unchanged.
    change_state().lchanged = false;
    new_project(main());
    // Start-up messages are dropped, so a test's expectations see only its own messages.
    messages_.clear();
}

void ShellTest::TearDown()
{
    shut_down(run_, 0);
    // The dialog records are reset after shutdown, so the next start loads fresh ones.
    platform::reset_dialog_records();
    std::filesystem::current_path(previous_);
}

void ShellTest::restart()
{
    shut_down(run_, 0);
    // Unlike TearDown, this keeps the folder as the working directory, so files written before the
    // restart are still found.
    platform::reset_dialog_records();
    start();
}

void ShellTest::close_component_dialogs_at_once()
{
    // Both component dialogs get a modal hook that exits with 2 as soon as the dialog is shown.
    for (platform::DialogRecord* dialog :
         {&platform::dialog_records().lifetimes, &platform::dialog_records().resolution})
        dialog->set_modal_hook([](platform::DialogRecord& shown) { shown.exit(2); });
}

void ShellTest::select_one_loaded_spectrum()
{
    LoadedSpectra& store = loaded_spectra();
    ASSERT_TRUE(reallocate_spectra(20));
    store.loaded_nchan = 20;
    store.loaded_nspec = 1;
    std::fill(store.column(1).begin(), store.column(1).end(), 50.0f);
    graph::GraphView& view = graph::graph_view();
    view.lselected[0] = true;
    view.nselected = 1;
    view.nspec_graph = 1;
    view.ymax_shown = 50.0f;
}

void ShellTest::type(int id, std::string_view text)
{
    type_into(page(), id, text);
}

void ShellTest::leave(int id)
{
    QWidget* control = page().control(id);
    // The field is focused first and then the other field, so the field always gets a focus-out,
    // even if it was not focused before. For id 1008 the focus moves to 1012; for any other id it
    // moves to 1008.
    control->setFocus(Qt::TabFocusReason);
    // The next field in the tab order takes the focus, as Tab would give it.
    page().control(id == 1008 ? 1012 : 1008)->setFocus(Qt::TabFocusReason);
}

void ShellTest::type_and_leave(int id, std::string_view text)
{
    type(id, text);
    page().control(id == 1008 ? 1012 : 1008)->setFocus(Qt::TabFocusReason);
}

void ShellTest::click(int id)
{
    QTest::mouseClick(page().control(id), Qt::LeftButton);
}

void ShellTest::command(int id)
{
    main().activate(id);
}

void ShellTest::select_dataset(int n)
{
    turn_up_down(main(), 1132, n);
}

void type_into(platform::DialogRecord& dialog, int id, std::string_view text)
{
    // Select-all then Delete empties the field by keystrokes, so the typed text replaces the old
    // text and the edit signals fire as they do for a user.
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(std::string(text)));
}

void turn_up_down(platform::DialogRecord& dialog, int id, int n)
{
    // The arrows of the up-down, clicked as often as it takes.
    const QList<QToolButton*> arrows = dialog.control(id)->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // The up arrow is found by its arrow type, not by child order.
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];
    // A value that cannot be read counts as 0. For example, showing 3 with n = 1 gives two clicks
    // on the down arrow.
    const int from = dialog.get_integer(id).value_or(0);
    for (int i = from; i < n; ++i)
        up->click();
    for (int i = from; i > n; --i)
        down->click();
}

} // namespace vantrel::shell::testing
