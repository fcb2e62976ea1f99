#pragma once
// Where the program's byte texts meet Qt's strings. Texts are bytes in the engine; they are
// decoded only here, at the user interface. File names go through Qt's file-name codec.

#include <QString>

#include <string>
#include <string_view>

namespace vantrel {

QString to_display_text(std::string_view bytes);
std::string from_display_text(const QString& text);

// A message text as a box shows it: each CR (alone or followed by LF) starts a new line.
QString to_message_text(std::string_view bytes);

QString to_file_name(std::string_view bytes);
std::string from_file_name(const QString& name);

} // namespace vantrel
