#include "views/find_search.h"

#include <string>

#include "common/fixed_text.h"

namespace vantrel::views {

namespace {

char upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::string upper_cased(std::string_view text)
{
    std::string result(text);
    for (char& ch : result)
        ch = upper(ch);
    return result;
}

bool letter_or_digit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// The line between two blanks with every separator made a blank, so that a whole word is the
// search text between two blanks.
std::string words_of(std::string_view line, std::string_view text)
{
    std::string words;
    words.reserve(line.size() + 2);
    words.push_back(' ');
    bool bracketed = false;
    for (const char ch : line) {
        if (ch == '[') {
            bracketed = true;
            words.push_back(ch);
        } else if (bracketed) {
            words.push_back(ch);
            if (ch == ']')
                bracketed = false;
        } else if (letter_or_digit(ch) || (text.size() == 1 && ch == text.front())) {
            words.push_back(ch);
        } else {
            words.push_back(' ');
        }
    }
    words.push_back(' ');
    return words;
}

std::size_t plain_match(const std::string& text, const std::string& line, std::size_t from, std::size_t to, bool up)
{
    const std::size_t n = text.size();
    if (up) {
        const std::size_t at = line.rfind(text, to - n);
        return at != std::string::npos && at >= from ? at + 1 : 0;
    }
    const std::size_t at = line.find(text, from);
    return at != std::string::npos && at + n <= to ? at + 1 : 0;
}

std::size_t whole_word_match(const std::string& text, const std::string& line, std::size_t from, std::size_t to,
                             bool up)
{
    const std::size_t n = text.size();
    const std::string words = words_of(line, text);
    const std::string pattern = ' ' + text + ' ';
    // Occurrence k of the pattern puts the word at line[k, k + n). The word must stand in the
    // line itself, not only in its separated form ("a b" is no word of "a-b").
    auto holds_word = [&](std::size_t k) { return line.compare(k, n, text) == 0; };
    if (up) {
        for (std::size_t k = words.rfind(pattern, to - n); k != std::string::npos && k >= from;
             k = k == 0 ? std::string::npos : words.rfind(pattern, k - 1))
            if (holds_word(k))
                return k + 1;
        return 0;
    }
    for (std::size_t k = words.find(pattern, from); k != std::string::npos && k + n <= to;
         k = words.find(pattern, k + 1))
        if (holds_word(k))
            return k + 1;
    return 0;
}

} // namespace

std::size_t matching(std::string_view text, std::string_view line, std::size_t from, std::size_t to,
                     const FindOptions& options)
{
    to = std::min(to, line.size());
    const std::size_t n = text.size();
    if (n == 0 || from >= to || n > to - from)
        return 0;
    const std::string t = options.match_case ? std::string(text) : upper_cased(text);
    const std::string l = options.match_case ? std::string(line) : upper_cased(line);
    return options.whole_word ? whole_word_match(t, l, from, to, options.up) : plain_match(t, l, from, to, options.up);
}

namespace {

// One pass from the start place; the hit, or line 0.
FindHit one_pass(LineSource& lines, std::int32_t nlines, std::string_view text, FilePosition start,
                 const FindOptions& options)
{
    if (start.line == 0 && options.up)
        start.line = nlines + 1;
    const auto c = static_cast<std::size_t>(std::max(start.column, 0));
    FindHit hit;
    std::string record;
    for (std::int32_t i = 1; i <= nlines; ++i) {
        int ios = lines.next_record(record);
        // The page judges the first line by what it shows of it; a line blank there but not
        // beyond would otherwise put every hit one line below the line the page selects.
        if (i == 1 && ios == ios_ok && is_blank(std::string_view(record).substr(0, shown_line_length)))
            ios = lines.next_record(record);
        if (ios != ios_ok)
            break;
        const std::string_view line = std::string_view(record).substr(0, searched_line_length);
        const std::size_t m = len_trim(line);
        if (options.up) {
            std::size_t at = 0;
            if (i == start.line && c > 1)
                at = matching(text, line, 0, c - 1, options);
            else if (i >= start.line)
                break;
            else
                at = matching(text, line, 0, m, options);
            if (at > 0)
                hit = {i, static_cast<std::int32_t>(at)};
            if (i == start.line)
                break;
        } else if (i >= start.line) {
            const std::size_t at = matching(text, line, i == start.line ? c : 0, m, options);
            if (at > 0)
                return {i, static_cast<std::int32_t>(at)};
        }
    }
    return hit;
}

} // namespace

FindHit find_in_lines(LineSource& lines, std::int32_t nlines, std::string_view text, FilePosition start,
                      const FindOptions& options)
{
    text = trimmed(text);
    if (text.empty())
        return {};
    if (const FindHit hit = one_pass(lines, nlines, text, start, options); hit.line > 0)
        return hit;
    if (lines.rewind() != ios_ok)
        return {};
    return one_pass(lines, nlines, text, {}, options);
}

} // namespace vantrel::views
