#pragma once
// The arguments the program was started with, kept once at start-up for the routines that read
// them later.

#include <string>
#include <vector>

namespace vantrel {

struct CommandLine {
    std::vector<std::string> arguments;  // 0 is the program itself
};

CommandLine& command_line();
void set_command_line(int argc, const char* const* argv);
void reset_command_line();

// Argument n, blank-padded to the text's length. False, with the text all blanks, when there is
// no argument n, and when the argument does not fit the text: it is refused with a warning
// rather than cut, since a cut file name would name another file.
bool getcline(int n, std::string& text);

} // namespace vantrel
