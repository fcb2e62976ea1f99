/*
 * Drives a fault sweep and supplies the checks sweeps share. sweep_io_faults records the steps of
 * a clean run, then repeats the command once per step with that step failing, calling arrange
 * before each run and check after it. Each FaultPlan lives in an inner scope, so it is uninstalled
 * before check runs and the check's own I/O is neither counted nor failed. The remaining helpers
 * give snapshots of a folder, the messages shown, the open record units and the dataset table, for
 * comparing before and after.
 */
#include "fault_sweep.h"

#include <gtest/gtest.h>

#include "common/file_units.h"
#include "simulation/dataset_table.h"

#include <sstream>
#include "support/test_files.h"

namespace vantrel::testing {

std::vector<SeenStep> sweep_io_faults(const IoFaultSweep& sweep)
{
    std::vector<SeenStep> steps;
    {
        sweep.arrange();
        FaultPlan plan;
        plan.watch_files_containing(sweep.watched);
        sweep.command(plan);
        // The steps are copied out while the plan still exists.
        steps = plan.steps();
    }
    EXPECT_FALSE(steps.empty()) << "the command took no step on a file containing \"" << sweep.watched << "\"";
    // n starts at 1 to match SeenStep::number and fail_step.
    for (std::size_t n = 1; n <= steps.size(); ++n) {
        const SeenStep& step = steps[n - 1];
        SCOPED_TRACE("step " + std::to_string(n) + " of " + std::to_string(steps.size()) + ": " +
                     step_name(step.step) + " " + step.file + " fails");
        // Every run starts from freshly arranged files, so an earlier failing run cannot change
        // what the next one sees.
        sweep.arrange();
        {
            FaultPlan plan;
            plan.watch_files_containing(sweep.watched);
            plan.fail_step(static_cast<int>(n), sweep.error);
            sweep.command(plan);
            // struck() is false when this run stopped short of step n, for example when it takes a
            // different path from the clean run.
            EXPECT_TRUE(plan.struck()) << "the run took fewer steps than the clean run";
        }
        sweep.check(step);
    }
    return steps;
}

FolderFiles folder_files(const std::filesystem::path& folder)
{
    FolderFiles files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Lexically, so that a link is listed under its own name, not the one it leads to.
        const std::string name = entry.path().lexically_relative(folder).string();
        // Any entry that is not a regular file is recorded as "<folder>" rather than by its
        // contents.
        files[name] = entry.is_regular_file() ? read_bytes(entry.path()) : std::string("<folder>");
    }
    return files;
}

void expect_one_message_naming(const ScriptedMessages& messages, std::string_view file, int error)
{
    const std::vector<std::string> texts = messages.texts();
    std::string shown = texts.empty() ? std::string("no message") : std::string();
    for (const std::string& text : texts)
        shown += "[" + text + "] ";
    // ASSERT stops the test here, so texts[0] is read only when exactly one message exists.
    ASSERT_EQ(texts.size(), 1U) << shown;
    EXPECT_NE(texts[0].find(file), std::string::npos) << texts[0];
    // The message must contain the reason text that ios_reason gives for the errno, not just any
    // error wording.
    EXPECT_NE(texts[0].find(ios_reason(error)), std::string::npos) << texts[0];
}

void expect_no_unit_open()
{
    // Both unit::first and unit::last are checked.
    for (int unit = unit::first; unit <= unit::last; ++unit)
        EXPECT_FALSE(unit_is_open(unit)) << "unit " << unit;
}

std::string dataset_table_text()
{
    const DatasetTable& t = dataset_table();
    std::ostringstream out;
    out << t.ndatasets << ' ' << t.nchan_all << '\n';
    // The max_datasets bound keeps an out-of-range ndatasets from reading past the arrays.
    for (int k = 0; k < t.ndatasets && k < max_datasets; ++k) {
        const auto r = static_cast<std::size_t>(k);
        out << t.area_t[r] << ' ' << t.backgr_t[r] << ' ' << t.chatim_t[r] << ' ' << t.ngauss_t[r] << ' '
            << t.nlife_t[r] << ' ' << t.ix_t[r] << ' ' << t.nspec_t[r] << ' ' << t.nextnr_t[r] << ' '
            << t.autonr_t[r];
        // Each row has nine scalar fields, then three values per gaussian and three per lifetime,
        // so any field that differs shows up as text.
        for (int i = 0; i < max_gaussians; ++i)
            out << ' ' << t.fwhm_t[r][i] << ' ' << t.omega_t[r][i] << ' ' << t.shift_t[r][i];
        for (int i = 0; i < max_lifetimes; ++i)
            out << ' ' << t.tau_t[r][i] << ' ' << t.rint_t[r][i] << ' ' << t.sigma_t[r][i];
        out << '\n';
    }
    return out.str();
}

} // namespace vantrel::testing
