// The spectrum-file reader on any bytes, every question answered from the input (so the repair
// and the conversion paths run), loud or quiet; the file lives in a RAM-backed folder.

#include <cstdint>
#include <string>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vantrel;
    static fuzz::RamFolder folder;
    static MemoryBudget budget;
    const fuzz::Split input = fuzz::take_options(data, size, 2);
    fuzz::AnsweringMessages answers(input.options >> 1);
    const bool quiet = (input.options & 1u) != 0;
    std::string name = padded(folder.write("run.txt", input.rest), max_name_length);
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
    fuzz::require(values <= (std::int64_t{1} << 23) || values <= static_cast<std::int64_t>(input.rest.size()),
                  "the work is bounded by what the file holds");
    fuzz::require(name.size() >= max_name_length, "the file name stays a name field");
    return 0;
}
