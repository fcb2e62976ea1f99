// The spectrum path of the record formatter: 8192 channels written and read in (10I8).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/record_layout.h"

namespace {

constexpr int channels = 8192;

class CountingSink final : public vantrel::RecordSink {
public:
    int put_record(std::string_view record) override
    {
        // Two bytes are counted beyond each record, as for a line ending, so bytes tracks the size
        // of the output; passing it to DoNotOptimize keeps the count from being dropped.
        bytes += record.size() + 2;
        return vantrel::ios_ok;
    }
    std::size_t bytes = 0;
};

class ReplaySource final : public vantrel::RecordSource {
public:
    explicit ReplaySource(const std::vector<std::string>& records) : records_(records) {}
    int next_record(std::string& record) override
    {
        if (next_ >= records_.size())
            return vantrel::ios_end_of_file;
        record = records_[next_++];
        return vantrel::ios_ok;
    }
    void rewind() { next_ = 0; }

private:
    // Only a reference is held, so the records must outlive the source, as written.records does in
    // read_spectrum.
    const std::vector<std::string>& records_;
    std::size_t next_ = 0;
};

class KeepingSink final : public vantrel::RecordSink {
public:
    int put_record(std::string_view record) override
    {
        records.emplace_back(record);
        return vantrel::ios_ok;
    }
    std::vector<std::string> records;
};

std::vector<vantrel::OutValue> spectrum_values()
{
    std::vector<vantrel::OutValue> values;
    values.reserve(channels);
    for (int i = 0; i < channels; ++i)
        values.emplace_back(std::int32_t{(i * 7919) % 1'000'000});
    return values;
}

void write_spectrum(benchmark::State& state)
{
    const auto values = spectrum_values();
    for (auto _ : state) {
        CountingSink sink;
        benchmark::DoNotOptimize(vantrel::write_layout(sink, "(10I8)", values));
        benchmark::DoNotOptimize(sink.bytes);
    }
}
BENCHMARK(write_spectrum)->Unit(benchmark::kMicrosecond);

void read_spectrum(benchmark::State& state)
{
    KeepingSink written;
    // The records are written once, before the timed loop, so the loop times only the reading.
    vantrel::write_layout(written, "(10I8)", spectrum_values());
    std::vector<std::int32_t> counts(channels, 0);
    const std::vector<vantrel::InRef> targets(counts.begin(), counts.end());
    ReplaySource source(written.records);
    for (auto _ : state) {
        // Rewinding puts every iteration back at the first record; without it the second iteration
        // would meet end of file at once.
        source.rewind();
        benchmark::DoNotOptimize(vantrel::read_layout(source, "(10I8)", targets));
    }
}
BENCHMARK(read_spectrum)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
