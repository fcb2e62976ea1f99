#include "simulation/load_spectrum_file_lines.h"

#include <algorithm>
#include <cstdlib>

#include "common/fixed_text.h"

namespace vantrel::spectrum_lines {
namespace {

bool is_free_form_blank(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool ends_free_form_value(char ch)
{
    return is_free_form_blank(ch) || ch == ',' || ch == '/';
}

// The repeat count of a value written r*value (1 when there is none).
long long repeat_count(std::string_view token)
{
    const std::size_t star = token.find('*');
    if (star == std::string_view::npos || star == 0)
        return 1;
    const std::string_view digits = token.substr(0, star);
    if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return 1;
    return std::max(1LL, std::atoll(std::string(digits).c_str()));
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
        count += repeat_count(record.substr(start, i - start));
        expect_value = false;
        skip_blanks();
    }
    return static_cast<int>(std::min<long long>(count, 1LL << 30));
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
