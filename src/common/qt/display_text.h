#pragma once
// Texts of the common services as Qt shows them. Plain texts go through the dialog layer's
// to_qstring/to_bytes; file names go through Qt's file-name codec.

#include <QString>

#include <string>
#include <string_view>

namespace vantrel {

// A message text as a box shows it: each CR (alone or followed by LF) starts a new line.
QString to_message_text(std::string_view bytes);

QString to_file_name(std::string_view bytes);
std::string from_file_name(const QString& name);

} // namespace vantrel
