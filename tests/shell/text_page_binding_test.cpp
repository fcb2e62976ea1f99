/*
 * Checks that start_up registers the text page's change and click callbacks and the find dialog's
 * init and button callbacks. The test switches the working folder, then shuts down and resets the
 * records itself, in the same order StartUpTest's fixture uses.
 */
#include "shell/win_main.h"

#include "platform/dialog_records.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vantrel::shell {
namespace {

using platform::DialogEvent;

TEST(TextPageBindingTest, StartUpBindsThePageAndFind)
{
    testing::TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    testing::ScriptedMessages messages;
    ProgramRun run;
    ASSERT_EQ(start_up(run, false), StartOutcome::running);

    const platform::DialogRecord& page = platform::dialog_records().text_page;
    EXPECT_TRUE(page.has_callback(1252, DialogEvent::changed));
    EXPECT_TRUE(page.has_callback(1209, DialogEvent::clicked));
    const platform::DialogRecord& find = platform::dialog_records().find;
    // The init callback is keyed by 152, the number under which named_controls lists this dialog's
    // controls.
    EXPECT_TRUE(find.has_callback(152, DialogEvent::dialog_init));
    for (int id : {1198, 30044, 30030})
        EXPECT_TRUE(find.has_callback(id, DialogEvent::clicked)) << id;

    shut_down(run, 0);
    platform::reset_dialog_records();
    std::filesystem::current_path(previous);
}

} // namespace
} // namespace vantrel::shell
