/*
 * Holds the one program-wide store of loaded spectra and grows its capacity-dependent arrays.
 * SpectrumColumns keeps its 100 columns end to end in one block, each column remembering how many
 * leading rows hold written values, so a growth copies only those rows. reallocate_spectra turns a
 * channel count into a power-of-two capacity and returns at once when the store already holds that
 * many rows. Otherwise it allocates fresh arrays on the first call, or builds grown copies on
 * later calls and moves them in only once all of them exist.
 */
#include "simulation/loaded_spectra.h"

#include <algorithm>
#include <new>

#include "common/fault_injection.h"

namespace vantrel {
namespace {

// What the first allocation puts in the buffer and the logarithms.
constexpr float buffer_start_value = -1.0f;
constexpr float log_start_value = 0.1f;

std::size_t column_index(int k)
{
    // Columns count from 1: with 8 rows, column 3 has index 2 and starts at element 16.
    return static_cast<std::size_t>(k - 1);
}

// A copy of the columns into `rows` rows, each column keeping the values it holds.
SpectrumColumns grown(const SpectrumColumns& old, std::size_t rows)
{
    SpectrumColumns columns(rows);
    // Only the written rows are copied, and the count is set again, so the added rows stay
    // unwritten in the copy.
    for (int k = 1; k <= max_loaded_spectra; ++k) {
        const std::span<const float> kept = old.written(k);
        std::copy(kept.begin(), kept.end(), columns.column(k).begin());
        columns.keep_written_rows(k, kept.size());
    }
    return columns;
}

// The arrays that depend on the capacity, given back.
void release_arrays(LoadedSpectra& store)
{
    store.list_spectra = SpectrumColumns();
    store.loaded_spectra = SpectrumColumns();
    store.spectrum_buffer = {};
    store.log_spectrum = {};
}

} // namespace

SpectrumColumns::SpectrumColumns(std::size_t rows)
    : values_(std::make_unique_for_overwrite<float[]>(rows * max_loaded_spectra)), rows_(rows)
{
}

std::span<float> SpectrumColumns::column(int k)
{
    // Handing out a column for writing counts all its rows as written, so written() afterwards
    // returns the whole column.
    written_rows_[column_index(k)] = rows_;
    return {values_.get() + column_index(k) * rows_, rows_};
}

std::span<const float> SpectrumColumns::written(int k) const
{
    return {values_.get() + column_index(k) * rows_, written_rows_[column_index(k)]};
}

void SpectrumColumns::keep_written_rows(int k, std::size_t rows)
{
    // The count never exceeds the rows the array has.
    written_rows_[column_index(k)] = std::min(rows, rows_);
}

LoadedSpectra::LoadedSpectra()
{
    loaded_titles.fill(std::string(loaded_title_length, ' '));
}

std::span<const float> LoadedSpectra::counts(int k) const
{
    const std::span<const float> held = loaded_spectra.written(k);
    // A negative loaded_nchan counts as 0; loaded_nchan 1000 with 1024 written rows gives 1000
    // values, and a never-written column gives none.
    return held.first(std::min(static_cast<std::size_t>(std::max(loaded_nchan, 0)), held.size()));
}

std::size_t LoadedSpectra::allocated_bytes() const
{
    // The columns count rows by 100 elements; the vectors count their capacity, not their size.
    return (loaded_spectra.size() + list_spectra.size() + spectrum_buffer.capacity() + log_spectrum.capacity()) *
           sizeof(float);
}

LoadedSpectra& loaded_spectra()
{
    static LoadedSpectra store;
    return store;
}

void reset_loaded_spectra()
{
    // Assigning a fresh store frees every array and blanks the titles.
    loaded_spectra() = LoadedSpectra();
}

std::int32_t spectrum_capacity_for(std::int32_t channels)
{
    if (channels > max_spectrum_capacity)
        return 0;
    // Doubling from 2: 1 channel gives 2, 5 gives 8, 1024 stays 1024; the bound above keeps the
    // result at or below 2^30.
    std::int32_t capacity = 2;
    while (capacity < channels)
        capacity *= 2;
    return capacity;
}

bool reallocate_spectra(std::int32_t channels)
{
    LoadedSpectra& store = loaded_spectra();
    const std::int32_t capacity = spectrum_capacity_for(channels);
    if (capacity == 0)
        return false;
    // The capacity never shrinks.
    if (store.spectrum_capacity >= capacity)
        return true;

    const auto rows = static_cast<std::size_t>(capacity);
    // Bytes for both 100-column arrays, the buffer and the logarithms.
    if (injected_allocation_failure(rows * (2 * max_loaded_spectra + 2) * sizeof(float)))
        return false;
    try {
        if (store.spectrum_capacity == 0) {
            // Released first, so the old arrays and the new are never held together.
            release_arrays(store);
            store.list_spectra = SpectrumColumns(rows);
            store.spectrum_buffer.assign(rows, buffer_start_value);
            store.log_spectrum.assign(rows, log_start_value);
            store.loaded_spectra = SpectrumColumns(rows);
        } else {
            // Everything is built aside first; a bad_alloc here leaves the store exactly as it
            // was, and the moves below cannot throw.
            SpectrumColumns list = grown(store.list_spectra, rows);
            SpectrumColumns spectra = grown(store.loaded_spectra, rows);
            std::vector<float> buffer(store.spectrum_buffer);
            std::vector<float> logarithms(store.log_spectrum);
            buffer.resize(rows);
            logarithms.resize(rows);
            store.list_spectra = std::move(list);
            store.loaded_spectra = std::move(spectra);
            store.spectrum_buffer = std::move(buffer);
            store.log_spectrum = std::move(logarithms);
        }
    } catch (const std::bad_alloc&) {
        // A first allocation that fails half-way leaves no capacity and no arrays.
        if (store.spectrum_capacity == 0)
            release_arrays(store);
        return false;
    }
    // Set only after every array has its new size.
    store.spectrum_capacity = capacity;
    return true;
}

} // namespace vantrel
