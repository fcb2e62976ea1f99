// The spectrum generator on two datasets of 10^7 events into 1024 channels, against the fastest
// kernel we can write that makes the same generator steps and the same double-precision
// arithmetic and so gives the same counts; and the cost of writing a spectrum of 8192 channels.
//   (a) 0.16 ns (80 %) and 0.40 ns (20 %), one Gaussian of 0.25 ns, 0.025 ns per channel, T0 200
//   (b) the same with a log-normal sigma of 0.02 ns on the first lifetime and three Gaussians
// Before timing, each dataset is generated once and its spectrum read back from the spectrum file:
// the kernel must give the same counts and leave the same random state, or the benchmark fails.
// Generator and kernel run in turn, 15 times each; after the benchmarks a summary gives the
// best nanoseconds per event of each and the ratio generator / kernel, so that a busy shared
// machine disturbs the figures less.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "best_values.h"

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/current_dataset.h"
#include "simulation/generate.h"
#include "simulation/generate_events.h"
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

// One run of the generator on the dataset; nanoseconds per event.
double generator_run(bool log_normal)
{
    current_dataset() = dataset(log_normal);
    std::int32_t counter = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool done =
        generate(unit::report, unit::write_files, current_dataset().nextnr, counter, 1, current_dataset().title);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return done ? spent.count() / events_per_spectrum : -1.0;
}

// The kernel: the generator's per-event rules for one dataset with its numbers of components
// and its one log-normal component fixed at compile time, on its own copy of the generator's
// routines (but for the channel's maximum), so that nothing in it is there for generality. The arithmetic is the generator's to the last
// operation: the same steps, the same uniform deviates where a deviate is used, the same polar
// method, logarithms and exponentials, the same order of additions.
namespace kernel {

constexpr std::uint64_t modulus = 2147483647u;

// A word congruent to the state, up to 16807 above the modulus: one product and one addition
// per step on the serial chain, the reduction off it.
inline std::uint32_t step(std::uint32_t word)
{
    const std::uint64_t product = static_cast<std::uint64_t>(word) * 16807u;
    return static_cast<std::uint32_t>((product & modulus) + (product >> 31));
}

inline std::int32_t state_of(std::uint32_t word)
{
    return static_cast<std::int32_t>(word > modulus ? word - modulus : word);
}

inline double uniform(std::uint32_t& word)
{
    word = step(word);
    return static_cast<double>(state_of(word)) / 2147483647.0;
}

inline double normal(std::uint32_t& word, NormalDeviateState& kept)
{
    double g;
    if (kept.flag > 0) {
        double v1;
        double r;
        do {
            v1 = 2.0 * uniform(word) - 1.0;
            kept.v2 = 2.0 * uniform(word) - 1.0;
            r = v1 * v1 + kept.v2 * kept.v2;
        } while (r > 1.0);
        kept.f = std::sqrt(-2.0 * std::log(r) / r);
        g = v1 * kept.f;
    } else {
        g = kept.v2 * kept.f;
    }
    kept.flag = -kept.flag;
    return g;
}

struct Model {
    std::int32_t nchan;
    double t0;
    double chatim;
    double area;
    std::array<double, max_lifetimes> cumulative_lifetime{};
    std::array<double, max_gaussians> cumulative_gaussian{};
    std::array<double, max_lifetimes> tau{};
    double log_median = 0.0;  // of the first lifetime, when it is log-normal
    double shape = 0.0;
    std::array<double, max_gaussians> jitter_scale{};
    std::array<double, max_gaussians> shift_channels{};
};

Model model_of(const CurrentDataset& d)
{
    Model m{d.nchan, d.t0, d.chatim, d.area};
    double sum = 0.0;
    for (int i = 0; i < d.nlife; ++i) {
        sum += d.rint[i] / 100.0;
        m.cumulative_lifetime[i] = sum;
        m.tau[i] = d.tau[i];
    }
    if (d.sigma[0] != 0.0) {
        double mean = d.tau[0];
        double deviation = d.sigma[0];
        double median = 0.0;
        kandlu(mean, deviation, median, m.shape, kandlu_median_from_mean);
        m.log_median = std::log(median);
    }
    sum = 0.0;
    for (int i = 0; i < d.ngauss; ++i) {
        sum += d.omega[i] / 100.0;
        m.cumulative_gaussian[i] = sum;
        m.jitter_scale[i] = d.fwhm[i] / (d.chatim * 2.3548200450309493);
        m.shift_channels[i] = d.shift[i] / d.chatim;
    }
    return m;
}

// The index of the first cumulative value above u, the last one for a draw above them all.
template <int Count>
inline int first_above(double u, const double* cumulative)
{
    int chosen = Count - 1;
    for (int i = Count - 2; i >= 0; --i)
        chosen = u < cumulative[i] ? i : chosen;
    return chosen;
}

// One spectrum without background: the event count's step, the background count's step, the
// events. Returns the state it leaves.
template <int Lifetimes, int Gaussians, bool FirstLogNormal>
std::int32_t spectrum(const Model& m, std::int32_t seed, NormalDeviateState& kept, std::vector<ChannelCount>& counts)
{
    std::fill(counts.begin(), counts.end(), 0);
    std::uint32_t word = static_cast<std::uint32_t>(seed);
    const auto whole = static_cast<std::int64_t>(m.area);
    const std::int64_t events = m.area - static_cast<double>(whole) > uniform(word) ? whole + 1 : whole;
    word = step(word);  // the background count: none for a background of 0
    const double above = static_cast<double>(m.nchan) + 1.0;
    ChannelCount* const channel = counts.data();

    for (std::int64_t k = 0; k < events; ++k) {
        int j = 0;
        if constexpr (Lifetimes > 1)
            j = first_above<Lifetimes>(uniform(word), m.cumulative_lifetime.data());
        else
            word = step(word);
        double tau = m.tau[j];
        if (FirstLogNormal && j == 0)
            tau = std::exp(m.log_median + normal(word, kept) * m.shape);
        const double t = -(std::log(uniform(word)) * tau / m.chatim);
        int g = 0;
        if constexpr (Gaussians > 1)
            g = first_above<Gaussians>(uniform(word), m.cumulative_gaussian.data());
        else
            word = step(word);
        const double jitter = normal(word, kept);
        double x = t + m.t0;
        x += m.jitter_scale[g] * jitter;
        x += m.shift_channels[g];
        x += 1.0;
        x = positive_part(x);
        x = x < above ? x : above;
        ++channel[static_cast<std::int32_t>(x)];
    }
    return state_of(word);
}

std::int32_t spectrum_of(bool log_normal, const Model& m, std::int32_t seed, NormalDeviateState& kept,
                         std::vector<ChannelCount>& counts)
{
    return log_normal ? spectrum<2, 3, true>(m, seed, kept, counts) : spectrum<2, 1, false>(m, seed, kept, counts);
}

} // namespace kernel

// One run of the kernel on the dataset; nanoseconds per event.
double kernel_run(bool log_normal)
{
    const CurrentDataset d = dataset(log_normal);
    const kernel::Model m = kernel::model_of(d);
    std::vector<ChannelCount> counts(static_cast<std::size_t>(d.nchan) + 2);
    NormalDeviateState kept;
    const auto start = std::chrono::steady_clock::now();
    const std::int32_t state = kernel::spectrum_of(log_normal, m, d.ix, kept, counts);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(state);
    benchmark::DoNotOptimize(counts.data());
    return spent.count() / events_per_spectrum;
}

// The counts of channels 1 .. nchan of the last spectrum in a spectrum file.
std::vector<std::int64_t> last_spectrum_counts(const std::filesystem::path& file, std::int32_t nchan)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The spectrum is the last nchan numbers: ten to a record, then one empty record.
    std::vector<std::int64_t> all;
    const char* p = text.c_str();
    const std::size_t last_title = text.rfind("Benchmark");
    if (last_title != std::string::npos)
        p += text.find('\n', last_title) + 1;
    char* end = nullptr;
    for (long long value = std::strtoll(p, &end, 10); end != p; value = std::strtoll(p, &end, 10)) {
        all.push_back(value);
        p = end;
    }
    if (all.size() < static_cast<std::size_t>(nchan))
        return {};
    return std::vector<std::int64_t>(all.end() - nchan, all.end());
}

// Whether the kernel gives the generator's spectrum (read back from its spectrum file) and leaves
// the same random state, from the same kept normal deviate.
bool kernel_gives_the_generators_counts(bool log_normal, std::string& why)
{
    const NormalDeviateState kept_before = generator_state().normar;
    current_dataset() = dataset(log_normal);
    std::int32_t counter = 0;
    if (!generate(unit::report, unit::write_files, current_dataset().nextnr, counter, 1, current_dataset().title)) {
        why = "generate() refused the dataset";
        return false;
    }
    flush_unit(unit::write_files);
    const std::vector<std::int64_t> generated =
        last_spectrum_counts(std::filesystem::path(trimmed(run_files().spectrum_file)), current_dataset().nchan);

    const CurrentDataset d = dataset(log_normal);
    std::vector<ChannelCount> counts(static_cast<std::size_t>(d.nchan) + 2);
    NormalDeviateState kept = kept_before;
    const std::int32_t state = kernel::spectrum_of(log_normal, kernel::model_of(d), d.ix, kept, counts);
    if (state != current_dataset().ix) {
        why = "the kernel leaves random state " + std::to_string(state) + ", the generator " +
              std::to_string(current_dataset().ix);
        return false;
    }
    if (generated != std::vector<std::int64_t>(counts.begin() + 1, counts.end() - 1)) {
        why = "the kernel's counts differ from the generator's spectrum";
        return false;
    }
    return true;
}

// The generator and the kernel in turn, so that both see the same state of a shared machine.
void generator_and_kernel(benchmark::State& state, bool log_normal, const char* name)
{
    RunFolder folder;
    if (std::string why; !kernel_gives_the_generators_counts(log_normal, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    bool kernel_first = false;
    for (auto _ : state) {
        // Each goes first in every other round, so that neither always follows the other.
        if (kernel_first)
            vantrel::bench::keep_best(std::string(name) + " kernel", kernel_run(log_normal));
        const double generated = generator_run(log_normal);
        if (generated < 0.0) {
            state.SkipWithError("generate() refused the dataset");
            break;
        }
        vantrel::bench::keep_best(name, generated);
        if (!kernel_first)
            vantrel::bench::keep_best(std::string(name) + " kernel", kernel_run(log_normal));
        kernel_first = !kernel_first;
    }
}

void write_8192_channels(benchmark::State& state)
{
    std::vector<ChannelCount> counts(8192 + 2);
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = static_cast<std::int64_t>((i * 7919) % 250000);
    open_unit(unit::write_files, "/dev/null", OpenMode{OpenStatus::unknown, false, false});
    for (auto _ : state)
        benchmark::DoNotOptimize(write_spectrum_counts(unit::write_files, counts));
    close_unit(unit::write_files);
}

BENCHMARK_CAPTURE(generator_and_kernel, a_two_sharp_lifetimes, false, "a")->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(generator_and_kernel, b_log_normal_three_gaussians, true, "b")->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(write_8192_channels)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto& best = vantrel::bench::best_values();
    std::printf("\n%-44s %12s %12s %8s\n", "dataset (10^7 events, 1024 channels)", "generator", "kernel", "ratio");
    for (const char* set : {"a", "b"}) {
        const auto generated = best.find(set);
        const auto kernel = best.find(std::string(set) + " kernel");
        if (generated == best.end() || kernel == best.end())
            continue;
        std::printf("%-44s %9.2f ns %9.2f ns %8.3f\n",
                    set[0] == 'a' ? "(a) two sharp lifetimes, one Gaussian" : "(b) log-normal sigma, three Gaussians",
                    generated->second, kernel->second, generated->second / kernel->second);
    }
    return 0;
}
