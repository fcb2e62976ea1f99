#pragma once
// One whole write through a FileReplacement, as the program's writers make it: open, the bytes
// from the start offset, put in place, finish.

#include <string>
#include <string_view>

#include "common/file_replacement.h"

namespace vantrel::testing {

// Writes the bytes through the replacement and puts them in place (at the file's end with
// append); the status of the first step that failed, and then the replacement is as it was left.
int replace_with(FileReplacement& file, const std::string& target, std::string_view bytes, bool append = false,
                 FileReplacement::NamesFor names_for = &temporary_names_beside);
int replace_with(const std::string& target, std::string_view bytes, bool append = false,
                 FileReplacement::NamesFor names_for = &temporary_names_beside);

} // namespace vantrel::testing
