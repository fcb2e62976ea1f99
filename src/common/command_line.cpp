/*
 * Stores the program's start-up arguments in one function-local static and hands them out by
 * index, copied into fixed-length text that the caller passes in.
 */
#include "common/command_line.h"

#include "common/fixed_text.h"
#include "common/messages.h"

namespace vantrel {

CommandLine& command_line()
{
    static CommandLine line;
    return line;
}

void set_command_line(int argc, const char* const* argv)
{
    CommandLine& line = command_line();
    line.arguments.clear();
    for (int i = 0; i < argc; ++i)
        line.arguments.emplace_back(argv[i] ? argv[i] : "");
}

void reset_command_line()
{
    // Assigning a fresh value empties the same static object in place.
    command_line() = CommandLine{};
}

bool getcline(int n, std::string& text)
{
    // Blanked first, so every false return below leaves the text all blanks.
    assign_fixed(text, "");
    const auto& arguments = command_line().arguments;
    if (n < 0 || static_cast<std::size_t>(n) >= arguments.size())
        return false;
    const std::string& argument = arguments[static_cast<std::size_t>(n)];
    if (argument.size() > text.size()) {
        warn("Command-line argument longer than " + std::to_string(text.size()) + " characters:\r" + argument);
        return false;
    }
    assign_fixed(text, argument);
    return true;
}

} // namespace vantrel
