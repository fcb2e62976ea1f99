#pragma once
// Fixed-length text as the files and records hold it: blank-padded to its length, and "trimmed"
// meaning without trailing blanks.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// The text without its trailing blanks (only the blank counts, as in the files).
inline std::string_view trimmed(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The text without its leading blanks.
inline std::string_view without_leading_blanks(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string_view{} : text.substr(begin);
}

// The text without blanks on either side.
inline std::string_view trimmed_both(std::string_view text)
{
    return trimmed(without_leading_blanks(text));
}

// Holds nothing but blanks (or nothing at all).
inline bool is_blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The length of the text without its trailing blanks.
inline std::size_t len_trim(std::string_view text)
{
    return trimmed(text).size();
}

// The text cut to length characters or blank-padded to them.
inline std::string padded(std::string_view text, std::size_t length)
{
    std::string result(text.substr(0, length));
    result.resize(length, ' ');
    return result;
}

// Assigns the text to a fixed-length field of its current size: cut or blank-padded.
inline void assign_fixed(std::string& field, std::string_view text)
{
    field = padded(text, field.size());
}

} // namespace vantrel
