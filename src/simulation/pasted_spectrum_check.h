#pragma once
// Checking a text file that holds one spectrum pasted from the clipboard: a title line, then one
// count per line. What can be repaired is repaired (decimal commas, blank lines, too few or too
// many channels, counts given as small fractions) and the file is then rewritten as whole counts.
// A ready routine for a paste command.

#include <cstdint>
#include <string_view>

namespace vantrel {

// `channels`: the channel count the spectrum must have; 0 or less means any. Returns true when
// the file is accepted, unchanged or rewritten; false after a failure message, when the data are
// missing or unusable, or when the multi-column question is answered No. Warnings and questions
// go through warn() and ask_yn(). The file is closed on every path; a rewrite goes through a
// temporary file beside it that is then renamed over it.
bool check_pasted_spectra(std::string_view file_name, std::int32_t channels);

} // namespace vantrel
