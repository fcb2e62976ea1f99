#pragma once
// A fixture for the shell's settings modules: the records at their start values, a temporary
// folder as the program's and the settings' folder, scripted message boxes, and the main window
// made from its template (not shown) for its menu.

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/page_setup.h"
#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"
#include "shell/program_settings.h"
#include "simulation/current_dataset.h"
#include "simulation/run_files.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vantrel::shell {

class ShellRecordsTest : public ::testing::Test {
protected:
    ShellRecordsTest()
    {
        reset_records();
        program_settings().ini_dir = padded(folder_.path().string() + "/", name_length);
        program_settings().program_dir = program_settings().ini_dir;
    }
    ~ShellRecordsTest() override
    {
        main_.release();
        reset_records();
    }

    static void reset_records()
    {
        reset_file_units();
        reset_program_settings();
        reset_page_setup();
        reset_run_files();
        reset_current_dataset();
        platform::reset_main_window();
    }

    // A file in the test's folder (empty unless given bytes); its full name.
    std::string make_file(std::string_view name, std::string_view bytes = {}) const
    {
        const std::string path = folder_.file(name);
        testing::write_bytes(path, bytes);
        return path;
    }

    platform::DialogRecord& main_window()
    {
        if (!main_.is_loaded())
            main_.load(resources::main_window_template);
        return main_;
    }

    testing::TempFolder folder_;
    testing::ScriptedMessages messages_;
    platform::DialogRecord main_;
};

// A field as the records hold it: blank-padded to 260.
inline std::string name_field(std::string_view name) { return padded(name, name_length); }

} // namespace vantrel::shell
