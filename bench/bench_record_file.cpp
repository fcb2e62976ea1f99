// Reading and writing a spectrum file's worth of records line by line: 100 spectra of 8192
// channels in records of ten counts (about 8 MB).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "common/record_file.h"

namespace {

// 8192 channels at ten to a record need 820 records per spectrum (819 full and one of two), for
// 100 spectra.
constexpr int records = 100 * 820;

std::string bench_file()
{
    return (std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(::getpid()) + ".dat")).string();
}

// Ten fields of ten characters: a record of 100 characters.
std::string sample_record()
{
    std::string record;
    for (int i = 0; i < 10; ++i)
        record += "   1234567";
    return record;
}

void write_spectrum_file(benchmark::State& state)
{
    const std::string path = bench_file();
    const std::string record = sample_record();
    for (auto _ : state) {
        vantrel::RecordFile file;
        if (file.open(path, {vantrel::OpenStatus::replace, false, false}) != 0)
            state.SkipWithError("open failed");
        for (int i = 0; i < records; ++i)
            file.write_record(record);
        if (file.close() != 0)
            state.SkipWithError("close failed");
    }
    // Each record is counted with two bytes of line end: 102 bytes times 82000 records is about
    // 8.4 MB per round.
    state.SetBytesProcessed(state.iterations() * records * static_cast<std::int64_t>(record.size() + 2));
    std::remove(path.c_str());
}
BENCHMARK(write_spectrum_file)->Unit(benchmark::kMillisecond);

void read_spectrum_file(benchmark::State& state)
{
    const std::string path = bench_file();
    const std::string sample = sample_record();
    {
        vantrel::RecordFile file;
        file.open(path, {vantrel::OpenStatus::replace, false, false});
        for (int i = 0; i < records; ++i)
            file.write_record(sample);
        file.close();
    }
    // One string is reused for every record of every round.
    std::string record;
    for (auto _ : state) {
        vantrel::RecordFile file;
        if (file.open(path, {vantrel::OpenStatus::old, true, false}) != 0)
            state.SkipWithError("open failed");
        int count = 0;
        // Records are read until read_record gives a nonzero status, which ends the file.
        while (file.read_record(record) == 0)
            ++count;
        // The count is kept from the optimiser, so the reads are not dropped.
        benchmark::DoNotOptimize(count);
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * records * static_cast<std::int64_t>(sample.size() + 2));
    std::remove(path.c_str());
}
BENCHMARK(read_spectrum_file)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
