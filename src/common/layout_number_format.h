#pragma once
// Numbers written into fields of fixed width. Each function writes exactly w characters at out;
// a value that does not fit fills the field with asterisks. Reals are rounded to nearest from
// their exact binary value (ties to even), without the C library or any locale.

#include <cstdint>

namespace vantrel::layout {

inline constexpr int no_exponent_digits = -1;

// Iw.m (m = -1 for none); the digits of I0 are counted by integer_width.
void format_integer(char* out, int w, int m, std::int32_t value);
int integer_width(int m, std::int32_t value);
// Zw.m: upper-case hexadecimal of the 32-bit pattern.
void format_hex(char* out, int w, int m, std::int32_t value);
// Fw.d
void format_fixed(char* out, int w, int d, double value);
// ESw.d and ESw.dEe (e = no_exponent_digits for the two- or three-digit form)
void format_scientific(char* out, int w, int d, int e, double value);
// Gw.d and Gw.dEe
void format_general(char* out, int w, int d, int e, double value);

} // namespace vantrel::layout
