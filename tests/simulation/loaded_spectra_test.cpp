/*
 * Tests the process-wide spectrum store reached through loaded_spectra(). It checks that the store
 * starts empty with blank titles and file name, and that capacity is the smallest power of two at
 * or above the channel count, at least two, and zero past 2^30. It also checks that growth never
 * shrinks and keeps written rows, the fill values of the first allocation, that an oversized
 * request is refused, and that reset empties the store.
 */
#include "simulation/loaded_spectra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vantrel {
namespace {

class LoadedSpectraTest : public ::testing::Test {
protected:
    // The store is global, so it is reset on both sides of every test; a capacity left grown by
    // one test would change the never-shrinks results of the next.
    void SetUp() override { reset_loaded_spectra(); }
    void TearDown() override { reset_loaded_spectra(); }
};

TEST_F(LoadedSpectraTest, StartsEmptyWithBlankTitlesAndName)
{
    const LoadedSpectra& store = loaded_spectra();
    EXPECT_EQ(0, store.loaded_nchan);
    EXPECT_EQ(0, store.loaded_nspec);
    EXPECT_EQ(0, store.spectrum_capacity);
    EXPECT_EQ(std::string(260, ' '), store.loaded_spectrum_file);
    EXPECT_EQ(std::string(100, ' '), store.title(1));
    EXPECT_EQ(std::string(100, ' '), store.title(100));
}

TEST_F(LoadedSpectraTest, CapacityIsTheSmallestPowerOfTwoNotBelowTheCount)
{
    // A request of 1 gives 2, not 1, so capacity never drops below two; 1025 is one past 2^10 and
    // rounds up to 2048.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1, 2}, {2, 2}, {3, 4}, {1000, 1024}, {1024, 1024}, {1025, 2048},
        // Where ln N / 0.6931472 falls just below the exponent, the capacity must still hold N.
        {(1 << 25) + 1, 1 << 26}, {(1 << 29) + 1, 1 << 30}, {1 << 30, 1 << 30}};
    for (const auto& [channels, capacity] : cases)
        EXPECT_EQ(capacity, spectrum_capacity_for(channels)) << channels;
    // One channel past 2^30 has no allowed capacity, so the function returns 0.
    EXPECT_EQ(0, spectrum_capacity_for((1 << 30) + 1));
}

TEST_F(LoadedSpectraTest, GrowsButNeverShrinks)
{
    LoadedSpectra& store = loaded_spectra();
    ASSERT_TRUE(reallocate_spectra(1024));
    EXPECT_EQ(1024, store.spectrum_capacity);
    // One hundred columns of capacity floats each: 1024 * 100 = 102400.
    EXPECT_EQ(1024u * 100u, store.loaded_spectra.size());
    EXPECT_EQ(1024u, store.spectrum_buffer.size());
    ASSERT_TRUE(reallocate_spectra(1025));
    EXPECT_EQ(2048, store.spectrum_capacity);
    ASSERT_TRUE(reallocate_spectra(1000));
    EXPECT_EQ(2048, store.spectrum_capacity);
    ASSERT_TRUE(reallocate_spectra(1));
    EXPECT_EQ(2048, store.spectrum_capacity);
}

TEST_F(LoadedSpectraTest, OneChannelGivesCapacityTwo)
{
    ASSERT_TRUE(reallocate_spectra(1));
    EXPECT_EQ(2, loaded_spectra().spectrum_capacity);
}

TEST_F(LoadedSpectraTest, GrowthKeepsTheWrittenRowsOfEveryColumnAndTheBuffer)
{
    LoadedSpectra& store = loaded_spectra();
    ASSERT_TRUE(reallocate_spectra(4));
    // Cell i of column k holds k*10+i, so column 3 row 1 holds 31, and any row moved during
    // regrowth shows a wrong value.
    for (int k = 1; k <= max_loaded_spectra; ++k)
        for (int i = 0; i < 4; ++i)
            store.column(k)[static_cast<std::size_t>(i)] = static_cast<float>(k * 10 + i);
    store.list_spectra.column(7)[2] = 3.0f;
    store.spectrum_buffer[3] = 7.0f;
    store.log_spectrum[1] = 2.0f;
    // Five channels round up to 8, so the old 4 rows must survive the copy into the larger
    // columns.
    ASSERT_TRUE(reallocate_spectra(5));
    ASSERT_EQ(8, store.spectrum_capacity);
    store.loaded_nchan = 8;
    for (int k = 1; k <= max_loaded_spectra; ++k) {
        // The added rows were never written, so the counts end where the old capacity did.
        const std::span<const float> counts = store.counts(k);
        ASSERT_EQ(4u, counts.size()) << k;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<float>(k * 10 + i), counts[static_cast<std::size_t>(i)]) << k;
    }
    ASSERT_EQ(4u, store.list_spectra.written(7).size());
    EXPECT_EQ(3.0f, store.list_spectra.written(7)[2]);
    // Column 8 was never written, so it has no written rows, unlike column 7.
    EXPECT_TRUE(store.list_spectra.written(8).empty());
    ASSERT_EQ(8u, store.spectrum_buffer.size());
    EXPECT_EQ(7.0f, store.spectrum_buffer[3]);
    ASSERT_EQ(8u, store.log_spectrum.size());
    EXPECT_EQ(2.0f, store.log_spectrum[1]);
}

TEST_F(LoadedSpectraTest, TheFirstAllocationFillsTheSingleColumnsAndLeavesTheHundredColumnsUnwritten)
{
    LoadedSpectra& store = loaded_spectra();
    ASSERT_TRUE(reallocate_spectra(1000));
    // A first allocation fills the single columns: -1 in the buffer and 0.1 in the log spectrum.
    EXPECT_EQ(std::vector<float>(1024, -1.0f), store.spectrum_buffer);
    EXPECT_EQ(std::vector<float>(1024, 0.1f), store.log_spectrum);
    store.loaded_nchan = 1000;
    store.loaded_nspec = 100;
    for (int k = 1; k <= max_loaded_spectra; ++k) {
        // Even with 1000 channels and 100 spectra set as loaded, unwritten columns give empty
        // counts.
        EXPECT_TRUE(store.counts(k).empty()) << k;
        EXPECT_TRUE(store.list_spectra.written(k).empty()) << k;
    }
    EXPECT_EQ(1024u * 100u, store.list_spectra.size());
    // Two 100-column blocks plus two single columns of 1024 floats: 202 * 1024 * 4 = 827392 bytes.
    EXPECT_EQ((2u * 100u + 2u) * 1024u * sizeof(float), store.allocated_bytes());
}

TEST_F(LoadedSpectraTest, ARefusedCountLeavesTheStoreUnchanged)
{
    ASSERT_TRUE(reallocate_spectra(16));
    // A refused request returns false and keeps the capacity of 16 and the 16 * 100 = 1600 floats.
    EXPECT_FALSE(reallocate_spectra(max_spectrum_capacity + 1));
    EXPECT_EQ(16, loaded_spectra().spectrum_capacity);
    EXPECT_EQ(1600u, loaded_spectra().loaded_spectra.size());
}

TEST_F(LoadedSpectraTest, CountsAreTheFirstLoadedChannelsOfAColumn)
{
    LoadedSpectra& store = loaded_spectra();
    ASSERT_TRUE(reallocate_spectra(3));
    store.loaded_nchan = 3;
    store.loaded_nspec = 2;
    store.column(2)[2] = 5.0f;
    // Counts span loaded_nchan, here 3, so the value written at row 2 is the last one inside it.
    ASSERT_EQ(3u, store.counts(2).size());
    EXPECT_EQ(5.0f, store.counts(2)[2]);
}

TEST_F(LoadedSpectraTest, ResetEmptiesTheStore)
{
    ASSERT_TRUE(reallocate_spectra(64));
    loaded_spectra().loaded_nchan = 64;
    // Marks the first title so the reset below has something to blank again.
    loaded_spectra().loaded_titles[0][0] = 'x';
    reset_loaded_spectra();
    EXPECT_EQ(0, loaded_spectra().spectrum_capacity);
    EXPECT_EQ(0, loaded_spectra().loaded_nchan);
    EXPECT_TRUE(loaded_spectra().loaded_spectra.empty());
    EXPECT_EQ(std::string(100, ' '), loaded_spectra().title(1));
}

} // namespace
} // namespace vantrel
