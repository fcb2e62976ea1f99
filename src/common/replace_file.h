#pragma once
// Writing a file over another without ever leaving half a file behind: the bytes go to a
// temporary file beside the target, which is renamed over the target only once it is complete.
// On any failure the temporary file is removed and the target is as it was.

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The names a temporary file beside the target is tried under, one per attempt from 0:
// target.tmp, target.1.tmp, ... A name that something already holds is passed over.
inline constexpr int temporary_name_attempts = 100;
std::string temporary_name_beside(std::string_view target, int attempt);

// Writes the bytes as the target, replacing an existing target; a new file gets the usual
// permissions. Empty on success, else the system's reason.
std::optional<std::string> write_file_replacing(std::string_view target, std::string_view bytes);

// Copies source to target, replacing an existing target; the target takes the source's
// permissions. Empty on success, else the system's reason.
std::optional<std::string> copy_file_replacing(std::string_view source, std::string_view target);

} // namespace vantrel
