// Files that ask for the most work for their size: repeat counts for spectra of up to the channel
// bound (or beyond it), compact files of zero runs, the hostile shapes of 100 KB and 1 MB (a long
// first title makes room for the first spectrum, further spectra are a few bytes each), a
// kilobyte of random bytes or of unknown lines as a parameter file, and beside them a generator
// file of 100 spectra of 65536 channels. The target for every file up to 1 MB: loaded or refused
// in under a second and 200 MB. A line of 20 MB in each reader (spectrum, parameter and settings
// files) costs its reading and no more: under a second and 200 MB too. A settings file of 20 MB
// (empty lines, unknown keys, names of files that are not there) or one that grows while it is
// read costs the start no more than its first megabyte: under a second. Each shape reports the
// spectra it loaded and "MB", the most memory one load of it takes beyond what the process held
// before (measured in a child process).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/load_spectrum_file.h"
#include "simulation/load_vantrel.h"
#include "simulation/loaded_spectra.h"
#include "simulation/parameter_view.h"
#include "shell/settings_file.h"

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

long resident_kilobytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The peak memory of one run of the action in a child process, beyond what was resident when it
// started, in MB; -1 when it cannot be told.
double child_peak_megabytes(const std::function<void()>& action)
{
    const long before = resident_kilobytes();
    const pid_t child = ::fork();
    if (child == 0) {
        action();
        std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return -1.0;
    return static_cast<double>(std::max(0L, usage.ru_maxrss - before)) / 1024.0;
}

void load_once(const std::string& path)
{
    std::string layout;
    std::string file = vantrel::padded(path, 260);
    vantrel::load_spectrum_file(vantrel::unit::read_files, file, vantrel::loaded_spectra().loaded_nchan, layout, true);
}

// Loads the file in quiet mode, as the graph page does; the silent message host answers the
// conversion question No, so no converted file is written.
void load_spectra(benchmark::State& state, const std::string& bytes, std::size_t most_bytes = std::size_t{1} << 20)
{
    if (bytes.size() > most_bytes + 4096) {
        state.SkipWithError("the file is larger than its shape");
        return;
    }
    const std::string path = written("spectra.dat", bytes);
    for (auto _ : state)
        load_once(path);
    state.counters["spectra"] = vantrel::loaded_spectra().loaded_nspec;
    state.counters["KB"] = static_cast<double>(bytes.size()) / 1024.0;
    vantrel::reset_loaded_spectra();
    state.counters["MB"] = child_peak_megabytes([&] { load_once(path); });
    std::filesystem::remove(path);
}

// A first spectrum (title and counts), then further spectra of a title and one line each.
std::string spectra_of(const std::string& first, const std::string& counts, int spectra)
{
    std::string bytes = first;
    for (int k = 2; k <= spectra; ++k)
        bytes += "t\n" + counts + "\n";
    return bytes;
}

std::string repeated_spectra(int channels, int spectra)
{
    const std::string counts = std::to_string(channels) + "*1";
    return spectra_of("t\n\n,\n" + counts + "\n", counts, spectra);
}

// Comma-separated spectra of 300 counts and a zero tail written as one repeat count.
std::string zero_runs(int channels, int spectra)
{
    std::string bytes;
    for (int k = 1; k <= spectra; ++k) {
        bytes += "Spectrum " + std::to_string(k) + "\r\n";
        for (int i = 0; i < 300; ++i)
            bytes += std::to_string(5000 - i * 16) + (i % 10 == 9 ? "\r\n" : ",");
        bytes += std::to_string(channels - 300) + "*0\r\n\r\n";
    }
    return bytes;
}

// The shapes seen: the first title as long as the file is to be, counts with decimals, so that
// the file would be converted, and spectra 2 to 100 of one line each.
std::string hostile_decimals(int channels)
{
    const std::string first = "t" + std::string(static_cast<std::size_t>(channels), 'x') + "\n1.5\n1.5," +
                              std::to_string(channels - 2) + "*1.5\n";
    return spectra_of(first, "1.5," + std::to_string(channels - 1) + "*1.5", 100);
}

void beyond_the_bound(benchmark::State& state) { load_spectra(state, "t\n\n,\n8388608*1"); }
// 8 spectra of 2^20 channels are 2^23 values, the most a file may ask for beyond its characters;
// a ninth is refused.
void at_the_work_bound(benchmark::State& state) { load_spectra(state, repeated_spectra(1 << 20, 8)); }
void past_the_work_bound(benchmark::State& state) { load_spectra(state, repeated_spectra(1 << 20, 9)); }
// Refused at the 9th spectrum.
void a_kilobyte_of_spectra_at_the_channel_bound(benchmark::State& state)
{
    load_spectra(state, repeated_spectra(1 << 20, 84), 1024);
}
void a_kilobyte_of_spectra_it_loads(benchmark::State& state)
{
    load_spectra(state, repeated_spectra(10000, 100), 1024);
}
void zero_runs_100_spectra_of_65536(benchmark::State& state) { load_spectra(state, zero_runs(65536, 100)); }
void hostile_100_kb(benchmark::State& state) { load_spectra(state, hostile_decimals(100000), 100000); }
void hostile_1_mb(benchmark::State& state) { load_spectra(state, hostile_decimals(1 << 20)); }
BENCHMARK(beyond_the_bound)->Unit(benchmark::kMillisecond);
BENCHMARK(at_the_work_bound)->Unit(benchmark::kMillisecond);
BENCHMARK(past_the_work_bound)->Unit(benchmark::kMillisecond);
BENCHMARK(a_kilobyte_of_spectra_at_the_channel_bound)->Unit(benchmark::kMillisecond);
BENCHMARK(a_kilobyte_of_spectra_it_loads)->Unit(benchmark::kMillisecond);
BENCHMARK(zero_runs_100_spectra_of_65536)->Unit(benchmark::kMillisecond);
BENCHMARK(hostile_100_kb)->Unit(benchmark::kMillisecond);
BENCHMARK(hostile_1_mb)->Unit(benchmark::kMillisecond);

// Not a hostile file but the largest a run of ours writes at 65536 channels (about 53 MB): it
// must load whole.
void generator_file_100_spectra_of_65536(benchmark::State& state)
{
    constexpr int channels = 65536;
    std::string bytes;
    for (int k = 1; k <= 100; ++k) {
        bytes += "00001 Benchmark 14:03:07.25 21-JUN-21\r\n";
        for (int i = 0; i < channels; ++i) {
            const std::string count = std::to_string((i * 7919 + k) % 100000);
            bytes += std::string(8 - count.size(), ' ') + count;
            if (i % 10 == 9 || i == channels - 1)
                bytes += "\r\n";
        }
        bytes += "\r\n";
    }
    load_spectra(state, bytes, bytes.size());
    if (state.counters["spectra"] != 100)
        state.SkipWithError("the generator file did not load whole");
}
BENCHMARK(generator_file_100_spectra_of_65536)->Unit(benchmark::kMillisecond)->Iterations(3);

void load_parameters(benchmark::State& state, const std::string& bytes)
{
    const std::string path = written("set.sim", bytes);
    vantrel::NullParameterView view;
    for (auto _ : state)
        benchmark::DoNotOptimize(vantrel::load_vantrel(path, view));
    state.counters["MB"] = child_peak_megabytes([&] { vantrel::load_vantrel(path, view); });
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

// A megabyte of NUL padding after a parameter file: all of it is read to find the file's end.
void nul_padding_after_parameters(benchmark::State& state)
{
    std::string bytes = "SIMULATION PARAMETERS: x\r\nNCHAN 1024\r\nAREA 1\r\n\r\n";
    bytes += std::string(std::size_t{1} << 20, '\0');
    load_parameters(state, bytes);
}
BENCHMARK(random_bytes_as_parameters)->Unit(benchmark::kMicrosecond);
BENCHMARK(unknown_lines_as_parameters)->Unit(benchmark::kMicrosecond);
BENCHMARK(nul_padding_after_parameters)->Unit(benchmark::kMicrosecond);

// ---- a line of 20 MB in each reader

constexpr std::size_t long_line_bytes = std::size_t{20} << 20;

// A generator title line of 20 MB: the spectrum loads, its title cut to 80 characters.
void spectrum_title_line_of_20_mb(benchmark::State& state)
{
    const std::string bytes = "00001 " + std::string(long_line_bytes, 'x') + "\r\n       1       2       3\r\n\r\n";
    load_spectra(state, bytes, bytes.size());
    if (state.counters["spectra"] != 1)
        state.SkipWithError("the spectrum did not load");
}

// A spectrum whose counts stand on one line of 20 MB, each count the given text.
std::string counts_line_of_20_mb(std::string_view count)
{
    std::string bytes = "Spectrum\r\n";
    while (bytes.size() < long_line_bytes)
        bytes += count;
    return bytes + "1\r\n";
}

// More than the characters read of a line, so the file is refused: counts separated by commas,
// and the same in the generator's columns, eight to a count.
void spectrum_counts_line_of_20_mb(benchmark::State& state)
{
    const std::string bytes = counts_line_of_20_mb("1234,");
    load_spectra(state, bytes, bytes.size());
}
void spectrum_columns_line_of_20_mb(benchmark::State& state)
{
    const std::string bytes = counts_line_of_20_mb("    1234");
    load_spectra(state, bytes, bytes.size());
}

// The example's tagged file with a comment of 20 MB on its AREA line.
void parameter_line_of_20_mb(benchmark::State& state)
{
    std::string bytes = "SIMULATION PARAMETERS: Test\r\nNCHAN  1024\r\nAREA   1000000. ! " +
                        std::string(long_line_bytes, 'c') +
                        "\r\nBACKGR 10.\r\nT0     100.\r\nCHATIM 2.5000E-02\r\nKG     1\r\nFWHM   0.2\r\n"
                        "OMEGA  100.\r\nDP0    0.\r\nK0     2\r\nTA     0.125 0.4\r\nSIGMA  0. 0.\r\n"
                        "RINT   70. 30.\r\nIX     12345\r\nNSPEC  1\r\nNEXTNR 1\r\n\r\n";
    load_parameters(state, bytes);
}

void read_settings(benchmark::State& state, const std::string& path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(vantrel::shell::read_settings_file(path));
    state.counters["MB"] = child_peak_megabytes([&] { vantrel::shell::read_settings_file(path); });
}

// A settings file whose font line runs on for 20 MB.
void settings_line_of_20_mb(benchmark::State& state)
{
    const std::string path =
        written("Vantrel.ini", "[Vantrel]\r\nFont=Arial" + std::string(long_line_bytes, ' ') + "x\r\nFontsize=12\r\n");
    read_settings(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(spectrum_title_line_of_20_mb)->Unit(benchmark::kMillisecond);
BENCHMARK(spectrum_counts_line_of_20_mb)->Unit(benchmark::kMillisecond);
BENCHMARK(spectrum_columns_line_of_20_mb)->Unit(benchmark::kMillisecond);
BENCHMARK(parameter_line_of_20_mb)->Unit(benchmark::kMillisecond);
BENCHMARK(settings_line_of_20_mb)->Unit(benchmark::kMillisecond);

// ---- a large or growing settings file: the start reads no more than its first megabyte

std::string repeated_lines(std::string_view line, std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

void settings_empty_lines_of_20_mb(benchmark::State& state)
{
    const std::string path = written("Vantrel.ini", repeated_lines("\r\n", long_line_bytes));
    read_settings(state, path);
    std::filesystem::remove(path);
}

void settings_unknown_lines_of_20_mb(benchmark::State& state)
{
    const std::string path = written("Vantrel.ini", repeated_lines("Zzz=1\r\n", long_line_bytes));
    read_settings(state, path);
    std::filesystem::remove(path);
}

// Lines that name files, each looked for on the disk: the most work a line within the limit asks.
void settings_last_file_lines_of_20_mb(benchmark::State& state)
{
    const std::string path = written("Vantrel.ini", repeated_lines("Simulation=/nowhere/x.sim\r\n", long_line_bytes));
    read_settings(state, path);
    std::filesystem::remove(path);
}

// Another process appends unknown lines to the file as fast as it can (to 256 MB) while it is
// read, again and again.
void settings_file_that_grows(benchmark::State& state)
{
    constexpr std::size_t most_bytes = std::size_t{256} << 20;
    const std::string path = written("Vantrel.ini", "[Vantrel]\r\nFont=Arial\r\n");
    const std::string chunk = repeated_lines("Zzz=1\r\n", 64 * 1024);
    const pid_t writer = ::fork();
    if (writer == 0) {
        std::ofstream file(path, std::ios::binary | std::ios::app);
        for (std::size_t written_bytes = 0; written_bytes < most_bytes && file; written_bytes += chunk.size())
            file.write(chunk.data(), static_cast<std::streamsize>(chunk.size())).flush();
        std::_Exit(0);
    }
    read_settings(state, path);
    if (writer > 0) {
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
    }
    std::filesystem::remove(path);
}
BENCHMARK(settings_empty_lines_of_20_mb)->Unit(benchmark::kMillisecond);
BENCHMARK(settings_unknown_lines_of_20_mb)->Unit(benchmark::kMillisecond);
BENCHMARK(settings_last_file_lines_of_20_mb)->Unit(benchmark::kMillisecond);
BENCHMARK(settings_file_that_grows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
