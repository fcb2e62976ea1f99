// Two copies of the program save different sets into one folder at once, again and again: they
// share the folder's temporary names ("Vantrel$$.tmp" and the next ones), and yet every save is
// reported done and leaves its own set whole in its file.

#include "simulation/save_parameter_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "parameter_file_fixture.h"
#include "support/fault_sweep.h"
#include "support/processes.h"

namespace vantrel::testing {
namespace {

class SavesThatMeet : public ParameterFileTest {};

TEST_F(SavesThatMeet, TwoProcessesSavingIntoOneFolderNeitherFailNorMix)
{
    constexpr int saves_each = 1000;
    enum Outcome { all_saved = 0, a_save_failed = 1, a_file_mixed = 2 };
    make_example_set();
    std::filesystem::create_directory(file("shared"));
    const auto saver = [&](const std::string& name) {
        return [&, name] {
            assign_fixed(current_dataset().title, "Set " + name);
            store_as_row(1);
            // What a save of the set writes, where no other save meets it.
            const std::string own = file(name + ".sim");
            if (!save_parameter_file(own))
                return a_save_failed;
            const std::string expected = read_bytes(own);
            const std::string target = file("shared/" + name + ".sim");
            for (int n = 0; n < saves_each; ++n) {
                if (!save_parameter_file(target))
                    return a_save_failed;
                if (read_bytes(target) != expected)
                    return a_file_mixed;
            }
            return all_saved;
        };
    };
    EXPECT_EQ(in_processes({saver("a"), saver("b")}), (std::vector<int>{all_saved, all_saved}));
    EXPECT_EQ(folder_files(file("shared")),
              (FolderFiles{{"a.sim", read_bytes(file("a.sim"))}, {"b.sim", read_bytes(file("b.sim"))}}));
}

} // namespace
} // namespace vantrel::testing
