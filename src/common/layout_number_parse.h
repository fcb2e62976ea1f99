#pragma once
// Fields of numbers and logicals read from a record. Blanks inside a field are ignored and an
// all-blank numeric field is zero. Each function leaves its result untouched and returns false
// when the field holds anything else or the value does not fit its kind.

#include <cstdint>
#include <string_view>

namespace vantrel::layout {

// An optional sign and digits.
bool parse_integer_field(std::string_view field, std::int32_t& value);
// An optional sign, digits with at most one point and an optional exponent (E, D, e or d with an
// optional sign, or a sign alone); without a point the last d digits are the fraction.
bool parse_real_field(std::string_view field, int d, double& value);
bool parse_real_field(std::string_view field, int d, float& value);
// Optional blanks, an optional point, then T or F in either case; the rest is ignored.
bool parse_logical_field(std::string_view field, bool& value);

} // namespace vantrel::layout
