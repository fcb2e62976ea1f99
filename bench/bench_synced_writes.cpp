// What putting the files on the disk costs: F5 in the real program (offscreen, with the desktop's
// progress window) on 100 datasets of 100 spectra of 100 channels, timed from the key to the status
// bar's "Spectra generated in", each run writing its four files anew or, answering Replace, over
// the four files of the run before; and the save of that set's parameter file over the one before.
// Each file is synced before it takes its place and its folder after, so the times hold the
// disk's own. Each is timed twice: in a folder below the current one, which is to be on the disk
// to measure (a real disk, not tmpfs; `make bench` runs in the source tree), and in a folder on
// tmpfs (/dev/shm), where a sync costs nothing; the difference is what the syncs cost. Without a
// tmpfs at /dev/shm its rows are skipped. A summary after the benchmarks gives the best of each.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <linux/magic.h>
#include <sys/vfs.h>

#include <benchmark/benchmark.h>

#include "best_values.h"
#include "program_in_window.h"
#include "simulation/save_parameter_file.h"

namespace {

namespace fs = std::filesystem;
using vantrel::bench::ProgramInWindow;

enum class Disk { current, tmpfs };

constexpr const char* tmpfs_folder = "/dev/shm";

bool is_tmpfs(const fs::path& folder)
{
    struct statfs info {};
    return ::statfs(folder.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

// The folder the program runs in on the disk; nothing where there is no tmpfs to run on.
std::optional<fs::path> bench_folder(Disk disk)
{
    constexpr const char* name = "vantrel-bench-synced-writes";
    if (disk == Disk::current)
        return fs::current_path() / name;
    if (!is_tmpfs(tmpfs_folder))
        return std::nullopt;
    return fs::path(tmpfs_folder) / name;
}

const char* disk_name(Disk disk) { return disk == Disk::current ? "disk" : "tmpfs"; }

// The program up with the set loaded in its folder on the disk, or nothing with the benchmark
// skipped for the reason.
std::unique_ptr<ProgramInWindow> program_or_skip(benchmark::State& state, Disk disk)
{
    const std::optional<fs::path> folder = bench_folder(disk);
    if (!folder) {
        state.SkipWithError("no tmpfs at /dev/shm: this row is skipped");
        return nullptr;
    }
    auto program = std::make_unique<ProgramInWindow>(*folder);
    if (const std::string fault = program->fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return nullptr;
    }
    return program;
}

void f5(benchmark::State& state, Disk disk, ProgramInWindow::LastRun last_run)
{
    const std::unique_ptr<ProgramInWindow> program = program_or_skip(state, disk);
    if (!program)
        return;
    std::string why;
    // Replace needs the files of a run before.
    if (last_run == ProgramInWindow::LastRun::replaced && program->f5(why) < 0.0) {
        state.SkipWithError(why.c_str());
        return;
    }
    const std::string name = std::string(last_run == ProgramInWindow::LastRun::removed ? "f5" : "replace") + "/" +
                             disk_name(disk);
    for (auto _ : state) {
        const double seconds = program->f5(why, last_run);
        if (seconds < 0.0) {
            state.SkipWithError(why.c_str());
            return;
        }
        vantrel::bench::keep_best(name, seconds);
    }
}

void save(benchmark::State& state, Disk disk)
{
    const std::unique_ptr<ProgramInWindow> program = program_or_skip(state, disk);
    if (!program)
        return;
    const std::string target = (program->folder() / "saved.sim").string();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!vantrel::save_parameter_file(target)) {
            state.SkipWithError("the save failed");
            return;
        }
        vantrel::bench::keep_best(std::string("save/") + disk_name(disk), vantrel::bench::seconds_since(start));
    }
}

constexpr auto new_files = ProgramInWindow::LastRun::removed;
constexpr auto replaced = ProgramInWindow::LastRun::replaced;

BENCHMARK_CAPTURE(f5, new_files_on_the_disk, Disk::current, new_files)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(f5, new_files_on_tmpfs, Disk::tmpfs, new_files)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(f5, replace_on_the_disk, Disk::current, replaced)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(f5, replace_on_tmpfs, Disk::tmpfs, replaced)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(save, on_the_disk, Disk::current)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(save, on_tmpfs, Disk::tmpfs)->Iterations(50)->Unit(benchmark::kMillisecond);

// The best time of a row; not a number where it did not run.
double best_of(const std::string& name)
{
    const auto& best = vantrel::bench::best_values();
    const auto found = best.find(name);
    return found == best.end() ? std::nan("") : found->second;
}

std::string in_milliseconds(double seconds)
{
    if (std::isnan(seconds))
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", 1000.0 * seconds);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (!vantrel::bench::run_benchmarks_offscreen(argc, argv))
        return 1;

    const fs::path disk = bench_folder(Disk::current)->parent_path();
    std::printf("\nbest of each; the disk: %s%s; tmpfs: %s\n", disk.c_str(),
                is_tmpfs(disk) ? " (itself tmpfs: the syncs cost nothing there either)" : "",
                bench_folder(Disk::tmpfs) ? tmpfs_folder : "none at /dev/shm, its rows skipped");
    std::printf("%-50s %11s %11s %11s\n", "", "disk", "tmpfs", "the syncs");
    for (const auto& [name, label] : {std::pair{"f5", "F5, 100 datasets x 100 spectra, four new files"},
                                      std::pair{"replace", "F5 over the four files, Replace"},
                                      std::pair{"save", "save of the 100 datasets over the file before"}}) {
        const double on_disk = best_of(std::string(name) + "/disk");
        const double on_tmpfs = best_of(std::string(name) + "/tmpfs");
        std::printf("%-50s %11s %11s %11s\n", label, in_milliseconds(on_disk).c_str(), in_milliseconds(on_tmpfs).c_str(),
                    in_milliseconds(on_disk - on_tmpfs).c_str());
    }
    return 0;
}
