#include "case_names.h"

namespace vantrel::testing {
namespace {

// ASCII only, whatever the locale the test runs under.
bool letter_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

} // namespace

std::string test_name_from(std::string_view text)
{
    std::string name;
    bool gap = false;
    for (const char c : text) {
        if (letter_or_digit(c)) {
            if (gap && !name.empty())
                name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "blank" : name;
}

} // namespace vantrel::testing
