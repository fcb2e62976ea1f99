#pragma once
// The real program, started offscreen in a folder of its own, with scripted boxes and file
// dialogs, on a set of one new dataset; and the moves of a user on the parameter page.

#include "common/file_units.h"
#include "platform/dialog_records.h"
#include "shell/win_main.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::shell::testing {

// Clicks the arrows of an up-down until it shows n, as a user does.
void turn_up_down(platform::DialogRecord& dialog, int id, int n);
// Replaces the text of an edit field of a dialog by typing, as a user does.
void type_into(platform::DialogRecord& dialog, int id, std::string_view text);

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The program shut down and started afresh in the same folder, on a set of one new dataset.
    void restart();

    platform::DialogRecord& main() { return platform::dialog_records().main; }
    platform::DialogRecord& page() { return platform::dialog_records().param_page; }

    // What a user does on the page: replace a field's text by typing, leave it with Tab, click.
    void type(int id, std::string_view text);
    void type_and_leave(int id, std::string_view text);
    void leave(int id);
    void click(int id);                     // a check box or button of the page
    void command(int id);                   // a menu item or key of the main window
    void select_dataset(int n);             // the up-down of the main window, turned by the user
    std::string text(int id) { return page().get_text(id).value_or("?"); }
    // A check that fails opens a component dialog: from now on it closes at once, so that such a
    // test fails instead of waiting for a user.
    void close_component_dialogs_at_once();
    // One flat spectrum of 20 channels loaded and selected, as the graph page draws it.
    void select_one_loaded_spectrum();
    bool enabled(int id) { return page().get_logical(id, platform::Select::enabled).value_or(false); }

    // Whether a start waits until the window stands where it opened, as the offscreen window
    // system reports at once; a test that answers for the window manager itself says no.
    bool window_manager_answers_ = true;

    ::vantrel::testing::TempFolder folder_;
    std::filesystem::path previous_;
    ::vantrel::testing::ScriptedMessages messages_;
    ::vantrel::testing::ScriptedFileDialogs files_;
    ProgramRun run_;

private:
    void start();
};

} // namespace vantrel::shell::testing
