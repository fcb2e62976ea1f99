// Files of under 1 KB that ask for the most work: a few bytes of repeat counts for spectra of up
// to the channel bound (or beyond it), as many spectra as fit in a kilobyte, and a kilobyte of
// random bytes or of unknown lines as a parameter file. The target for each load is
// well under a second (and, through the store, well under 100 MB written).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/load_spectrum_file.h"
#include "simulation/load_vantrel.h"
#include "simulation/loaded_spectra.h"
#include "simulation/parameter_view.h"

namespace {

std::string bench_file(std::string_view name)
{
    return (std::filesystem::temp_directory_path() /
            ("vantrel-bench-" + std::to_string(::getpid()) + "-" + std::string(name)))
        .string();
}

std::string written(std::string_view name, const std::string& bytes)
{
    const std::string path = bench_file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A first spectrum of `channels` counts from one repeat count, then as many further spectra as
// asked, each a title and one repeat count.
std::string repeated_spectra(int channels, int spectra)
{
    const std::string counts = std::to_string(channels) + "*1\n";
    std::string bytes = "t\n\n,\n" + counts;
    for (int k = 2; k <= spectra; ++k)
        bytes += "t\n" + counts;
    return bytes;
}

void load_spectra(benchmark::State& state, const std::string& bytes)
{
    if (bytes.size() >= 1024) {
        state.SkipWithError("the file is not under 1 KB");
        return;
    }
    const std::string path = written("spectra.dat", bytes);
    std::string layout;
    for (auto _ : state) {
        std::string file = vantrel::padded(path, 260);
        vantrel::load_spectrum_file(vantrel::unit::read_files, file, vantrel::loaded_spectra().loaded_nchan, layout,
                                    true);
    }
    state.counters["spectra"] = vantrel::loaded_spectra().loaded_nspec;
    std::filesystem::remove(path);
}

void beyond_the_bound(benchmark::State& state) { load_spectra(state, "t\n\n,\n8388608*1"); }
// Refused too: more channels than the file has characters.
void a_kilobyte_of_spectra_at_the_bound(benchmark::State& state)
{
    load_spectra(state, repeated_spectra(1 << 20, 84));
}
// The most a kilobyte still loads: 100 spectra of 700 channels.
void a_kilobyte_of_spectra_it_loads(benchmark::State& state) { load_spectra(state, repeated_spectra(700, 100)); }
BENCHMARK(beyond_the_bound)->Unit(benchmark::kMillisecond);
BENCHMARK(a_kilobyte_of_spectra_at_the_bound)->Unit(benchmark::kMillisecond);
BENCHMARK(a_kilobyte_of_spectra_it_loads)->Unit(benchmark::kMillisecond);

void load_parameters(benchmark::State& state, const std::string& bytes)
{
    const std::string path = written("set.sim", bytes);
    vantrel::NullParameterView view;
    for (auto _ : state)
        benchmark::DoNotOptimize(vantrel::load_vantrel(path, view));
    std::filesystem::remove(path);
}

void random_bytes_as_parameters(benchmark::State& state)
{
    std::string bytes;
    std::uint32_t seed = 1;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 24);
    }
    load_parameters(state, bytes);
}

void unknown_lines_as_parameters(benchmark::State& state)
{
    std::string bytes = "SIMULATION PARAMETERS: x\r\nNCHAN 1048576\r\n";
    while (bytes.size() < 1000)
        bytes += "X\r\n";
    load_parameters(state, bytes);
}
BENCHMARK(random_bytes_as_parameters)->Unit(benchmark::kMicrosecond);
BENCHMARK(unknown_lines_as_parameters)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
