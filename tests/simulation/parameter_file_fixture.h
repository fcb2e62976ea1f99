#pragma once
// What the parameter-file tests share: a clean set, a temporary folder, scripted messages, a
// recorded status bar and parameter view, and a few parameter sets to save and read.

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "common/file_units.h"
#include "common/split_path.h"
#include "recorded_parameter_view.h"
#include "simulation/current_dataset.h"
#include "simulation/dataset_table.h"
#include "simulation/run_files.h"
#include "support/recorded_status.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

namespace vantrel::testing {

class ParameterFileTest : public ::testing::Test {
protected:
    void SetUp() override { reset_all(); }
    void TearDown() override { reset_all(); }

    static void reset_all()
    {
        reset_file_units();
        reset_current_dataset();
        reset_dataset_table();
        reset_run_files();
        reset_path_parts();
    }

    std::string file(std::string_view name) const { return folder.file(name); }
    std::vector<std::string> messages() const { return boxes.texts(); }

    TempFolder folder;
    ScriptedMessages boxes;
    RecordedStatus bar;
    RecordedParameterView view;
};

// The one-dataset set whose file is examples/example.sim.
void make_example_set();
// The set stored as the whole table with this many datasets (rows already stored).
void set_dataset_count(int ndatasets);
// Stores the working dataset as row k and makes the table hold k rows.
void store_as_row(int k);

// Rows 1..ndatasets of two tables, the common channel count and the set-wide fields compared.
void expect_same_set(const DatasetTable& expected, const CurrentDataset& expected_work, const DatasetTable& actual,
                     const CurrentDataset& actual_work);

// The example file's bytes, as the repository holds them.
std::string example_file_bytes();

// CR LF after every line given.
std::string crlf_lines(std::initializer_list<std::string_view> lines);

// Installs a global locale whose decimal point is a comma for the lifetime of the object.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
    std::locale previous_;
};

} // namespace vantrel::testing
