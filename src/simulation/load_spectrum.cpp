#include "simulation/load_spectrum.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/split_path.h"
#include "simulation/load_spectrum_file.h"
#include "simulation/loaded_spectra.h"

namespace vantrel {
namespace {

// The smallest count a logarithm is taken of, so that an empty channel has one.
constexpr float smallest_logged_count = 0.5f;

bool entry_to_be_loaded(const LoadedSpectra& store, std::size_t entry)
{
    if (entry >= store.list_spectrum_files.size())
        return false;
    if (entry < store.list_entry_flag.size() && store.list_entry_flag[entry])
        return false;
    const std::string& file = store.list_spectrum_files[entry];
    return absolute_path(file) != trimmed(store.loaded_spectrum_file);
}

} // namespace

void load_spectrum(int k)
{
    if (k < 1 || k > max_loaded_spectra)
        return;
    LoadedSpectra& store = loaded_spectra();
    const auto entry = static_cast<std::size_t>(k - 1);
    if (entry_to_be_loaded(store, entry)) {
        std::string file = padded(store.list_spectrum_files[entry], loaded_file_name_length);
        std::string layout(20, ' ');
        load_spectrum_file(unit::read_files, file, store.loaded_nchan, layout, false);
    }
    if (store.loaded_nchan <= 0)
        return;

    // A list column that was never written holds no spectrum: it reads as an empty one.
    const std::span<const float> column = store.list_spectra.written(k);
    std::fill(std::copy(column.begin(), column.end(), store.spectrum_buffer.begin()), store.spectrum_buffer.end(),
              0.0f);
    const auto channels = std::min(static_cast<std::size_t>(store.loaded_nchan), store.spectrum_buffer.size());
    for (std::size_t i = 0; i < channels; ++i)
        store.log_spectrum[i] = std::log10(std::max(store.spectrum_buffer[i], smallest_logged_count));
}

} // namespace vantrel
