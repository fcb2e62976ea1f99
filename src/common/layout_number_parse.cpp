/*
 * Parses numeric and logical fields of a record. Integers are accumulated digit by digit, against
 * a limit that depends on the sign. Reals go through split_real, which reduces the field to its
 * significant digits and a power of ten. parse_real rebuilds these as digits, "e" and that power
 * for std::from_chars, so the rounding is that of from_chars. Before that, a range check on the
 * order of magnitude handles very large and very small exponents.
 */
#include "common/layout_number_parse.h"

#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace vantrel::layout {
namespace {

// Only the space counts as a blank inside a field.
bool is_blank(char c) { return c == ' '; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A real field taken apart: its significant digits, the power of ten they are scaled by, its sign.
struct RealText {
    std::string digits;   // without leading zeros; empty for zero
    long long scale = 0;  // value = digits * 10^scale
    bool negative = false;
    bool any_digit = false;   // a field without digits is plain zero, whatever its sign
};

// Without a point, the last d digits are the fraction: "  12 34" with d = 2 gives digits "1234"
// and scale -2, that is 12.34; "1.5E3" gives "15" and scale 3 - 1 = 2, that is 1500.
bool split_real(std::string_view field, int d, RealText& out)
{
    std::size_t i = 0;
    const std::size_t n = field.size();
    auto skip = [&] {
        while (i < n && is_blank(field[i]))
            ++i;
    };
    skip();
    if (i < n && (field[i] == '+' || field[i] == '-')) {
        out.negative = field[i] == '-';
        ++i;
    }
    bool point = false;
    bool any_digit = false;
    long long fraction_digits = 0;
    for (;; ++i) {
        skip();
        if (i >= n)
            break;
        const char c = field[i];
        if (is_digit(c)) {
            any_digit = true;
            // Leading zeros are dropped but still counted as fraction digits, so "0.05" keeps "5"
            // with scale -2.
            if (!(out.digits.empty() && c == '0'))
                out.digits.push_back(c);
            if (point)
                ++fraction_digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (i < n) {
        const char c = field[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            ++i;
            skip();
        } else if ((c != '+' && c != '-') || !any_digit) {
            return false;   // a sign stands for the exponent letter only after digits
        }
        bool exponent_negative = false;
        if (i < n && (field[i] == '+' || field[i] == '-')) {
            exponent_negative = field[i] == '-';
            ++i;
        }
        bool any = false;
        for (;; ++i) {
            skip();
            if (i >= n)
                break;
            if (!is_digit(field[i]))
                return false;
            any = true;
            // Exponent digits stop accumulating once the value reaches one billion; such an
            // exponent falls outside the order range checked in parse_real.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (field[i] - '0');
        }
        if (!any)
            return false;
        if (exponent_negative)
            exponent = -exponent;
    }
    out.scale = exponent - (point ? fraction_digits : d);
    out.any_digit = any_digit;
    return true;
}

template <typename Real>
bool parse_real(std::string_view field, int d, Real& value)
{
    RealText text;
    if (!split_real(field, d, text))
        return false;
    // No significant digits means zero; the sign is kept only when a digit was written, so "-0" is
    // negative zero and a lone "-" is plain zero.
    if (text.digits.empty()) {
        value = text.negative && text.any_digit ? -Real(0) : Real(0);
        return true;
    }
    // The order of magnitude tells overflow from underflow when the conversion gives up.
    const long long order = static_cast<long long>(text.digits.size()) + text.scale;
    // Beyond 100000 no kind can hold the value; the bound also keeps the exponent text short.
    if (order > 100'000) {
        return false;
    }
    if (order < -100'000) {
        value = text.negative ? -Real(0) : Real(0);
        return true;
    }
    // Room for the "e" and any long long.
    std::array<char, 24> exponent{};
    exponent[0] = 'e';
    const auto end = std::to_chars(exponent.data() + 1, exponent.data() + exponent.size(), text.scale).ptr;
    text.digits.append(exponent.data(), end);
    Real result{};
    const auto [ptr, ec] = std::from_chars(text.digits.data(), text.digits.data() + text.digits.size(), result);
    if (ec == std::errc::result_out_of_range) {
        // The order tells which way from_chars ran out of range: a positive order is overflow and
        // fails.
        if (order > 0)
            return false;
        result = Real(0);   // too small for the kind: zero, as a value below the least subnormal
    } else if (ec != std::errc() || ptr != text.digits.data() + text.digits.size()) {
        return false;
    }
    value = text.negative ? -result : result;
    return true;
}

} // namespace

bool parse_integer_field(std::string_view field, std::int32_t& value)
{
    std::size_t i = 0;
    const std::size_t n = field.size();
    while (i < n && is_blank(field[i]))
        ++i;
    bool negative = false;
    bool sign = false;
    if (i < n && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        sign = true;
        ++i;
    }
    // The negative limit is one larger so that -2147483648 is accepted; the check after each digit
    // keeps magnitude small.
    const long long limit = negative ? 2'147'483'648LL : 2'147'483'647LL;
    long long magnitude = 0;
    bool any = false;
    for (; i < n; ++i) {
        const char c = field[i];
        if (is_blank(c))
            continue;
        if (!is_digit(c))
            return false;
        any = true;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return false;
    }
    // A sign with no digits fails, while an empty or all-blank field gives zero.
    if (sign && !any)
        return false;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool parse_real_field(std::string_view field, int d, double& value) { return parse_real(field, d, value); }
bool parse_real_field(std::string_view field, int d, float& value) { return parse_real(field, d, value); }

bool parse_logical_field(std::string_view field, bool& value)
{
    std::size_t i = 0;
    while (i < field.size() && is_blank(field[i]))
        ++i;
    // The point allows forms such as ".TRUE."; only the letter after it decides.
    if (i < field.size() && field[i] == '.')
        ++i;
    if (i >= field.size())
        return false;
    const char c = field[i];
    if (c == 'T' || c == 't') {
        value = true;
        return true;
    }
    if (c == 'F' || c == 'f') {
        value = false;
        return true;
    }
    return false;
}

} // namespace vantrel::layout
