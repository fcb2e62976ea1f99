#pragma once
// A whole write through a FileReplacement, as the program's writers make it: open, the bytes
// from the writing's start offset, put in place, finish.

#include <string>
#include <string_view>

#include "common/file_replacement.h"

namespace vantrel::testing {

// Writes the bytes through the replacement and puts them in place; the status of the first step
// that failed.
int replace_with(FileReplacement& file, const std::string& target, std::string_view bytes, bool append = false);
int replace_with(const std::string& target, std::string_view bytes, bool append = false);

} // namespace vantrel::testing
