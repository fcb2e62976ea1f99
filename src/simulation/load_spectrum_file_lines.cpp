/*
 * Answers the spectrum reader's questions about one line: how many values a free-form or
 * fixed-column read would take, whether it carries a repeat count or overflow asterisks, how fixed
 * columns split its numbers, and whether it is trailer text. The functions share no state. The
 * free-form ones share the separators of ends_free_form_value, and a repeat count or a sum of them
 * stops at 2^30. The column ones place field 0 at column 0 and field k at first_width + (k-1) *
 * common_width.
 */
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
    // No asterisk, or one in front, means a plain value that counts once.
    if (star == std::string_view::npos || star == 0)
        return 1;
    const std::string_view digits = token.substr(0, star);
    // Anything but digits before the asterisk, as in "a*3", is no repeat count, so the token
    // counts once.
    if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return 1;
    long long count = 0;
    for (const char digit : digits)
        count = std::min(count * 10 + (digit - '0'), largest_value_count);
    // "0*5" gives 0, which is raised to 1.
    return std::max(1LL, count);
}

} // namespace

std::string title_text(std::string_view line)
{
    return padded(line, title_length);
}

bool widen_overflowed_fields(std::string& line)
{
    if (line.find('*') == std::string::npos)
        return false;
    // A comma, TAB or letter marks other text, whose asterisks may be repeat counts, so such a
    // line is left as it is.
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
            // A comma at the start or right after another comma stands for an omitted value: ",5"
            // counts 2, while "1,2" counts 2 and "1," counts 1.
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
        // Overflow asterisks come in runs, so neither side of each asterisk is a digit or number
        // and it is passed over here.
        if (star == 0 || star + 1 >= line.size() || !is_digit(line[star - 1]) || !is_number_char(line[star + 1]))
            continue;
        // The whole token: digits before the asterisk, a number after it.
        std::size_t begin = star;
        while (begin > 0 && is_digit(line[begin - 1]))
            --begin;
        std::size_t end = star + 1;
        while (end < line.size() && is_number_char(line[end]))
            ++end;
        // The token must stand alone: in "x3*0" the x joins it to other text, so it is no repeat
        // count.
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
    // Rounds the tail up to whole fields: a length of 12 with widths 8 and 8 gives 1 + (4 + 7) / 8
    // = 2.
    return static_cast<int>(1 + (length - first_width + common_width - 1) / common_width);
}

ColumnFit column_fit(std::string_view line, int fields, int first_width, int common_width)
{
    // Columns past the end of the line read as blank.
    const auto is_number = [&](std::size_t column) { return column < line.size() && line[column] != ' '; };
    const auto begin_of = [&](int field) {
        return field == 0 ? std::size_t{0}
                          : static_cast<std::size_t>(first_width) + static_cast<std::size_t>(field - 1) * common_width;
    };
    const auto is_full = [&](std::size_t begin, std::size_t end) {
        for (std::size_t column = begin; column < end; ++column)
            if (!is_number(column))
                return false;
        return true;
    };
    bool blank_before = false;
    ColumnFit fit = ColumnFit::whole;
    for (int field = 0; field < fields && begin_of(field) < line.size(); ++field) {
        const std::size_t begin = begin_of(field);
        const std::size_t end = begin_of(field + 1);
        int runs = 0;
        for (std::size_t column = begin; column < end; ++column)
            if (is_number(column) && (column == begin || !is_number(column - 1)))
                ++runs;
        // Two separate numbers in one field, as in " 1 2", cannot be read as written.
        if (runs > 1)
            return ColumnFit::broken;
        if (runs == 0) {
            blank_before = true;
            continue;
        }
        if (blank_before)
            fit = ColumnFit::with_blanks;
        // A number that runs in from the field before is accepted only when it fills this whole
        // field, as a widened count does.
        const bool cut_at_begin = begin > 0 && is_number(begin - 1) && is_number(begin);
        const std::size_t next_end = end + static_cast<std::size_t>(common_width);
        // With widths 8 and 8, a 9-digit count in columns 0 to 8 leaves field 1 not full, so the
        // line is broken.
        const bool cut_at_end = is_number(end - 1) && is_number(end) && !is_full(end, next_end);
        if ((cut_at_begin && !is_full(begin, end)) || cut_at_end)
            return ColumnFit::broken;
    }
    return fit;
}

bool is_trailer_text(std::string_view line)
{
    // An empty line also passes, since it holds no other character.
    return line.find_first_not_of("0123456789 .") == std::string_view::npos;
}

} // namespace vantrel::spectrum_lines
