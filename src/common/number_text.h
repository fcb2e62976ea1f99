#pragma once
// Tidying of number texts written through a layout, and the letter of a logical.

#include <string>

namespace vantrel {

// Removes the zeros standing directly before an upper-case E: 1.2500E+02 becomes 1.25E+02 and
// 1.000E+02 becomes 1.E+02. The text keeps its length (blanks enter at the end).
void nice_value(std::string& text);

// Removes trailing fraction zeros of the first blank-terminated number, keeping the first digit
// after the point: "2.500 " becomes "2.5", "2.000 " becomes "2.0"; without a point down to the
// first character ("100 " becomes "1"). A number that fills the text is left unchanged.
void fix_dot_zero(std::string& text);

// 'G' for true, 'F' for false.
char chaboo(bool value);

} // namespace vantrel
