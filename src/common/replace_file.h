#pragma once
// Copying a file over another without ever leaving half a file behind: the bytes go to a
// temporary file beside the target, which is renamed over the target only once it is complete.

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Copies source to target, replacing an existing target; the target takes the source's
// permissions. Empty on success, else the system's reason; the target is then as it was.
std::optional<std::string> copy_file_replacing(std::string_view source, std::string_view target);

} // namespace vantrel
