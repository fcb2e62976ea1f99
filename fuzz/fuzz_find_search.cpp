// Find on a file in memory: matching within one line, and the search over the lines from a start
// place. Four option bytes choose up, match case and whole word, the length of the search text,
// the start place and a part of the line; the search text comes next and the rest is the file.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "fuzz_support.h"
#include "page_lines.h"
#include "views/find_search.h"
#include "views/text_lines.h"

namespace {

using namespace vantrel;
using namespace vantrel::views;

struct Options {
    FindOptions find;
    std::size_t text_length = 0;
    std::uint32_t start_line = 0;
    std::int32_t start_column = 0;
    std::size_t from = 0;
    std::size_t part = 0;
};

Options options_of(std::uint32_t bits)
{
    Options o;
    o.find = {(bits & 1u) != 0, (bits & 2u) != 0, (bits & 4u) != 0};
    o.text_length = (bits >> 3) & 15u;
    o.start_line = (bits >> 7) & 0xffu;
    o.start_column = static_cast<std::int32_t>((bits >> 15) & 0xffu) - 8;
    o.from = (bits >> 23) & 31u;
    o.part = (bits >> 28) * 4;
    return o;
}

char upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool same_text(std::string_view a, std::string_view b, bool match_case)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(),
                         [match_case](char x, char y) { return match_case ? x == y : upper(x) == upper(y); });
}

bool occurs_at(std::string_view text, std::string_view line, std::size_t k, bool match_case)
{
    return k + text.size() <= line.size() && same_text(line.substr(k, text.size()), text, match_case);
}

bool letter_or_digit(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// The first (or last) occurrence wholly within from..to-1, column from 1; a whole word only
// where the text is made of letters and digits and the line holds no bracket, so that a
// letter or digit beside it is all that holds it to more.
std::size_t naive_matching(std::string_view text, std::string_view line, std::size_t from, std::size_t to,
                           const FindOptions& options)
{
    to = std::min(to, line.size());
    const std::size_t n = text.size();
    if (n == 0 || from >= to || n > to - from)
        return 0;
    auto hit = [&](std::size_t k) {
        if (!occurs_at(text, line, k, options.match_case))
            return false;
        if (!options.whole_word)
            return true;
        return (k == 0 || !letter_or_digit(line[k - 1])) && (k + n == line.size() || !letter_or_digit(line[k + n]));
    };
    if (options.up) {
        for (std::size_t k = to - n + 1; k-- > from;)
            if (hit(k))
                return k + 1;
        return 0;
    }
    for (std::size_t k = from; k + n <= to; ++k)
        if (hit(k))
            return k + 1;
    return 0;
}

bool naive_judges_words(std::string_view text, std::string_view line)
{
    return std::all_of(text.begin(), text.end(), letter_or_digit) && line.find('[') == std::string_view::npos;
}

void require_matching(std::string_view text, std::string_view line, std::size_t from, std::size_t to,
                      const FindOptions& options)
{
    const std::size_t at = matching(text, line, from, to, options);
    if (!options.whole_word || naive_judges_words(text, line)) {
        fuzz::require(at == naive_matching(text, line, from, to, options),
                      "the first (or last) occurrence within the part");
        return;
    }
    if (at == 0)
        return;
    fuzz::require(at - 1 >= from && at - 1 + text.size() <= std::min(to, line.size()), "a word lies within the part");
    fuzz::require(occurs_at(text, line, at - 1, options.match_case), "a word found is the text");
    const std::size_t plain = matching(text, line, from, to, {options.up, options.match_case, false});
    fuzz::require(options.up ? at <= plain : at >= plain, "no word before the first occurrence");
}

// What Find reads of line k (from 1) of the page.
std::string_view searched(const std::vector<std::string_view>& page, std::int32_t k)
{
    return page[static_cast<std::size_t>(k - 1)].substr(0, searched_line_length);
}

// The occurrence Find takes on a line from the character at from on: the first, or upwards the last.
std::size_t found_in(std::string_view text, std::string_view line, std::size_t from, const FindOptions& options)
{
    return matching(text, line, from, len_trim(line), options);
}

void require_hit(const FindHit& hit, std::string_view text, const std::vector<std::string_view>& page,
                 std::int32_t nlines, FilePosition start, const FindOptions& options)
{
    const std::int32_t count = std::min(nlines, static_cast<std::int32_t>(page.size()));
    text = trimmed(text);
    if (hit.line == 0) {
        for (std::int32_t k = 1; k <= count && !text.empty(); ++k)
            fuzz::require(found_in(text, searched(page, k), 0, options) == 0, "nothing found is nowhere in the file");
        return;
    }
    fuzz::require(!text.empty() && hit.line >= 1 && hit.line <= count && hit.column >= 1, "a hit lies in the file");
    const std::string_view line = searched(page, hit.line);
    const auto column = static_cast<std::size_t>(hit.column);
    fuzz::require(column - 1 + text.size() <= len_trim(line) && occurs_at(text, line, column - 1, options.match_case),
                  "a hit is the text on the page's line");
    if (options.whole_word)
        fuzz::require(matching(text, line, column - 1, column - 1 + text.size(), options) == column,
                      "a word found is a whole word");

    // The nearest line beyond the start that holds the text bounds the hit.
    const std::int32_t at = start.line == 0 && options.up ? nlines + 1 : start.line;
    const auto c = static_cast<std::size_t>(std::max(start.column, 0));
    if (options.up) {
        for (std::int32_t k = std::min(at - 1, count); k >= 1; --k)
            if (const std::size_t last = found_in(text, searched(page, k), 0, options); last > 0) {
                fuzz::require(hit.line >= k && hit.line <= at, "up: nothing is passed over");
                if (hit.line == k)
                    fuzz::require(column == last, "up: the last on its line");
                break;
            }
        return;
    }
    if (at >= 1 && at <= count && found_in(text, searched(page, at), c, options) > 0) {
        fuzz::require(hit == (FindHit{at, static_cast<std::int32_t>(found_in(text, searched(page, at), c, options))}),
                      "down: the first after the start on its line");
        return;
    }
    for (std::int32_t k = std::max(at + 1, 1); k <= count; ++k)
        if (const std::size_t first = found_in(text, searched(page, k), 0, options); first > 0) {
            fuzz::require(hit == (FindHit{k, static_cast<std::int32_t>(first)}), "down: the next line that holds it");
            return;
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Split input = fuzz::take_options(data, size, 4);
    const Options o = options_of(input.options);
    const std::string_view text = input.rest.substr(0, o.text_length);
    const std::string_view bytes = input.rest.substr(text.size());
    // An empty file shows a line that says so, which is no line of the file to search.
    const std::vector<std::string_view> page = bytes.empty() ? std::vector<std::string_view>{} : fuzz::page_lines_of(bytes);

    for (const std::string_view line : page) {
        const std::string_view cut = line.substr(0, searched_line_length);
        require_matching(text, cut, 0, cut.size(), o.find);
        require_matching(text, cut, o.from, o.from + o.part, o.find);
    }

    ByteLines lines(bytes);
    const std::int32_t nlines = std::max<std::int32_t>(survey_lines(lines, false).nlines, 1);
    lines.rewind();
    const FilePosition start{static_cast<std::int32_t>(o.start_line % static_cast<std::uint32_t>(nlines + 3)),
                             o.start_column};
    const FindHit hit = find_in_lines(lines, nlines, text, start, o.find);
    require_hit(hit, text, page, nlines, start, o.find);

    // Find reads a file keeping of each line what it searches: the same hit.
    ByteLines kept(bytes, searched_line_length);
    fuzz::require(find_in_lines(kept, nlines, text, start, o.find) == hit,
                  "lines kept to what Find searches give the same hit");
    return 0;
}
