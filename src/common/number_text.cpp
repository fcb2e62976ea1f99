#include "common/number_text.h"

namespace vantrel {

namespace {

// Deletes the character at index; the rest moves one place left and a blank enters at the end.
void delete_at(std::string& text, std::size_t index)
{
    text.erase(index, 1);
    text.push_back(' ');
}

} // namespace

void nice_value(std::string& text)
{
    for (std::size_t at = text.find("0E"); at != std::string::npos; at = text.find("0E"))
        delete_at(text, at);
}

void fix_dot_zero(std::string& text)
{
    const std::size_t point = text.find('.');
    // index of the first digit that must stay after the point, or of the first character
    const std::size_t keep = point == std::string::npos ? 0 : point + 1;
    for (std::size_t at = text.find("0 "); at != std::string::npos && at > keep; at = text.find("0 "))
        delete_at(text, at);
}

char chaboo(bool value)
{
    return value ? 'G' : 'F';
}

} // namespace vantrel
