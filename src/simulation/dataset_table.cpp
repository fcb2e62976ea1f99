/*
 * Copies a dataset between the working record and a table row, narrowing to float on store. Both
 * directions take the channel count from or to the single nchan_all and set idataset to k. They
 * loop only over the row's counts as clamped by entries, so the unused tails of the arrays are
 * left alone.
 */
#include "simulation/dataset_table.h"

#include <algorithm>
#include <cstddef>

namespace vantrel {

namespace {

// The number of entries a count copies: none for a count of 0 or less, never past the array.
std::size_t entries(std::int32_t count, int capacity)
{
    // A count of 12 lifetimes copies 8, and a count of -1 copies none.
    return static_cast<std::size_t>(std::clamp(count, 0, capacity));
}

bool is_row(int k)
{
    return k >= 1 && k <= max_datasets;
}

} // namespace

DatasetTable& dataset_table()
{
    static DatasetTable table;
    return table;
}

void reset_dataset_table()
{
    dataset_table() = DatasetTable{};
}

void load_dataset(int k)
{
    if (!is_row(k))
        return;
    DatasetTable& table = dataset_table();
    CurrentDataset& work = current_dataset();
    // Row k lives at index k - 1, which is_row has already kept within 0 to 99.
    const std::size_t row = static_cast<std::size_t>(k - 1);

    // Every row shares one channel count, so loading any row gives the working dataset the table's
    // count.
    work.nchan = table.nchan_all;
    table.idataset = k;

    work.area = table.area_t[row];
    work.backgr = table.backgr_t[row];
    work.chatim = table.chatim_t[row];

    work.ngauss = table.ngauss_t[row];
    for (std::size_t i = 0; i < entries(work.ngauss, max_gaussians); ++i) {
        work.fwhm[i] = table.fwhm_t[row][i];
        work.omega[i] = table.omega_t[row][i];
        work.shift[i] = table.shift_t[row][i];
    }

    work.nlife = table.nlife_t[row];
    for (std::size_t i = 0; i < entries(work.nlife, max_lifetimes); ++i) {
        work.tau[i] = table.tau_t[row][i];
        work.rint[i] = table.rint_t[row][i];
        work.sigma[i] = table.sigma_t[row][i];
    }

    if (k == 1)
        work.ix = table.ix_t[row];

    work.nspec = table.nspec_t[row];
    work.nextnr = table.nextnr_t[row];
    work.autonr = table.autonr_t[row];
}

void store_dataset(int k)
{
    if (!is_row(k))
        return;
    DatasetTable& table = dataset_table();
    const CurrentDataset& work = current_dataset();
    const std::size_t row = static_cast<std::size_t>(k - 1);

    table.nchan_all = work.nchan;
    table.idataset = k;

    // Each double is narrowed here, so a later load returns the rounded float and not the original
    // value.
    table.area_t[row] = static_cast<float>(work.area);
    table.backgr_t[row] = static_cast<float>(work.backgr);
    table.chatim_t[row] = static_cast<float>(work.chatim);

    table.ngauss_t[row] = work.ngauss;
    for (std::size_t i = 0; i < entries(work.ngauss, max_gaussians); ++i) {
        table.fwhm_t[row][i] = static_cast<float>(work.fwhm[i]);
        table.omega_t[row][i] = static_cast<float>(work.omega[i]);
        table.shift_t[row][i] = static_cast<float>(work.shift[i]);
    }

    table.nlife_t[row] = work.nlife;
    for (std::size_t i = 0; i < entries(work.nlife, max_lifetimes); ++i) {
        table.tau_t[row][i] = static_cast<float>(work.tau[i]);
        table.rint_t[row][i] = static_cast<float>(work.rint[i]);
        table.sigma_t[row][i] = static_cast<float>(work.sigma[i]);
    }

    // ix is written for every row, although load_dataset reads it back only from row 1.
    table.ix_t[row] = work.ix;
    table.nspec_t[row] = work.nspec;
    table.nextnr_t[row] = work.nextnr;
    table.autonr_t[row] = work.autonr;
}

} // namespace vantrel
