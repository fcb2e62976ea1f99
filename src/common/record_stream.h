#pragma once
// Where formatted records come from and go to: a file unit or a text value.

#include <string>
#include <string_view>

namespace vantrel {

// Status of a transfer, as the IOS word holds it: 0 success, -1 end of file, > 0 failure.
inline constexpr int ios_ok = 0;
inline constexpr int ios_end_of_file = -1;

// The failures of the record formatter (callers test only the sign).
inline constexpr int ios_bad_layout = 101;      // a layout that cannot be interpreted
inline constexpr int ios_bad_value = 102;       // a field that cannot be read into its variable
inline constexpr int ios_wrong_kind = 103;      // a value or variable that its item cannot take
inline constexpr int ios_record_overflow = 104; // output beyond the end of a text value used as record

class RecordSource {
public:
    virtual ~RecordSource() = default;
    // The next record without its line end; returns 0, -1 at end of file, or > 0 on failure.
    virtual int next_record(std::string& record) = 0;
};

class RecordSink {
public:
    virtual ~RecordSink() = default;
    // Appends one record (the line end is the sink's business); returns 0 or > 0 on failure.
    virtual int put_record(std::string_view record) = 0;
};

} // namespace vantrel
