/*
 * Converts only the ASCII letters, by arithmetic on byte values, so the locale never changes a
 * result.
 */
#include "common/text_case.h"

#include "common/fixed_text.h"

namespace vantrel {

void caps(std::string& text)
{
    // Only the first len_trim characters are changed, so trailing blanks bound the work.
    const std::size_t length = len_trim(text);
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - 'a' + 'A');
    }
}

void lowcase(std::string& text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

} // namespace vantrel
