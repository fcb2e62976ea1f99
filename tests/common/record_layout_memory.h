#pragma once
// In-memory records for the record-formatter tests: a source that hands out given records and a
// sink that keeps what is written, each able to fail on request.

#include <string>
#include <string_view>
#include <vector>

#include "common/record_layout.h"

namespace vantrel::testing {

class MemoryRecords final : public RecordSource, public RecordSink {
public:
    MemoryRecords() = default;
    explicit MemoryRecords(std::vector<std::string> input) : records(std::move(input)) {}

    int next_record(std::string& record) override
    {
        if (next >= records.size())
            return ios_end_of_file;
        record = records[next++];
        return ios_ok;
    }
    int put_record(std::string_view record) override
    {
        if (fail_puts)
            return 5;
        records.emplace_back(record);
        return ios_ok;
    }

    std::vector<std::string> records;
    std::size_t next = 0;
    bool fail_puts = false;
};

inline std::vector<std::string> records_of(std::string_view layout, const std::vector<OutValue>& values, int& status)
{
    MemoryRecords sink;
    status = write_layout(sink, layout, values);
    return sink.records;
}

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

} // namespace vantrel::testing
