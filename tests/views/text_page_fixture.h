#pragma once
// The text page as the program has it: the main window's selector and tabs, the page with its
// routines bound, the Find dialog; files shown from a folder of the test's own, messages and
// status texts recorded.

#include <QAbstractButton>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "common/file_units.h"
#include "common/page_setup.h"
#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"
#include "support/recorded_status.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"
#include "views/find.h"
#include "views/text_page.h"
#include "views/text_viewer.h"
#include "views/text_window_widget.h"

namespace vantrel::views::testing_support {

class TextPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        reset_text_viewer();
        reset_page_setup();
        reset_font_state();
        platform::DialogRecords& r = platform::dialog_records();
        ASSERT_TRUE(r.main.load(resources::main_window_template));
        r.main.set_integer(main_control::tabs, 3, platform::Select::item_count);
        ASSERT_TRUE(r.text_page.load(resources::text_page_template));
        bind_text_page_callbacks(r.text_page);
        ASSERT_TRUE(r.find.load(resources::find_template));
        bind_find_callbacks(r.find);
    }

    void TearDown() override
    {
        platform::reset_dialog_records();
        reset_file_units();
        reset_text_viewer();
        std::filesystem::current_path(previous_);
    }

    // Writes the file and shows it as the output commands do: opened read-only on unit 3.
    bool show(std::string_view name, std::string_view bytes, std::string_view label = "Simulation report",
              std::string_view title = " ")
    {
        testing::write_bytes(folder.path() / name, bytes);
        return show_existing(name, label, title);
    }
    bool show_existing(std::string_view name, std::string_view label = "Simulation report",
                       std::string_view title = " ")
    {
        OpenMode mode;
        mode.status = OpenStatus::old;
        mode.read_only = true;
        EXPECT_EQ(open_unit(unit::write_files, folder.file(name), mode), 0);
        return show_result(unit::write_files, label, title);
    }

    platform::DialogRecord& page() { return platform::dialog_records().text_page; }
    platform::DialogRecord& main() { return platform::dialog_records().main; }
    platform::DialogRecord& find() { return platform::dialog_records().find; }
    QPlainTextEdit& edit() { return *qobject_cast<QPlainTextEdit*>(page().control(text_page_control::text)); }

    int first_line() { return page().get_integer(text_page_control::scroll_bar).value_or(-1); }
    // The bytes of the window that the control has selected.
    std::string selected()
    {
        const WindowSelection s = window_selection(edit(), text_viewer().text_window);
        return text_viewer().text_window.substr(s.start, s.end - s.start);
    }
    void click(platform::DialogRecord& dialog, int id)
    {
        qobject_cast<QAbstractButton*>(dialog.control(id))->click();
    }
    void press(int control) { search_result(page(), control, platform::DialogEvent::clicked); }

    testing::TempFolder folder;
    testing::ScriptedMessages messages;
    testing::RecordedStatus status_bar;

private:
    std::filesystem::path previous_;
};

// Lines "line 1" ... "line n".
inline std::string numbered_file(int lines)
{
    std::string file;
    for (int i = 1; i <= lines; ++i)
        file += "line " + std::to_string(i) + "\r\n";
    return file;
}

} // namespace vantrel::views::testing_support
