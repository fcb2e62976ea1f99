#pragma once
// The spectra read back from a spectrum file, for the graph page: channel count, number of
// spectra, the counts of each, their titles and the file they came from. The spectrum-file
// reader fills it; the graph page reads it. The arrays are sized by a channel capacity that only
// grows, in powers of two.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/record_file.h"

namespace vantrel {

inline constexpr int max_loaded_spectra = 100;
inline constexpr std::size_t loaded_title_length = 100;
inline constexpr std::size_t loaded_file_name_length = max_name_length;
// The largest capacity the store provides for: 2^30 channels.
inline constexpr std::int32_t max_spectrum_capacity = std::int32_t{1} << 30;

struct LoadedSpectra {
    std::int32_t loaded_nchan = 0;        // channels per spectrum; 0 means nothing is loaded
    std::int32_t loaded_nspec = 0;        // spectra stored, 0 to 100
    std::int32_t spectrum_capacity = 0;   // rows of the arrays: 0, or a power of two of at least 2
    // spectrum_capacity rows by 100 columns, column by column: spectrum k (from 1) in column k.
    // For every stored spectrum the rows beyond loaded_nchan hold 0.
    std::vector<float> loaded_spectra;
    // Entry k - 1: the first 80 characters of spectrum k's title line and 20 blanks.
    std::array<std::string, max_loaded_spectra> loaded_titles;
    std::string loaded_spectrum_file = std::string(loaded_file_name_length, ' ');
    // One spectrum as read, before it is copied into its column; spectrum_capacity elements.
    std::vector<float> spectrum_buffer;

    LoadedSpectra();

    // Column k (1 to 100): all spectrum_capacity rows.
    std::span<float> column(int k);
    std::span<const float> column(int k) const;
    // The counts of spectrum k (1 to loaded_nspec): its first loaded_nchan rows.
    std::span<const float> counts(int k) const;
    // The 100-character title of spectrum k (1 to 100).
    const std::string& title(int k) const { return loaded_titles[static_cast<std::size_t>(k - 1)]; }
};

LoadedSpectra& loaded_spectra();
// Nothing loaded, no capacity, blank titles and file name; for start-up and tests.
void reset_loaded_spectra();

// The smallest power of two that is not below the channel count, and at least 2; 0 when the
// count is beyond max_spectrum_capacity.
std::int32_t spectrum_capacity_for(std::int32_t channels);

// Makes sure the arrays hold at least `channels` rows (channels >= 1). The capacity becomes the
// smallest power of two not below the count (computed in full before it is compared with the
// current one); rows already held keep their values, added rows are 0. Returns false, with the
// store unchanged, when the count is beyond max_spectrum_capacity or the memory cannot be had.
bool reallocate_spectra(std::int32_t channels);

} // namespace vantrel
