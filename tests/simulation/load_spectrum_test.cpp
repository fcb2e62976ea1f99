// One entry of the spectrum list: its file loaded unless flagged or loaded already, then its list
// spectrum taken into the buffer with the logarithms of its counts.

#include "simulation/load_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "common/fixed_text.h"
#include "simulation/loaded_spectra.h"
#include "simulation/spectrum_file_fixture.h"

namespace vantrel::testing {
namespace {

class LoadSpectrumTest : public SpectrumFileTest {
protected:
    // A list of two entries, both naming a generator file of four channels.
    void SetUp() override
    {
        path_ = folder_.file("list.dat");
        write_generator_file(path_, {{5, 0, 20, 1000}});
        LoadedSpectra& store = loaded_spectra();
        store.list_spectrum_files = {path_, path_};
        store.list_entry_flag = {false, false};
    }

    std::string path_;
};

TEST_F(LoadSpectrumTest, LoadsTheEntrysFileAndTakesItsListSpectrumWithItsLogarithms)
{
    ASSERT_TRUE(reallocate_spectra(4));
    LoadedSpectra& store = loaded_spectra();
    const std::array<float, 4> list{0.2f, 1.0f, 100.0f, 1000.0f};
    std::copy(list.begin(), list.end(), store.list_spectra.column(2).begin());

    load_spectrum(2);
    EXPECT_EQ(4, store.loaded_nchan);
    EXPECT_EQ(padded(path_, 260), store.loaded_spectrum_file);
    ASSERT_EQ(4u, store.spectrum_buffer.size());
    EXPECT_EQ(std::vector<float>(list.begin(), list.end()), store.spectrum_buffer);
    // A count below 0.5 is taken as 0.5.
    EXPECT_FLOAT_EQ(std::log10(0.5f), store.log_spectrum[0]);
    EXPECT_FLOAT_EQ(0.0f, store.log_spectrum[1]);
    EXPECT_FLOAT_EQ(2.0f, store.log_spectrum[2]);
    EXPECT_FLOAT_EQ(3.0f, store.log_spectrum[3]);
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(LoadSpectrumTest, AListColumnNeverWrittenGivesAnEmptySpectrum)
{
    load_spectrum(1);
    const LoadedSpectra& store = loaded_spectra();
    ASSERT_EQ(4, store.loaded_nchan);
    EXPECT_EQ(std::vector<float>(4, 0.0f), store.spectrum_buffer);
    EXPECT_EQ(std::vector<float>(4, std::log10(0.5f)), store.log_spectrum);
}

TEST_F(LoadSpectrumTest, AFlaggedEntryOrTheLoadedFileIsNotLoadedAgain)
{
    LoadedSpectra& store = loaded_spectra();
    store.list_entry_flag[0] = true;
    load_spectrum(1);
    EXPECT_EQ(0, store.loaded_nchan);
    EXPECT_TRUE(store.spectrum_buffer.empty());

    load_spectrum(2);
    ASSERT_EQ(4, store.loaded_nchan);
    // Gone from the disk: a second load would find nothing, so only the list spectrum is taken.
    std::filesystem::remove(path_);
    store.spectrum_buffer.assign(4, 9.0f);
    load_spectrum(2);
    EXPECT_EQ(4, store.loaded_nchan);
    EXPECT_EQ(std::vector<float>(4, 0.0f), store.spectrum_buffer);
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(LoadSpectrumTest, AnEntryOutsideTheStoresColumnsDoesNothing)
{
    for (const int k : {0, -1, max_loaded_spectra + 1}) {
        load_spectrum(k);
        EXPECT_EQ(0, loaded_spectra().loaded_nchan) << k;
        EXPECT_EQ(0, loaded_spectra().spectrum_capacity) << k;
    }
}

} // namespace
} // namespace vantrel::testing
