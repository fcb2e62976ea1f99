// Spectrum files written by the generator itself, read back. The expected counts are taken from
// the file's bytes directly: every count record cut into its eight-column fields.
#include "simulation/load_spectrum_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/progress.h"
#include "simulation/current_dataset.h"
#include "simulation/generator_state.h"
#include "simulation/loaded_spectra.h"
#include "simulation/run_driver.h"
#include "simulation/run_files.h"
#include "spectrum_file_fixture.h"
#include "support/fixed_clock.h"

namespace vantrel::testing {
namespace {

struct FileSpectrum {
    std::string title;
    Counts counts;
};

// The spectra of a generator file: title record, count records cut into eight-column fields,
// an empty record.
std::vector<FileSpectrum> spectra_in(const std::string& bytes)
{
    std::vector<FileSpectrum> spectra;
    std::size_t start = 0;
    bool in_counts = false;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        const std::string record = bytes.substr(start, end - start);
        start = end + 2;
        if (!in_counts) {
            spectra.push_back({record, {}});
            in_counts = true;
        } else if (record.empty()) {
            in_counts = false;
        } else {
            for (std::size_t field = 0; field < record.size(); field += 8)
                spectra.back().counts.push_back(std::stoi(record.substr(field, 8)));
        }
    }
    return spectra;
}

class GeneratorReadBackTest : public SpectrumFileTest {
protected:
    GeneratorReadBackTest() { reset(); }
    ~GeneratorReadBackTest() override { reset(); }
    static void reset()
    {
        reset_current_dataset();
        reset_generator_state();
        reset_run_files();
        reset_progress_state();
    }

    static CurrentDataset dataset(std::int32_t channels, std::int32_t spectra)
    {
        CurrentDataset d;
        d.nchan = channels;
        d.t0 = 0.2 * channels;
        d.chatim = 0.025;
        d.area = 20000.0;
        d.backgr = 3.0;
        d.nlife = 2;
        d.tau = {0.2, 0.45};
        d.rint = {70.0, 30.0};
        d.ngauss = 1;
        d.fwhm = {0.25};
        d.omega = {100.0};
        d.ix = 4711;
        d.nextnr = 1;
        d.nspec = spectra;
        d.title = padded("Read back", 80);
        return d;
    }

    // Runs the datasets, loads the spectrum file and compares the store with the file's bytes.
    void run_and_compare(const std::vector<CurrentDataset>& datasets)
    {
        const RunOutput run = run_datasets(folder_, datasets);
        ASSERT_TRUE(run.completed);
        const std::vector<FileSpectrum> expected = spectra_in(run.spectrum);
        ASSERT_FALSE(expected.empty());

        EXPECT_EQ(run.spectrum_path, load(run.spectrum_path));
        const LoadedSpectra& store = loaded_spectra();
        ASSERT_EQ(static_cast<int>(expected.size()), store.loaded_nspec);
        ASSERT_EQ(datasets.front().nchan, store.loaded_nchan);
        for (int k = 1; k <= store.loaded_nspec; ++k) {
            const FileSpectrum& spectrum = expected[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(padded(spectrum.title, 100), store.title(k));
            EXPECT_EQ(spectrum.counts, stored(k)) << k;
        }
        EXPECT_EQ(datasets.front().nchan >= 10 ? "(10i8)" : "(" + std::to_string(datasets.front().nchan) + "i8)",
                  data_layout_);
        EXPECT_TRUE(messages_.texts().empty());
    }

    FixedClock clock_{LocalTime{2021, 6, 21, 14, 3, 7, 250}};
};

TEST_F(GeneratorReadBackTest, ReadsBackEverySpectrumOfARun)
{
    run_and_compare({dataset(1024, 3), dataset(1024, 2)});
}

TEST_F(GeneratorReadBackTest, ReadsBackSpectraOfOneAndOfTwoRecords)
{
    run_and_compare({dataset(7, 2)});
    run_and_compare({dataset(15, 2)});
}

// All events of a dataset fall into channels 2 and 14, each more than 10^7 times: each of those
// counts fills its eight columns and touches the field before it.
TEST_F(GeneratorReadBackTest, ReadsBackCountsAboveTenMillion)
{
    CurrentDataset d = dataset(40, 1);
    d.chatim = 1.0;
    d.t0 = 1.2;
    d.area = 2.2e7;
    d.backgr = 5.0;
    d.nlife = 1;
    d.tau = {0.0001};
    d.rint = {100.0};
    d.ngauss = 2;
    d.fwhm = {0.01, 0.01};
    d.omega = {50.0, 50.0};
    d.shift = {0.0, 12.0};
    run_and_compare({d});
    ASSERT_EQ(1, loaded_spectra().loaded_nspec);
    EXPECT_GE(loaded_spectra().counts(1)[1], 1e7f);
    EXPECT_GE(loaded_spectra().counts(1)[13], 1e7f);
}

// 1.05 x 10^8 background events in a one-channel spectrum: the count needs nine digits, so the
// spectrum is written in ten-column fields that the control files name, and reads back whole.
TEST_F(GeneratorReadBackTest, ReadsBackACountPastEightDigitsFromItsWiderColumns)
{
    CurrentDataset d = dataset(1, 1);
    d.t0 = 0.0;
    d.area = 1.0;
    d.backgr = 1.05e8;
    const RunOutput run = run_datasets(folder_, {d});
    ASSERT_TRUE(run.completed);
    EXPECT_EQ(std::string::npos, run.spectrum.find('*'));
    EXPECT_NE(std::string::npos, run.quillmerane.find("\r\n(10i10)\r\n"));
    EXPECT_NE(std::string::npos, run.sambrevolinde.find("\r\n(10i10)\r\n"));

    EXPECT_EQ(run.spectrum_path, load(run.spectrum_path));
    ASSERT_EQ(1, loaded_spectra().loaded_nspec);
    ASSERT_EQ(1, loaded_spectra().loaded_nchan);
    EXPECT_NEAR(1.05e8, loaded_spectra().counts(1)[0], 8.0);
    EXPECT_EQ("(i10)", data_layout_);
}

} // namespace
} // namespace vantrel::testing
