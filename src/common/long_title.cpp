/*
 * Builds a file's caption from a label and its trimmed path, putting the path on the same line, on
 * a second line, or shortened around its last element, by the path's length and the label's, then
 * pads the result to the fixed title length.
 */
#include "common/long_title.h"

#include <algorithm>

#include "common/fixed_text.h"

namespace vantrel {

std::string long_title(std::string_view label, std::string_view path)
{
    const std::string_view name = trimmed(path);
    const std::size_t label_length = label.size();
    std::string title(label);

    if (name.empty()) {
        // the label alone
    } else if (name.size() < 80 && label_length + name.size() < 80) {
        title += name;
    } else if (name.size() < 80) {
        title += "\r\n";
        title += name;
    } else {
        const std::size_t separator = name.find_last_of("/\\");
        // A long path with no separator has no last element to keep, so it is appended whole.
        if (separator == std::string_view::npos) {
            title += name;
        } else {
            const std::string_view tail = name.substr(separator);
            // 76 leaves room for the three dots: a 10-character label and a 9-character tail
            // "/file.dat" keep 57 path characters, 10 + 57 + 3 + 9 = 79.
            const long room = 76L - static_cast<long>(label_length) - static_cast<long>(tail.size());
            title += name.substr(0, static_cast<std::size_t>(std::max(room, 0L)));
            title += "...";
            title += tail;
        }
    }
    return padded(title, long_title_length);
}

} // namespace vantrel
