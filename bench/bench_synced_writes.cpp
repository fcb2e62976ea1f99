// What putting the files on the disk costs: F5 in the real program (offscreen, with the desktop's
// progress window) on 100 datasets of 100 spectra of 100 channels, timed from the key to the status
// bar's "Spectra generated in", each run writing its four files anew; and the save of that set's
// parameter file over the one before. Each file is synced before it takes its place and its folder
// after, so the times hold the disk's own: the program runs in a folder below the current one,
// which is to be on the disk to measure (a real disk, not tmpfs; `make bench` runs in the source
// tree). A summary after the benchmarks gives the best of each.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "best_values.h"
#include "program_in_window.h"
#include "simulation/save_parameter_file.h"

namespace {

using vantrel::bench::ProgramInWindow;

std::filesystem::path bench_folder()
{
    return std::filesystem::current_path() / "vantrel-bench-synced-writes";
}

void f5_on_the_disk(benchmark::State& state)
{
    ProgramInWindow program(bench_folder());
    if (const std::string fault = program.fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    std::string why;
    for (auto _ : state) {
        const double seconds = program.f5(why);
        if (seconds < 0.0) {
            state.SkipWithError(why.c_str());
            return;
        }
        vantrel::bench::keep_best("f5", seconds);
    }
}

void save_on_the_disk(benchmark::State& state)
{
    ProgramInWindow program(bench_folder());
    if (const std::string fault = program.fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    const std::string target = (program.folder() / "saved.sim").string();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!vantrel::save_parameter_file(target)) {
            state.SkipWithError("the save failed");
            return;
        }
        vantrel::bench::keep_best("save", vantrel::bench::seconds_since(start));
    }
}

BENCHMARK(f5_on_the_disk)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(save_on_the_disk)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!vantrel::bench::run_benchmarks_offscreen(argc, argv))
        return 1;

    const auto& best = vantrel::bench::best_values();
    std::printf("\n%-58s %10s\n", ("on the disk of " + bench_folder().parent_path().string()).c_str(), "best");
    for (const auto& [name, label] : {std::pair{"f5", "F5, 100 datasets x 100 spectra, four new files"},
                                      std::pair{"save", "save of the 100 datasets over the file before"}}) {
        if (const auto found = best.find(name); found != best.end())
            std::printf("%-58s %8.1f ms\n", label, 1000.0 * found->second);
    }
    return 0;
}
