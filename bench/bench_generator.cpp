// The spectrum generator on two datasets of 10^7 events into 1024 channels, against a bare loop
// that makes exactly the same sequence of generator steps, logarithms, square roots and
// exponentials and nothing else; and the cost of writing a spectrum of 8192 channels.
//   (a) 0.16 ns (80 %) and 0.40 ns (20 %), one Gaussian of 0.25 ns, 0.025 ns per channel, T0 200
//   (b) the same with a log-normal sigma of 0.02 ns on the first lifetime and three Gaussians
// After the benchmarks a summary gives nanoseconds per event and the ratio generator / bare loop
// (best of five each, so that a busy machine disturbs the figures less).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/current_dataset.h"
#include "simulation/generate.h"
#include "simulation/generate_output.h"
#include "simulation/generator_state.h"
#include "simulation/random_numbers.h"
#include "simulation/run_files.h"

namespace {

using namespace vantrel;

constexpr double events_per_spectrum = 1.0e7;

CurrentDataset dataset(bool log_normal)
{
    CurrentDataset d;
    d.nchan = 1024;
    d.t0 = 200.0;
    d.chatim = 0.025;
    d.area = events_per_spectrum;
    d.backgr = 0.0;
    d.nlife = 2;
    d.tau = {0.16, 0.40};
    d.rint = {80.0, 20.0};
    d.ngauss = 1;
    d.fwhm = {0.25};
    d.omega = {100.0};
    if (log_normal) {
        d.sigma = {0.02, 0.0};
        d.ngauss = 3;
        d.fwhm = {0.25, 0.35, 0.6};
        d.omega = {80.0, 15.0, 5.0};
        d.shift = {0.0, 0.02, -0.05};
    }
    d.ix = 12345;
    d.nextnr = 1;
    d.nspec = 1;
    d.title = "Benchmark";
    d.title.resize(title_length, ' ');
    return d;
}

std::map<std::string, double>& best_ns_per_event()
{
    static std::map<std::string, double> best;
    return best;
}

void keep_best(const std::string& name, double ns_per_event)
{
    auto [it, inserted] = best_ns_per_event().emplace(name, ns_per_event);
    if (!inserted)
        it->second = std::min(it->second, ns_per_event);
}

class RunFolder {
public:
    RunFolder() : path_(std::filesystem::temp_directory_path() / "vantrel-bench-generator")
    {
        std::filesystem::create_directories(path_);
        const OpenMode replace{OpenStatus::replace, false, false};
        open_unit(unit::write_files, (path_ / "run.dat").string(), replace);
        open_unit(unit::report, (path_ / "run.out").string(), replace);
        open_unit(unit::control_quillmerane, (path_ / "run.qmc").string(), replace);
        open_unit(unit::control_sambrevolinde, (path_ / "run.sbc").string(), replace);
        assign_fixed(run_files().spectrum_file, (path_ / "run.dat").string());
    }
    ~RunFolder()
    {
        reset_file_units();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
};

void generator(benchmark::State& state, bool log_normal, const char* name)
{
    RunFolder folder;
    for (auto _ : state) {
        current_dataset() = dataset(log_normal);
        std::int32_t counter = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool done = generate(unit::report, unit::write_files, current_dataset().nextnr, counter, 1,
                                   current_dataset().title);
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        if (!done)
            state.SkipWithError("generate() refused the dataset");
        keep_best(name, spent.count() / events_per_spectrum);
    }
    state.counters["per_event"] = benchmark::Counter(
        events_per_spectrum, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same generator steps, logarithms, square roots and exponentials as the generator makes for
// the dataset, in the same order, and nothing else but a sum that keeps them alive.
void bare_loop(benchmark::State& state, bool log_normal, const char* name)
{
    const CurrentDataset d = dataset(log_normal);
    double median = 0.0;
    double shape = 0.0;
    double mean = d.tau[0];
    double deviation = d.sigma[0];
    if (log_normal)
        kandlu(mean, deviation, median, shape, kandlu_median_from_mean);
    const double log_median = log_normal ? std::log(median) : 0.0;
    const double first_share = d.rint[0] / 100.0;
    const auto events = static_cast<std::int64_t>(events_per_spectrum);

    for (auto _ : state) {
        std::int32_t ix = d.ix;
        NormalDeviateState kept;
        double sink = 0.0;
        const auto start = std::chrono::steady_clock::now();
        for (std::int64_t k = 0; k < events; ++k) {
            const double u1 = uniran(ix);
            if (log_normal && u1 < first_share)
                sink += std::exp(log_median + normar(ix, kept) * shape);
            sink += std::log(uniran(ix));
            sink += uniran(ix);
            sink += normar(ix, kept);
        }
        benchmark::DoNotOptimize(sink);
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        keep_best(name, spent.count() / events_per_spectrum);
    }
    state.counters["per_event"] = benchmark::Counter(
        events_per_spectrum, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void write_8192_channels(benchmark::State& state)
{
    std::vector<std::int64_t> counts(8192 + 2);
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = static_cast<std::int64_t>((i * 7919) % 250000);
    open_unit(unit::write_files, "/dev/null", OpenMode{OpenStatus::unknown, false, false});
    for (auto _ : state)
        benchmark::DoNotOptimize(write_spectrum_counts(unit::write_files, counts));
    close_unit(unit::write_files);
}

BENCHMARK_CAPTURE(generator, a_two_sharp_lifetimes, false, "a")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_loop, a_two_sharp_lifetimes, false, "a bare")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(generator, b_log_normal_three_gaussians, true, "b")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_loop, b_log_normal_three_gaussians, true, "b bare")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(write_8192_channels)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto& best = best_ns_per_event();
    std::printf("\n%-44s %12s %12s %8s\n", "dataset (10^7 events, 1024 channels)", "generator", "bare loop", "ratio");
    for (const char* set : {"a", "b"}) {
        const auto generated = best.find(set);
        const auto bare = best.find(std::string(set) + " bare");
        if (generated == best.end() || bare == best.end())
            continue;
        std::printf("%-44s %9.2f ns %9.2f ns %8.3f\n",
                    set[0] == 'a' ? "(a) two sharp lifetimes, one Gaussian" : "(b) log-normal sigma, three Gaussians",
                    generated->second, bare->second, generated->second / bare->second);
    }
    return 0;
}
