// The record formatter on a fuzzed layout and fuzzed text, read and written: the first line is
// the layout (or the free form, by an option bit), the rest the record text and the source of
// the values written.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_layout.h"
#include "fuzz_support.h"

namespace {

using namespace vantrel;

class MemoryRecords final : public RecordSource, public RecordSink {
public:
    explicit MemoryRecords(std::string_view text) : text_(text) {}
    int next_record(std::string& record) override
    {
        if (at_ > text_.size())
            return ios_end_of_file;
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        record.assign(text_.substr(at_, end - at_));
        at_ = end + 1;
        return ios_ok;
    }
    int put_record(std::string_view record) override
    {
        fuzz::require(record.size() <= (std::size_t{1} << 24), "no record is longer than the longest a layout may make");
        written_ += record.size();
        ++records_;
        return ios_ok;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t written_ = 0;
    std::size_t records_ = 0;
};

template <typename T>
T take(std::string_view& bytes)
{
    T value{};
    const std::size_t n = std::min(sizeof value, bytes.size());
    std::memcpy(&value, bytes.data(), n);
    bytes.remove_prefix(n);
    return value;
}

// Values of every kind, from the bytes: each byte picks a kind, the next bytes give its value.
std::vector<OutValue> values_from(std::string_view bytes)
{
    std::vector<OutValue> values;
    while (!bytes.empty() && values.size() < 64) {
        const auto kind = static_cast<unsigned char>(bytes.front()) % 5;
        bytes.remove_prefix(1);
        switch (kind) {
        case 0:
            values.emplace_back(take<std::int32_t>(bytes));
            break;
        case 1:
            values.emplace_back(take<float>(bytes));
            break;
        case 2:
            values.emplace_back(take<double>(bytes));
            break;
        case 3:
            values.emplace_back(take<std::uint8_t>(bytes) % 2 == 1);
            break;
        default: {
            const std::size_t n = std::min<std::size_t>(take<std::uint8_t>(bytes) % 16, bytes.size());
            values.emplace_back(bytes.substr(0, n));
            bytes.remove_prefix(n);
            break;
        }
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Split input = fuzz::take_options(data, size, 2);
    const std::size_t newline = input.rest.find('\n');
    const std::string_view text = newline == std::string_view::npos ? std::string_view() : input.rest.substr(newline + 1);
    const bool free = (input.options & 1u) != 0;
    const std::string_view layout = free ? free_form : input.rest.substr(0, newline);

    // Reading into variables of every kind, from one record and from several.
    std::int32_t i1 = 7, i2 = 7;
    float f = 7.0F;
    double d = 7.0;
    bool b = false;
    std::string s(static_cast<std::size_t>((input.options >> 1) % 17), ' ');
    const std::size_t text_size = s.size();
    const InRef all[] = {i1, f, s, d, b, i2, f, d, s, i1};
    const auto count = static_cast<std::size_t>((input.options >> 6) % 11);
    const std::span<const InRef> targets(all, count);
    const int read = read_text(text, layout, targets);
    fuzz::require(read >= ios_end_of_file, "a read gives 0, -1 or a failure");
    fuzz::require(s.size() == text_size, "a text variable keeps its length");
    MemoryRecords source(text);
    read_layout(source, layout, targets);
    fuzz::require(s.size() == text_size, "a text variable keeps its length");

    // Writing values of every kind, into a text value and as records.
    const std::vector<OutValue> values = values_from(text);
    std::string record(static_cast<std::size_t>(input.options >> 10), ' ');
    const std::size_t record_size = record.size();
    write_text(record, layout, values);
    fuzz::require(record.size() == record_size, "a text value used as a record keeps its length");
    MemoryRecords sink(text);
    write_layout(sink, layout, values);

    // The same with numbers too wide for their fields written whole.
    write_text(record, layout, values, Overflow::widen);
    fuzz::require(record.size() == record_size, "a text value used as a record keeps its length");
    MemoryRecords widened(text);
    write_layout(widened, layout, values, Overflow::widen);
    return 0;
}
