#include "common/layout_number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace vantrel::layout {
namespace {

void fill(char* out, int w, char c) { std::memset(out, c, static_cast<std::size_t>(w)); }

// Writes text right-aligned in w columns behind blanks, or asterisks when it is too long.
void place(char* out, int w, const char* text, int length)
{
    if (length > w) {
        fill(out, w, '*');
        return;
    }
    fill(out, w - length, ' ');
    std::memcpy(out + (w - length), text, static_cast<std::size_t>(length));
}

// Infinity and NaN are written as words where they fit.
void format_non_finite(char* out, int w, double value)
{
    if (std::isnan(value)) {
        place(out, w, "NaN", 3);
        return;
    }
    const bool negative = std::signbit(value);
    if (w >= 8 + (negative ? 1 : 0))
        place(out, w, negative ? "-Infinity" : "Infinity", negative ? 9 : 8);
    else
        place(out, w, negative ? "-Inf" : "Inf", negative ? 4 : 3);
}

// Room for the digits of any double in fixed or scientific notation with d digits shown.
class DigitBuffer {
public:
    explicit DigitBuffer(int d)
    {
        const std::size_t need = 330 + static_cast<std::size_t>(d);
        if (need > small_.size()) {
            large_.resize(need);
            data_ = large_.data();
            size_ = large_.size();
        }
    }
    char* begin() { return data_; }
    char* end() { return data_ + size_; }

private:
    std::array<char, 400> small_{};
    std::string large_;
    char* data_ = small_.data();
    std::size_t size_ = small_.size();
};

struct Scientific {
    const char* mantissa;   // digits with their point, as "1.2345" (or "1" when d is 0)
    int mantissa_length;
    int exponent;
};

Scientific scientific_digits(DigitBuffer& buffer, double magnitude, int d)
{
    const auto result = std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::scientific, d);
    const char* e = buffer.begin();
    while (e < result.ptr && *e != 'e')
        ++e;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), result.ptr, exponent);
    return {buffer.begin(), static_cast<int>(e - buffer.begin()), exponent};
}

// The exponent part of the E form: E, sign and e digits; without e, E and two digits, or the
// sign and three digits from 100 on. Its length, or 0 when the exponent does not fit. The length
// is known before anything is written, so that any e (up to the largest a layout may give) is
// checked against the field and the digits go straight into it.
int exponent_length(int exponent, int e)
{
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (e == no_exponent_digits)
        return magnitude <= 999 ? 4 : 0;
    int limit = 1;
    for (int i = 0; i < e && limit <= 1'000'000; ++i)
        limit *= 10;
    return magnitude < limit ? e + 2 : 0;
}

// Writes the exponent part, exponent_length(exponent, e) characters, at out.
void write_exponent(char* out, int exponent, int e)
{
    const int magnitude = exponent < 0 ? -exponent : exponent;
    int digits = e;
    if (e == no_exponent_digits) {
        digits = magnitude <= 99 ? 2 : 3;
        if (digits == 2)
            *out++ = 'E';
    } else {
        *out++ = 'E';
    }
    *out++ = exponent < 0 ? '-' : '+';
    for (int i = digits - 1, m = magnitude; i >= 0; --i, m /= 10)
        out[i] = static_cast<char>('0' + m % 10);
}

void format_e_form(char* out, int w, int d, int e, double value)
{
    DigitBuffer buffer(d);
    const Scientific sci = scientific_digits(buffer, std::fabs(value), d);
    const int exponent_size = exponent_length(sci.exponent, e);
    const bool negative = std::signbit(value);
    const int point = d == 0 ? 1 : 0;   // "1.E+04": the point stays when there are no digits after it
    const long long length =
        (negative ? 1LL : 0LL) + sci.mantissa_length + point + static_cast<long long>(exponent_size);
    if (exponent_size == 0 || length > w) {
        fill(out, w, '*');
        return;
    }
    char* p = out;
    fill(p, w - static_cast<int>(length), ' ');
    p += w - static_cast<int>(length);
    if (negative)
        *p++ = '-';
    std::memcpy(p, sci.mantissa, static_cast<std::size_t>(sci.mantissa_length));
    p += sci.mantissa_length;
    if (point)
        *p++ = '.';
    write_exponent(p, sci.exponent, e);
}

} // namespace

namespace {

// The digits of an integer with at least m of them (m = -1: at least one); zero with m = 0 has none.
int integer_digits(char* out, int m, std::uint32_t magnitude)
{
    std::array<char, 10> reversed{};
    int count = 0;
    for (std::uint32_t v = magnitude; v != 0; v /= 10)
        reversed[static_cast<std::size_t>(count++)] = static_cast<char>('0' + v % 10);
    const int least = m < 0 ? 1 : m;
    int length = 0;
    for (int i = count; i < least; ++i)
        out[length++] = '0';
    while (count > 0)
        out[length++] = reversed[static_cast<std::size_t>(--count)];
    return length;
}

std::uint32_t magnitude_of(std::int32_t value)
{
    return value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
}

} // namespace

int integer_width(int m, std::int32_t value)
{
    std::array<char, 16> digits{};
    const int length = (m > 10 ? m : integer_digits(digits.data(), m, magnitude_of(value))) + (value < 0 ? 1 : 0);
    return length > 0 ? length : 1;   // zero with no digits still takes one column
}

void format_integer(char* out, int w, int m, std::int32_t value)
{
    if (m > w) {
        fill(out, w, '*');
        return;
    }
    // m <= w here, and w may be large, so the digits are written in place from the right.
    const std::uint32_t magnitude = magnitude_of(value);
    std::array<char, 16> digits{};
    const int count = integer_digits(digits.data(), m > 10 ? -1 : m, magnitude);
    const int length = (m > count ? m : count) + (value < 0 ? 1 : 0);
    if (length > w) {
        fill(out, w, '*');
        return;
    }
    char* p = out + (w - length);
    fill(out, w - length, ' ');
    if (value < 0)
        *p++ = '-';
    for (int i = count; i < m; ++i)
        *p++ = '0';
    std::memcpy(p, digits.data(), static_cast<std::size_t>(count));
}

void format_hex(char* out, int w, int m, std::int32_t value)
{
    const auto pattern = static_cast<std::uint32_t>(value);
    std::array<char, 8> reversed{};
    int count = 0;
    for (std::uint32_t v = pattern; v != 0; v >>= 4)
        reversed[static_cast<std::size_t>(count++)] = "0123456789ABCDEF"[v & 15u];
    const int least = m < 0 ? 1 : m;
    const int length = count > least ? count : least;
    if (length > w) {
        fill(out, w, '*');
        return;
    }
    fill(out, w - length, ' ');
    char* p = out + (w - length);
    for (int i = count; i < least; ++i)
        *p++ = '0';
    while (count > 0)
        *p++ = reversed[static_cast<std::size_t>(--count)];
}

void format_fixed(char* out, int w, int d, double value)
{
    if (!std::isfinite(value)) {
        format_non_finite(out, w, value);
        return;
    }
    DigitBuffer buffer(d);
    const auto result = std::to_chars(buffer.begin(), buffer.end(), std::fabs(value), std::chars_format::fixed, d);
    const char* digits = buffer.begin();
    int length = static_cast<int>(result.ptr - digits);
    const int integer_length = d == 0 ? length : length - d - 1;
    const bool negative = std::signbit(value);
    // A magnitude below 1 shows its zero before the point unless only the width forbids it;
    // a field of nothing but the point is not a number.
    bool drop_zero = false;
    if (integer_length == 1 && digits[0] == '0') {
        const int full = (negative ? 1 : 0) + length + (d == 0 ? 1 : 0);
        if (full > w && d > 0)
            drop_zero = true;
    }
    if (drop_zero) {
        ++digits;
        --length;
    }
    const int total = (negative ? 1 : 0) + length + (d == 0 ? 1 : 0);
    if (total > w) {
        fill(out, w, '*');
        return;
    }
    char* p = out;
    fill(p, w - total, ' ');
    p += w - total;
    if (negative)
        *p++ = '-';
    std::memcpy(p, digits, static_cast<std::size_t>(length));
    if (d == 0)
        p[length] = '.';
}

void format_scientific(char* out, int w, int d, int e, double value)
{
    if (!std::isfinite(value)) {
        format_non_finite(out, w, value);
        return;
    }
    format_e_form(out, w, d, e, value);
}

void format_general(char* out, int w, int d, int e, double value)
{
    if (!std::isfinite(value)) {
        format_non_finite(out, w, value);
        return;
    }
    const double magnitude = std::fabs(value);
    if (magnitude != 0.0 && d > 0) {
        // The exponent of the magnitude rounded to d significant digits decides the form:
        // from 0.1 up to below 10^d (both after rounding) it is fixed, followed by e + 2 blanks.
        DigitBuffer buffer(d);
        const int x = scientific_digits(buffer, magnitude, d - 1).exponent;
        if (x >= -1 && x <= d - 1) {
            const int blanks = (e == no_exponent_digits ? 2 : e) + 2;
            const int k = x >= 0 ? x + 1 : 0;
            if (w - blanks <= 0) {
                fill(out, w, '*');
                return;
            }
            format_fixed(out, w - blanks, d - k, value);
            if (out[0] == '*')
                fill(out, w, '*');
            else
                fill(out + (w - blanks), blanks, ' ');
            return;
        }
    }
    format_e_form(out, w, d, e, value);
}

} // namespace vantrel::layout
