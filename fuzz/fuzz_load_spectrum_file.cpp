// The spectrum-file reader on any bytes, every question answered from the input (so the repair
// and the conversion paths run), loud or quiet; the file lives in a RAM-backed folder. A Ctrl-Z
// at the end, or a CR more before every LF, must change nothing it loads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fault_injection.h"
#include "common/file_units.h"
#include "common/fixed_text.h"
#include "fuzz_support.h"
#include "simulation/channel_bound.h"
#include "simulation/load_spectrum_file.h"
#include "simulation/loaded_spectra.h"

namespace {

// The store grows to at most 16384 channels here, so that every input runs fast: a few bytes
// may ask for 2^30 channels of 100 spectra, which the store then refuses with its message.
class MemoryBudget final : public vantrel::FaultHook {
public:
    MemoryBudget() { vantrel::set_fault_hook(this); }
    int io_fault(vantrel::IoStep, std::string_view) override { return 0; }
    bool refuses_allocation(std::size_t bytes) override { return bytes > (std::size_t{8} << 20); }
};

// What a load leaves: the store's spectra, the file name and how many boxes were shown.
struct Loaded {
    std::int32_t nchan = 0;
    std::int32_t nspec = 0;
    std::vector<float> counts;
    std::vector<std::string> titles;
    std::string name;
    int shown = 0;
    bool operator==(const Loaded&) const = default;
};

Loaded load(vantrel::fuzz::RamFolder& folder, std::string_view bytes, std::uint32_t options)
{
    using namespace vantrel;
    fuzz::AnsweringMessages answers(options >> 1);
    const bool quiet = (options & 1u) != 0;
    std::string name = padded(folder.write("run.txt", bytes), max_name_length);
    std::string layout(20, ' ');
    // Each input on its own: a large store left by one input would slow every later one.
    reset_loaded_spectra();
    LoadedSpectra& store = loaded_spectra();
    load_spectrum_file(unit::read_files, name, store.loaded_nchan, layout, quiet);

    fuzz::require_no_unit_open();
    fuzz::require(store.loaded_nspec >= 0 && store.loaded_nspec <= max_loaded_spectra, "at most 100 spectra");
    fuzz::require(store.loaded_nchan >= 0 && store.loaded_nchan <= store.spectrum_capacity, "the store holds its channels");
    fuzz::require(store.loaded_nchan > 0 || store.loaded_nspec == 0, "no spectra without channels");
    fuzz::require(store.loaded_nchan <= max_channels, "no more channels than the bound");
    // Beyond 2^23 values a file must hold a character per value loaded.
    const auto values = static_cast<std::int64_t>(store.loaded_nchan) * store.loaded_nspec;
    fuzz::require(values <= (std::int64_t{1} << 23) || values <= static_cast<std::int64_t>(bytes.size()),
                  "the work is bounded by what the file holds");
    fuzz::require(name.size() >= max_name_length, "the file name stays a name field");

    Loaded loaded{store.loaded_nchan, store.loaded_nspec, {}, {}, std::string(trimmed(name)), answers.shown()};
    for (int k = 1; k <= store.loaded_nspec; ++k) {
        const auto counts = store.counts(k);
        loaded.counts.insert(loaded.counts.end(), counts.begin(), counts.begin() + store.loaded_nchan);
        loaded.titles.push_back(store.title(k));
    }
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vantrel;
    static fuzz::RamFolder folder;
    static MemoryBudget budget;
    const fuzz::Split input = fuzz::take_options(data, size, 2);
    const Loaded loaded = load(folder, input.rest, input.options);

    // A DOS editor's Ctrl-Z at the end, and CR CR LF line ends, change nothing the reader reads.
    fuzz::require(load(folder, std::string(input.rest) + '\x1A', input.options) == loaded,
                  "a Ctrl-Z at the end changes nothing");
    fuzz::require(load(folder, fuzz::with_a_cr_before_every_lf(input.rest), input.options) == loaded,
                  "a CR more before every LF changes nothing");
    return 0;
}
