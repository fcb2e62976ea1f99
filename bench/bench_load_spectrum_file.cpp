// Loading a spectrum file of 100 spectra of 8192 channels in the generator's layout (about
// 6.7 MB) into the store of loaded spectra; the target is well under a second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/load_spectrum_file.h"
#include "simulation/loaded_spectra.h"

namespace {

constexpr int spectra = 100;
constexpr int channels = 8192;

std::string bench_file()
{
    return (std::filesystem::temp_directory_path() / ("vantrel-bench-spectra-" + std::to_string(::getpid()) + ".dat"))
        .string();
}

bool write_generator_file(const std::string& path)
{
    using namespace vantrel;
    if (open_unit(unit::write_files, path, OpenMode{.status = OpenStatus::replace}) != 0)
        return false;
    std::vector<OutValue> counts;
    for (int i = 0; i < channels; ++i)
        counts.emplace_back(static_cast<std::int32_t>((i * 7919) % 100000));
    int status = 0;
    // The loop stops at the first nonzero status, so no further spectra are written after a failed
    // write.
    for (int k = 1; k <= spectra && status == 0; ++k) {
        status = write_record(unit::write_files, "00001 Benchmark 14:03:07.25 21-JUN-21");
        if (status == 0)
            status = write_unit(unit::write_files, "(10I8)", std::span<const OutValue>(counts));
        if (status == 0)
            status = write_record(unit::write_files, "");
    }
    // The unit is closed even when a write failed, and the file counts as written only if the
    // close and every write gave 0.
    return close_unit(unit::write_files) == 0 && status == 0;
}

void load_generator_file(benchmark::State& state)
{
    const std::string path = bench_file();
    if (!write_generator_file(path)) {
        state.SkipWithError("cannot write the spectrum file");
        return;
    }
    std::string layout;
    for (auto _ : state) {
        std::string file = vantrel::padded(path, 260);
        vantrel::load_spectrum_file(vantrel::unit::read_files, file, vantrel::loaded_spectra().loaded_nchan, layout,
                                    true);
        // Every round checks that all 100 spectra were loaded, so a short load marks the run as
        // failed.
        if (vantrel::loaded_spectra().loaded_nspec != spectra)
            state.SkipWithError("not every spectrum loaded");
    }
    std::filesystem::remove(path);
}
BENCHMARK(load_generator_file)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
