#include "simulation/loaded_spectra.h"

#include <algorithm>
#include <new>

#include "common/fault_injection.h"

namespace vantrel {

LoadedSpectra::LoadedSpectra()
{
    loaded_titles.fill(std::string(loaded_title_length, ' '));
}

std::span<float> LoadedSpectra::column(int k)
{
    const auto rows = static_cast<std::size_t>(spectrum_capacity);
    return std::span<float>(loaded_spectra).subspan(static_cast<std::size_t>(k - 1) * rows, rows);
}

std::span<const float> LoadedSpectra::column(int k) const
{
    const auto rows = static_cast<std::size_t>(spectrum_capacity);
    return std::span<const float>(loaded_spectra).subspan(static_cast<std::size_t>(k - 1) * rows, rows);
}

std::span<const float> LoadedSpectra::counts(int k) const
{
    return column(k).first(static_cast<std::size_t>(std::min(loaded_nchan, spectrum_capacity)));
}

LoadedSpectra& loaded_spectra()
{
    static LoadedSpectra store;
    return store;
}

void reset_loaded_spectra()
{
    loaded_spectra() = LoadedSpectra();
}

std::int32_t spectrum_capacity_for(std::int32_t channels)
{
    if (channels > max_spectrum_capacity)
        return 0;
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
    if (store.spectrum_capacity >= capacity)
        return true;

    const auto old_rows = static_cast<std::size_t>(store.spectrum_capacity);
    const auto rows = static_cast<std::size_t>(capacity);
    if (injected_allocation_failure(rows * (max_loaded_spectra + 1) * sizeof(float)))
        return false;
    try {
        std::vector<float> spectra(rows * max_loaded_spectra, 0.0f);
        std::vector<float> buffer(rows, 0.0f);
        for (std::size_t k = 0; k < static_cast<std::size_t>(max_loaded_spectra) && old_rows > 0; ++k)
            std::copy_n(store.loaded_spectra.begin() + static_cast<std::ptrdiff_t>(k * old_rows), old_rows,
                        spectra.begin() + static_cast<std::ptrdiff_t>(k * rows));
        std::copy_n(store.spectrum_buffer.begin(), old_rows, buffer.begin());
        store.loaded_spectra = std::move(spectra);
        store.spectrum_buffer = std::move(buffer);
    } catch (const std::bad_alloc&) {
        return false;
    }
    store.spectrum_capacity = capacity;
    return true;
}

} // namespace vantrel
