#pragma once
// The records of a parameter file as its reader takes them from the reading unit: the first 200
// characters of each line (no more of a line is read), a run of CRs before its LF taken as its
// line end. DOS-era editors end a text file with a Ctrl-Z, form feeds or NUL padding: such bytes,
// when nothing but more of them and line ends follows to the end of the file, are the end of the
// file and no record. Any other control byte (below the blank, other than the TAB and the CR; or
// DEL) in a record the reader takes shows bytes that are no text at all. Records the reader never
// takes are not judged.

#include <string>

#include "common/record_stream.h"

namespace vantrel::parameter_reading {

// The status of a record that holds bytes no text file holds.
inline constexpr int ios_not_text = 5101;

class ParameterRecords final : public RecordSource {
public:
    explicit ParameterRecords(int unit) : unit_(unit) {}

    // The next record without its line end, cut to the part of a line that is read; -1 at the
    // end of the file or where its padding begins, ios_not_text for bytes that are no text. Sets
    // the IOS word.
    int next_record(std::string& record) override;

    // A record taken held bytes that are no text.
    bool met_binary() const { return binary_; }
    // The record taken last, exactly as the reader got it.
    const std::string& last_record() const { return last_; }

private:
    int unit_;
    bool binary_ = false;
    std::string last_;
};

} // namespace vantrel::parameter_reading
