/*
 * Puts text and EMF bytes on the Qt clipboard and reads text back. Each call fails when the
 * application is not a QGuiApplication, which the clipboard needs.
 */
#include "platform/qt_clipboard_host.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

#include "platform/dialog.h"

namespace vantrel::platform {

namespace {

QClipboard* system_clipboard()
{
    // A plain QCoreApplication has no clipboard, so the calls then report failure.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

bool QtClipboardHost::set_text(std::string_view text)
{
    QClipboard* clipboard = system_clipboard();
    if (!clipboard)
        return false;
    QString shown = to_qstring(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clipboard->setText(shown);
    return true;
}

bool QtClipboardHost::set_metafile(std::string_view bytes)
{
    QClipboard* clipboard = system_clipboard();
    if (!clipboard)
        return false;
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/x-emf"), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    clipboard->setMimeData(data.release());   // the clipboard owns it from here
    return true;
}

std::optional<std::string> QtClipboardHost::text() const
{
    QClipboard* clipboard = system_clipboard();
    if (!clipboard)
        return std::nullopt;
    QString held = clipboard->text();
    // CR LF is reduced to LF before LF is widened again, so a held "a\r\nb" comes back as "a\r\nb"
    // and not as "a\r\r\nb".
    held.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    held.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return to_bytes(held);
}

} // namespace vantrel::platform
