#pragma once
// What the spectrum-file reader asks of a single line, apart from its layout.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/record_bytes.h"

namespace vantrel::spectrum_lines {

inline constexpr std::size_t title_length = 80;      // of a title line only these are used
inline constexpr std::size_t examined_length = 260;  // of every other line

// How the reader reads a line: its first 260 characters, the rest passed over; every CR at its
// end belongs to its line end; the padding of a DOS editor that runs to the end of the file is
// the file's end.
inline constexpr RecordKeeping line_keeping{
    .kept = examined_length, .carriage_return_runs = true, .padding_ends_file = true};

// The first 80 characters of a title line, blank-padded to 80.
std::string title_text(std::string_view line);

// A count too large for its column is written as asterisks that fill its field. In a line of
// fixed-column numbers (digits, points, minus signs, blanks and asterisks only: no comma or TAB,
// where an asterisk is a repeat count) every asterisk becomes a 9, so that such a field reads as
// the largest count it can show. Returns whether the line held any.
bool widen_overflowed_fields(std::string& line);

// How many values a free-form read takes from the record: values are separated by commas,
// blanks or TABs; two commas in a row leave a value out (it still counts), r*value counts r
// times, and a slash ends the values of the record. Counts beyond 2^30 (the most channels the
// store of loaded spectra provides for) are given as 2^30.
int free_form_value_count(std::string_view record);

// Whether the line holds a repeat count of free-form input, r*value ("1960*0", "3*1.5"): digits,
// one asterisk and a number. The asterisks of a count too large for its column come in runs
// that fill the column, so they never read so.
bool has_repeat_count(std::string_view line);

// How many values a fixed-column read takes from a line whose first field is first_width
// columns wide and every further field common_width: one per field that the line reaches into.
int column_value_count(std::string_view line, int first_width, int common_width);

// How a fixed-column read of `fields` fields, the first first_width columns wide and every
// further one common_width, takes the numbers of a line made of number characters and blanks.
// A field reads its characters with the blanks left out, so it gives a number as written only
// when it holds that number whole and nothing else. A number cut at a field's end is a count
// that fills the next field and touches the one before it; the field after the last one read
// counts for that, so that a number running past the fields read is cut too.
enum class ColumnFit {
    whole,        // every field holds one whole number, and none before the last number is blank
    with_blanks,  // as whole, but a field before the last number is blank (it reads as 0)
    broken,       // a field holds parts of two numbers, or a number runs into a field it does not fill
};
ColumnFit column_fit(std::string_view line, int fields, int first_width, int common_width);

// Made only of the digits, the blank and the point: a trailer line, such as a sum.
bool is_trailer_text(std::string_view line);

} // namespace vantrel::spectrum_lines
