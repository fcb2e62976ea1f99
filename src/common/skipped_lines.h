#pragma once
// Lines a reader skips, reported once for the whole file: a file that is not what it claims to
// be would otherwise give one box per line.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

class SkippedLines {
public:
    // One more line skipped. Only the first one's texts are kept: the message it would get on
    // its own, and what the report of many shows of it.
    void add(std::string_view message, std::string_view shown_line);

    std::int32_t count() const { return count_; }

    // Nothing for none; the first one's own message for one; for more, the count and what
    // they are ("<count> " + what + " skipped, the first:" and on a new line the first).
    void report(std::string_view what) const;
    // The text report shows; empty for none.
    std::string message(std::string_view what) const;

private:
    std::int32_t count_ = 0;
    std::string first_message_;
    std::string first_line_;
};

} // namespace vantrel
