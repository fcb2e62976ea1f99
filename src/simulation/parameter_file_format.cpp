/*
 * Helpers shared by the parameter-file writer and reader. The reader splits a line into a tag
 * field and the rest, then looks the field up among the known tag names. The writer builds each
 * tagged line from a padded tag, a tidied value padded to its field, and the comment. The title
 * helpers put a title into the header record and take it back out, with line breaks turned into
 * blanks.
 */
#include "simulation/parameter_file_format.h"

#include <algorithm>
#include <vector>

#include "common/fixed_text.h"
#include "common/text_case.h"

namespace vantrel {

const TagInfo& tag_info(ParameterTag tag)
{
    return parameter_tags[static_cast<std::size_t>(tag)];
}

std::optional<ParameterTag> find_tag(std::string_view tag_field)
{
    // A field longer than 6 characters is compared on its first six, so "BACKGROUND" finds BACKGR.
    const std::string field = padded(tag_field, tag_match_width);
    // A blank field must not match, since no tag name is blank.
    if (trimmed(field).empty())
        return std::nullopt;
    for (const TagInfo& info : parameter_tags) {
        // The comparison is case-sensitive: "nchan" is no tag.
        if (padded(info.name, tag_match_width) == field)
            return info.tag;
    }
    return std::nullopt;
}

SplitLine split_tagged_line(std::string_view line)
{
    // Only a blank splits, not a tab: "KG 2" gives the field "KG" padded and the rest "2"; a line
    // without a blank is all tag field.
    const std::size_t blank = line.find(' ');
    const std::string_view tag = line.substr(0, blank);
    const std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : without_leading_blanks(line.substr(blank));
    return {padded(tag, tag_match_width), std::string(rest)};
}

std::string header_record(std::string_view title)
{
    std::string record(parameter_header_text);
    record += trimmed(title);
    return record;
}

std::string one_line_title(std::string_view title)
{
    std::string text(title);
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string title_from_header(std::string_view record)
{
    const std::string_view head = record.substr(0, std::min(record.size(), header_title_length));
    const std::size_t colon = head.find(':');
    std::string_view title = head;
    // The colon must lie within the first 80 characters; the title then runs from the full record,
    // up to 80 characters past it.
    if (head.substr(0, 10) == "SIMULATION" && colon != std::string_view::npos) {
        title = without_leading_blanks(record.substr(colon + 1));
        title = title.substr(0, std::min(title.size(), header_title_length));
    }
    return std::string(trimmed(one_line_title(title)));
}

namespace {

std::vector<std::string> blank_separated_words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(' ', at);
        if (begin == std::string_view::npos)
            break;
        // The last word ends at the end of the text when no blank follows it.
        const std::size_t end = std::min(text.find(' ', begin), text.size());
        words.emplace_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// A number with a point and no exponent loses the zeros at its end; the point itself stays,
// so the loop always ends at the latest there.
void drop_trailing_fraction_zeros(std::string& word)
{
    // Only an upper-case E counts; tidy_value_text upper-cases first, so "1.50e3" keeps its zeros:
    // "1.2500" becomes "1.25", "100" stays.
    if (word.find('.') == std::string::npos || word.find('E') != std::string::npos)
        return;
    while (word.back() == '0')
        word.pop_back();
}

} // namespace

std::string tidy_value_text(std::string_view text)
{
    std::string tidied;
    for (std::string& word : blank_separated_words(text)) {
        caps(word);
        drop_trailing_fraction_zeros(word);
        if (!tidied.empty())
            tidied += ' ';
        tidied += word;
    }
    return tidied;
}

std::string value_field(std::string_view tidied_value)
{
    std::string field(trimmed(tidied_value));
    // "0.18 1." is padded to 40 characters; a 45-character value gets one blank, giving 46.
    field.resize(std::max(field.size() + 1, value_field_width), ' ');
    return field;
}

std::string tagged_line(std::string_view tag, std::string_view value_text, std::string_view comment)
{
    // 7 characters of tag and at least 40 of value put the comment in column 48 or later.
    return padded(tag, tag_field_width) + value_field(tidy_value_text(value_text))
        + std::string(trimmed(comment));
}

void cut_comment(std::string& line)
{
    const std::size_t bang = line.find('!');
    // Blanks rather than erasing keep the line its length.
    if (bang != std::string::npos)
        std::fill(line.begin() + static_cast<std::ptrdiff_t>(bang), line.end(), ' ');
}

int clamp_next_number(int next_number)
{
    // 0 becomes 1 and 100000 becomes 99999.
    return std::clamp(next_number, min_next_number, max_next_number);
}

} // namespace vantrel
