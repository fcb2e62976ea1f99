/*
 * Counts skipped lines and keeps the texts of only the first, so that one message can stand for
 * all of them.
 */
#include "common/skipped_lines.h"

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/record_layout.h"

#include <limits>

namespace vantrel {

void SkippedLines::add(std::string_view message, std::string_view shown_line)
{
    if (count_ == 0) {
        first_message_ = std::string(message);
        first_line_ = std::string(shown_line);
    }
    // The count stops at the largest int32 instead of overflowing.
    if (count_ < std::numeric_limits<std::int32_t>::max())
        ++count_;
}

void SkippedLines::report(std::string_view what) const
{
    if (count_ > 0)
        warn(message(what));
}

std::string SkippedLines::message(std::string_view what) const
{
    if (count_ <= 1)
        return count_ == 1 ? first_message_ : std::string();
    std::string count(12, ' ');
    write_text(count, "(I0)", {count_});
    // Three lines with what set to "lines" give "3 lines skipped, the first:", a CR, then the
    // first line without trailing blanks.
    return std::string(trimmed(count)) + " " + std::string(what) + " skipped, the first:\r" +
           std::string(trimmed(first_line_));
}

} // namespace vantrel
