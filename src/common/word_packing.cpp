/*
 * The two NUL-terminated text helpers of the file dialogs: one copies up to a NUL, the other turns
 * '|' separators into NULs.
 */
#include "common/word_packing.h"

#include <algorithm>

namespace vantrel {

std::string& copy_cstring(std::string& destination, std::string_view source)
{
    const auto nul = source.find('\0');
    destination.assign(source.substr(0, nul));
    destination.push_back('\0');
    return destination;
}

void filter_to_nuls(std::string& text)
{
    const auto end = std::find(text.begin(), text.end(), '\0');
    std::replace(text.begin(), end, '|', '\0');
}

} // namespace vantrel
