#pragma once
// The converted spectrum file: the stored spectra again, with whole counts, beside the spectrum
// file they were read from.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// The full path of the spectrum file less its extension (the part of the last path element from
// its last point), followed by "_converted.dat"; empty when that name does not fit a name field.
std::string converted_file_name(std::string_view spectrum_file);

// A count truncated toward zero to a 32-bit integer; counts beyond the range give its ends, and
// a value that is not a number gives 0.
std::int32_t whole_count(float count);

// Writes every stored spectrum of loaded_spectra(): its 100-character title, its first
// loaded_nchan counts as whole counts in the integer layout, and an empty record. The records go
// on the unit into a temporary file beside the named one, which replaces it once it is
// complete. Returns 0, or the first failing status of the open, a write, the close or the
// rename; after a failure the named file is as it was and no temporary file is left.
int write_converted_file(int unit, std::string_view name, std::string_view integer_layout);

} // namespace vantrel
