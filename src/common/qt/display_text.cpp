/*
 * Converts between byte strings and QString for the Qt side. Message texts go through the dialog
 * layer's to_qstring and get their line ends made LF; file names go through QFile's codec both
 * ways.
 */
#include "common/qt/display_text.h"

#include <QByteArray>
#include <QFile>

#include "platform/dialog.h"

namespace vantrel {

QString to_message_text(std::string_view bytes)
{
    QString text = platform::to_qstring(bytes);
    // CRLF is replaced first, so it gives one line break rather than two; the lone CRs are handled
    // next.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString to_file_name(std::string_view bytes)
{
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string from_file_name(const QString& name)
{
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace vantrel
