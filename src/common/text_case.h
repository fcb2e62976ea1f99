#pragma once
// Case conversion of fixed-length text. Only the 26 unaccented letters change; bytes of 128 and
// above are never touched, whatever the locale.

#include <string>

namespace vantrel {

// Letters a-z up to the last non-blank character become A-Z.
void caps(std::string& text);
// Letters A-Z over the whole length become a-z.
void lowcase(std::string& text);

} // namespace vantrel
