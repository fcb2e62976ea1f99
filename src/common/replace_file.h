#pragma once
// Writing a file over another without ever leaving half a file behind: the bytes go to the file
// a FileReplacement makes for the target, which takes the target's place only once it is
// complete. On any failure the target is as it was and no temporary file is left.

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Writes the bytes as the target, replacing an existing target; a new file gets the usual
// permissions. Empty on success, else the system's reason.
std::optional<std::string> write_file_replacing(std::string_view target, std::string_view bytes);

// Copies source to target, replacing an existing target; the target takes the source's
// permissions. Empty on success, else the system's reason.
std::optional<std::string> copy_file_replacing(std::string_view source, std::string_view target);

} // namespace vantrel
