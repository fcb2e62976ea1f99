#pragma once
// The datasets of the parameter set that are not being worked on, one row per dataset in single
// precision. Values pass through single precision on their way in: 0.1 stored comes back as
// 0.100000001490116..., and every later use sees that value.
//
// Rows are numbered from 1 as the user sees them; row K is held at index K - 1 of every column,
// and shift_t[K - 1][i - 1] is Gaussian i of dataset K.

#include <array>
#include <cstdint>

#include "simulation/current_dataset.h"

namespace vantrel {

inline constexpr int max_datasets = 100;

struct DatasetTable {
    template <typename T>
    using Column = std::array<T, max_datasets>;

    Column<bool> autonr_t{};
    Column<std::array<float, max_gaussians>> shift_t{};
    Column<std::array<float, max_gaussians>> omega_t{};
    Column<std::array<float, max_gaussians>> fwhm_t{};
    Column<float> chatim_t{};
    Column<std::int32_t> ngauss_t{};
    Column<std::array<float, max_lifetimes>> sigma_t{};
    Column<std::array<float, max_lifetimes>> rint_t{};
    Column<std::array<float, max_lifetimes>> tau_t{};
    Column<std::int32_t> nextnr_t{};
    Column<std::int32_t> nspec_t{};
    Column<std::int32_t> ix_t{};
    Column<std::int32_t> nlife_t{};
    Column<float> area_t{};
    Column<float> backgr_t{};
    std::int32_t nchan_all = 0;  // one channel count for all datasets
    std::int32_t idataset = 0;   // the working dataset, 1 to ndatasets
    std::int32_t ndatasets = 0;  // 1 to 100
};

DatasetTable& dataset_table();
// Back to an all-zero table; for tests.
void reset_dataset_table();

// Makes row k (1 to 100) the working dataset. The random state ix is taken from the row only for
// k = 1, so a run that loads rows 1, 2, 3 ... in turn carries one random sequence on. t0, title,
// true_random and lognormal are left as they are; entries beyond the row's counts are untouched.
void load_dataset(int k);
// Writes the working dataset into row k (1 to 100), rounded to single precision, and makes k the
// current index. Entries beyond the counts are neither written nor cleared.
void store_dataset(int k);
// Both do nothing for a k outside 1 to 100, and copy at most 8 lifetimes and 5 Gaussians whatever
// the counts say; the counts themselves are copied as they are.

} // namespace vantrel
