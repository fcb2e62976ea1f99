#pragma once
// The spectra read back from a spectrum file, for the graph page: channel count, number of
// spectra, the counts of each, their titles and the file they came from. The spectrum-file
// reader fills it; the graph page reads it. The arrays are sized by a channel capacity that only
// grows, in powers of two. Beside it lie the arrays of the spectrum list, which only
// load_spectrum() reads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// Rows by 100 columns of single-precision counts, column by column, whose elements are left as
// the allocation gives them until a column is written: a large capacity then costs address space
// only, and no page is touched before a spectrum needs it. Each column knows how many of its
// first rows hold written values, so nothing reads a row that was never written.
class SpectrumColumns {
public:
    SpectrumColumns() = default;
    explicit SpectrumColumns(std::size_t rows);

    std::size_t rows() const { return rows_; }
    // Elements allocated: rows by 100.
    std::size_t size() const { return rows_ * max_loaded_spectra; }
    bool empty() const { return rows_ == 0; }

    // Column k (1 to 100), all its rows, for writing: the caller gives every row a value.
    std::span<float> column(int k);
    // The rows of column k that hold written values (none for a column never written).
    std::span<const float> written(int k) const;
    // A column that keeps the values of its first rows after a copy into a larger array.
    void keep_written_rows(int k, std::size_t rows);

private:
    std::unique_ptr<float[]> values_;
    std::size_t rows_ = 0;
    std::array<std::size_t, max_loaded_spectra> written_rows_{};
};

struct LoadedSpectra {
    std::int32_t loaded_nchan = 0;        // channels per spectrum; 0 means nothing is loaded
    std::int32_t loaded_nspec = 0;        // spectra stored, 0 to 100
    std::int32_t spectrum_capacity = 0;   // rows of the arrays: 0, or a power of two of at least 2
    // Spectrum k (from 1) in column k. For every stored spectrum the rows beyond loaded_nchan
    // hold 0.
    SpectrumColumns loaded_spectra;
    // Entry k - 1: the first 80 characters of spectrum k's title line and 20 blanks.
    std::array<std::string, max_loaded_spectra> loaded_titles;
    std::string loaded_spectrum_file = std::string(loaded_file_name_length, ' ');
    // One spectrum as read, before it is copied into its column; spectrum_capacity elements.
    std::vector<float> spectrum_buffer;

    // The spectrum list: its spectra, column k for list entry k; nothing writes them.
    SpectrumColumns list_spectra;
    // Base-10 logarithms of one list spectrum; spectrum_capacity elements.
    std::vector<float> log_spectrum;
    // Entry k - 1: the file of list entry k, and whether that file is not to be loaded.
    std::vector<std::string> list_spectrum_files;
    std::vector<bool> list_entry_flag;

    LoadedSpectra();

    // Column k (1 to 100) for writing: all spectrum_capacity rows.
    std::span<float> column(int k) { return loaded_spectra.column(k); }
    // The counts of spectrum k (1 to 100): its first loaded_nchan rows, as far as the column
    // holds written values.
    std::span<const float> counts(int k) const;
    // The 100-character title of spectrum k (1 to 100).
    const std::string& title(int k) const { return loaded_titles[static_cast<std::size_t>(k - 1)]; }
    // Bytes the arrays that depend on the capacity have allocated.
    std::size_t allocated_bytes() const;
};

LoadedSpectra& loaded_spectra();
// Nothing loaded, no capacity, blank titles and file name; for start-up and tests.
void reset_loaded_spectra();

// The smallest power of two that is not below the channel count, and at least 2; 0 when the
// count is beyond max_spectrum_capacity.
std::int32_t spectrum_capacity_for(std::int32_t channels);

// Makes sure the arrays hold at least `channels` rows (channels >= 1). The capacity becomes the
// smallest power of two not below the count (computed in full before it is compared with the
// current one). The first allocation leaves both 100-column arrays unwritten and fills the
// buffer with -1.0 and the logarithms with 0.1; a growth keeps the rows already held and leaves
// the added rows of the columns unwritten. Returns false, with the store unchanged, when the
// count is beyond max_spectrum_capacity or the memory cannot be had.
bool reallocate_spectra(std::int32_t channels);

} // namespace vantrel
