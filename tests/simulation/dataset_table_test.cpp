/*
 * Tests the table that store_dataset fills from the working dataset and load_dataset copies back,
 * both being process-wide objects reset before and after every test. Storing row k writes index k
 * - 1 of single-precision arrays, records k as the current index and keeps the working channel
 * count as one value shared by every row; loading widens the row back to doubles. The tests fix
 * the float rounding, the random state that only row 1 restores, the per-component entries copied
 * only up to their counts, and the row range 1 to 100.
 */
#include "simulation/dataset_table.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

class DatasetTableTest : public ::testing::Test {
protected:
    // Both objects outlive each test, so every test starts from reset ones and leaves them reset
    // for other suites such as CurrentDatasetTest.
    void SetUp() override
    {
        reset_current_dataset();
        reset_dataset_table();
    }
    void TearDown() override
    {
        reset_current_dataset();
        reset_dataset_table();
    }

    // Bound once per fixture; the tests rely on the reset calls keeping these same objects, so the
    // references see every store, load and reset.
    CurrentDataset& work = current_dataset();
    DatasetTable& table = dataset_table();
};

// Each double passes through a float on its way into the table, so it comes back as the nearest
// float widened again, never as the literal that was set.
TEST_F(DatasetTableTest, ValuesComeBackInSinglePrecision)
{
    work.area = 0.1;
    work.backgr = 2.3;
    work.chatim = 0.0125;
    work.ngauss = 1;
    work.fwhm[0] = 0.2;
    work.omega[0] = 100.0;
    work.shift[0] = -0.01;
    work.nlife = 2;
    work.tau[0] = 0.125;
    work.tau[1] = 0.4;
    work.rint[0] = 70.1;
    work.rint[1] = 29.9;
    work.sigma[1] = 0.1;
    store_dataset(1);

    reset_current_dataset();
    load_dataset(1);

    EXPECT_EQ(0.100000001490116119384765625, work.area);
    EXPECT_NE(0.1, work.area);
    EXPECT_EQ(static_cast<double>(2.3f), work.backgr);
    EXPECT_EQ(static_cast<double>(0.0125f), work.chatim);
    EXPECT_EQ(static_cast<double>(0.2f), work.fwhm[0]);
    EXPECT_EQ(100.0, work.omega[0]);
    EXPECT_EQ(static_cast<double>(-0.01f), work.shift[0]);
    EXPECT_EQ(0.125, work.tau[0]);  // exact in single precision
    EXPECT_EQ(static_cast<double>(0.4f), work.tau[1]);
    EXPECT_EQ(static_cast<double>(70.1f), work.rint[0]);
    EXPECT_EQ(static_cast<double>(29.9f), work.rint[1]);
    // sigma[0] was never set, so zero goes in and comes back.
    EXPECT_EQ(0.0, work.sigma[0]);
    EXPECT_EQ(static_cast<double>(0.1f), work.sigma[1]);
    EXPECT_EQ(0.1f, table.area_t[0]);
}

TEST_F(DatasetTableTest, StoreRoundsToNearestSingle)
{
    // 1 + 2^-24 lies exactly between two floats and rounds to the even one, 1.0;
    // 1 + 3 * 2^-25 rounds up to 1 + 2^-23.
    work.area = 1.0 + 0x1p-24;
    work.backgr = 1.0 + 3 * 0x1p-25;
    store_dataset(1);
    EXPECT_EQ(1.0f, table.area_t[0]);
    EXPECT_EQ(1.0f + 0x1p-23f, table.backgr_t[0]);
}

// Every row keeps its own ix, but loading restores it only from row 1; later rows leave the
// working ix as the run left it, so one random sequence runs on through the datasets.
TEST_F(DatasetTableTest, RandomStateIsLoadedOnlyForTheFirstRow)
{
    work.ix = 111;
    store_dataset(1);
    work.ix = 222;
    store_dataset(2);
    EXPECT_EQ(111, table.ix_t[0]);
    EXPECT_EQ(222, table.ix_t[1]);  // every row keeps its own initial random number

    work.ix = 5555;  // as a run leaves it after dataset 1
    load_dataset(2);
    EXPECT_EQ(5555, work.ix);
    // Row 3 was never stored, and loading it still leaves ix alone.
    load_dataset(3);
    EXPECT_EQ(5555, work.ix);
    load_dataset(1);
    EXPECT_EQ(111, work.ix);
}

// Only the first nlife lifetimes move in either direction: after row 1 puts 1 to 5 into tau,
// loading row 2 with nlife 2 replaces tau[0] and tau[1] and leaves 3, 4 and 5 in place.
TEST_F(DatasetTableTest, EntriesBeyondTheCountsKeepTheirValues)
{
    work.nlife = 5;
    for (int i = 0; i < 5; ++i)
        work.tau[i] = 1.0 + i;
    store_dataset(1);

    work.nlife = 2;
    work.tau = {};
    work.tau[0] = 7.0;
    work.tau[1] = 8.0;
    store_dataset(2);
    // the stored row 2 holds nothing beyond its two lifetimes
    EXPECT_EQ(0.0f, table.tau_t[1][2]);

    load_dataset(1);
    load_dataset(2);
    EXPECT_EQ(2, work.nlife);
    EXPECT_EQ(7.0, work.tau[0]);
    EXPECT_EQ(8.0, work.tau[1]);
    EXPECT_EQ(3.0, work.tau[2]);
    EXPECT_EQ(4.0, work.tau[3]);
    EXPECT_EQ(5.0, work.tau[4]);
}

// A negative count is itself stored and loaded, but no entries move: fwhm_t stays 0 on store and
// the working 0.5 survives the load.
TEST_F(DatasetTableTest, NegativeCountsCopyNoEntriesButAreCopied)
{
    work.ngauss = -1;
    work.fwhm[0] = 0.3;
    store_dataset(4);
    EXPECT_EQ(-1, table.ngauss_t[3]);
    EXPECT_EQ(0.0f, table.fwhm_t[3][0]);

    work.fwhm[0] = 0.5;
    load_dataset(4);
    EXPECT_EQ(-1, work.ngauss);
    EXPECT_EQ(0.5, work.fwhm[0]);
}

// The counts are kept as given even when they exceed the arrays; the copies stop at the array
// ends, and the entries at indices 7 and 4 show they were filled.
TEST_F(DatasetTableTest, CountsAboveTheArraysCopyNoMoreThanTheArraysHold)
{
    work.nlife = 9;
    work.ngauss = 6;
    work.tau.fill(1.5);
    work.fwhm.fill(0.25);
    store_dataset(100);
    EXPECT_EQ(9, table.nlife_t[99]);
    EXPECT_EQ(1.5f, table.tau_t[99][7]);
    EXPECT_EQ(0.25f, table.fwhm_t[99][4]);
    load_dataset(100);
    EXPECT_EQ(9, work.nlife);
    EXPECT_EQ(6, work.ngauss);
}

// Rows 0, -3 and 101 lie outside 1 to 100, so neither call changes the table, its current index or
// the working values.
TEST_F(DatasetTableTest, RowsOutsideTheTableAreIgnored)
{
    work.area = 3.0;
    work.nchan = 1024;
    for (int k : {0, -3, 101}) {
        store_dataset(k);
        load_dataset(k);
    }
    EXPECT_EQ(0, table.idataset);
    EXPECT_EQ(0, table.nchan_all);
    EXPECT_EQ(3.0, work.area);
    EXPECT_EQ(1024, work.nchan);
}

// Loading sets the current index as well and replaces the working nchan with the shared count from
// the last store, even for row 7, which was never stored.
TEST_F(DatasetTableTest, StoringSetsTheIndexAndTheCommonChannelCount)
{
    work.nchan = 2048;
    store_dataset(3);
    EXPECT_EQ(3, table.idataset);
    EXPECT_EQ(2048, table.nchan_all);

    work.nchan = 17;
    load_dataset(7);
    EXPECT_EQ(2048, work.nchan);
    EXPECT_EQ(7, table.idataset);
}

// t0, title, true_random and lognormal are not taken from the rows, so changes made after storing
// survive a switch between rows 1 and 2.
TEST_F(DatasetTableTest, SetWideValuesSurviveSwitchingDatasets)
{
    store_dataset(1);
    store_dataset(2);
    work.t0 = 123.5;
    work.title = std::string("Changed title") + std::string(67, ' ');
    work.true_random = true;
    work.lognormal = true;
    load_dataset(1);
    load_dataset(2);
    EXPECT_EQ(123.5, work.t0);
    EXPECT_EQ(std::string("Changed title") + std::string(67, ' '), work.title);
    EXPECT_TRUE(work.true_random);
    EXPECT_TRUE(work.lognormal);
}

// nspec, nextnr and autonr belong to each row, unlike the set-wide values above.
TEST_F(DatasetTableTest, PerDatasetCountersAndSwitchesRoundTrip)
{
    work.nspec = 12;
    work.nextnr = 99999;
    work.autonr = true;
    store_dataset(5);
    work.nspec = 1;
    work.nextnr = 1;
    work.autonr = false;
    store_dataset(6);

    load_dataset(5);
    EXPECT_EQ(12, work.nspec);
    EXPECT_EQ(99999, work.nextnr);
    EXPECT_TRUE(work.autonr);
    load_dataset(6);
    EXPECT_EQ(1, work.nspec);
    EXPECT_EQ(1, work.nextnr);
    EXPECT_FALSE(work.autonr);
}

// A plain test outside the fixture, so it resets the working dataset itself.
TEST(CurrentDatasetTest, StartsWithABlankEightyCharacterTitle)
{
    reset_current_dataset();
    EXPECT_EQ(std::string(80, ' '), current_dataset().title);
    EXPECT_EQ(0, current_dataset().ix);
}

} // namespace
} // namespace vantrel
