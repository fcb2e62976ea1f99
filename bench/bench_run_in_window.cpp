// F5 in the real program against the engine alone, on a set of 100 datasets of 100 spectra of
// 100 channels (area 1000, background 1 per channel): the program started offscreen with the
// desktop's progress window, the set loaded from its parameter file, and F5 timed from the key
// to the status bar's "Spectra generated in"; the engine alone generates the same set from the
// same seed into four files of its own, with no window at all. The two run in turn, each first
// in every other round, 5 times each; after the benchmarks a summary gives the best seconds of
// each and the difference, which is to stay within 2 s.

#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "best_values.h"
#include "program_in_window.h"

namespace {

using vantrel::bench::ProgramInWindow;

constexpr double target_seconds = 2.0;

void f5_in_window_and_engine_alone(benchmark::State& state)
{
    ProgramInWindow program(std::filesystem::temp_directory_path() / "vantrel-bench-run-in-window");
    if (const std::string fault = program.fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    bool window_first = true;
    std::string why;
    for (auto _ : state) {
        const auto engine = [&] {
            const double seconds = program.engine_alone(why);
            if (seconds >= 0.0)
                vantrel::bench::keep_best("engine", seconds);
            return seconds >= 0.0;
        };
        if (!window_first && !engine())
            break;
        const double in_window = program.f5(why);
        if (in_window < 0.0)
            break;
        vantrel::bench::keep_best("window", in_window);
        if (window_first && !engine())
            break;
        window_first = !window_first;
    }
    if (!why.empty())
        state.SkipWithError(why.c_str());
}

BENCHMARK(f5_in_window_and_engine_alone)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!vantrel::bench::run_benchmarks_offscreen(argc, argv))
        return 1;

    const auto& best = vantrel::bench::best_values();
    const auto engine = best.find("engine");
    const auto window = best.find("window");
    if (engine == best.end() || window == best.end())
        return 1;
    const double over = window->second - engine->second;
    std::printf("\n%-58s %10s\n", "100 datasets x 100 spectra of 100 channels", "best");
    std::printf("%-58s %8.3f s\n", "engine alone", engine->second);
    std::printf("%-58s %8.3f s\n", "F5 in the window (progress window, report, read back)", window->second);
    std::printf("%-58s %8.3f s  (target: at most %.1f s) %s\n", "difference", over, target_seconds,
                over <= target_seconds ? "met" : "MISSED");
    return 0;
}
