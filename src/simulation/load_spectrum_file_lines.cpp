#include "simulation/load_spectrum_file_lines.h"

#include <algorithm>

#include "common/fixed_text.h"

namespace vantrel::spectrum_lines {
namespace {

// Both the repeat counts and their sum stop here: no spectrum holds more channels.
constexpr long long largest_value_count = 1LL << 30;

bool is_free_form_blank(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool ends_free_form_value(char ch)
{
    return is_free_form_blank(ch) || ch == ',' || ch == '/';
}

// The repeat count of a value written r*value (1 when there is none), at most the cap.
long long repeat_count(std::string_view token)
{
    const std::size_t star = token.find('*');
    if (star == std::string_view::npos || star == 0)
        return 1;
    const std::string_view digits = token.substr(0, star);
    if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return 1;
    long long count = 0;
    for (const char digit : digits)
        count = std::min(count * 10 + (digit - '0'), largest_value_count);
    return std::max(1LL, count);
}

} // namespace

std::string title_text(std::string_view line)
{
    return padded(line, title_length);
}

std::string_view examined(std::string_view line)
{
    return line.substr(0, std::min(line.size(), examined_length));
}

bool widen_overflowed_fields(std::string& line)
{
    if (line.find('*') == std::string::npos)
        return false;
    if (line.find_first_not_of("0123456789.- *") != std::string::npos)
        return false;
    std::replace(line.begin(), line.end(), '*', '9');
    return true;
}

int free_form_value_count(std::string_view record)
{
    long long count = 0;
    std::size_t i = 0;
    const std::size_t n = record.size();
    auto skip_blanks = [&] {
        while (i < n && is_free_form_blank(record[i]))
            ++i;
    };
    skip_blanks();
    bool expect_value = true;
    while (i < n) {
        const char ch = record[i];
        if (ch == '/')
            break;
        if (ch == ',') {
            if (expect_value)
                ++count;  // a value left out
            expect_value = true;
            ++i;
            skip_blanks();
            continue;
        }
        const std::size_t start = i;
        while (i < n && !ends_free_form_value(record[i]))
            ++i;
        count = std::min(count + repeat_count(record.substr(start, i - start)), largest_value_count);
        expect_value = false;
        skip_blanks();
    }
    return static_cast<int>(count);
}

bool has_repeat_count(std::string_view line)
{
    auto is_digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    auto is_number_char = [&](char ch) { return is_digit(ch) || ch == '.' || ch == '-'; };
    for (std::size_t star = line.find('*'); star != std::string_view::npos; star = line.find('*', star + 1)) {
        if (star == 0 || star + 1 >= line.size() || !is_digit(line[star - 1]) || !is_number_char(line[star + 1]))
            continue;
        // The whole token: digits before the asterisk, a number after it.
        std::size_t begin = star;
        while (begin > 0 && is_digit(line[begin - 1]))
            --begin;
        std::size_t end = star + 1;
        while (end < line.size() && is_number_char(line[end]))
            ++end;
        const bool token_begins = begin == 0 || ends_free_form_value(line[begin - 1]);
        const bool token_ends = end == line.size() || ends_free_form_value(line[end]);
        if (token_begins && token_ends)
            return true;
    }
    return false;
}

int column_value_count(std::string_view line, int first_width, int common_width)
{
    const auto length = static_cast<long long>(len_trim(line));
    if (length == 0)
        return 0;
    if (length <= first_width || common_width <= 0)
        return 1;
    return static_cast<int>(1 + (length - first_width + common_width - 1) / common_width);
}

bool is_trailer_text(std::string_view line)
{
    return line.find_first_not_of("0123456789 .") == std::string_view::npos;
}

} // namespace vantrel::spectrum_lines
