#pragma once
// Names going into a 260-character name field: a longer name is refused with a warning, never
// cut, since a cut name would name another file.

#include <string>
#include <string_view>

namespace vantrel {

// True when the name, without its trailing blanks, fits a name field; otherwise warns
// "File name longer than 260 characters:" with the name on a second line, and returns false.
bool name_fits_or_warn(std::string_view name);

// Puts the name, blank-padded, into a name field (such as a RunFiles name) when it fits;
// otherwise warns as above, leaves the field as it was and returns false.
bool assign_name_field(std::string& field, std::string_view name);

} // namespace vantrel
