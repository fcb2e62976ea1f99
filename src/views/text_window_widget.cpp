#include "views/text_window_widget.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextCursor>

#include <algorithm>
#include <string>

namespace vantrel::views {

namespace {

// The window decodes as the dialog layer decodes any text: UTF-8 when all of it is, else one
// character per byte, so that a stray byte does not turn a whole page into replacement marks.
bool decodes_as_utf8(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is taken.
    const QString decoded = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !utf8.hasError();
}

// The bytes as the control shows them: a line end is one line break, so the CR goes.
QString displayed(std::string_view bytes, bool utf8)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char ch : bytes)
        if (ch != '\r')
            text.push_back(ch);
    const QByteArrayView view(text.data(), static_cast<qsizetype>(text.size()));
    if (!utf8)
        return QString::fromLatin1(view);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder.decode(view);
}

int control_position(std::string_view window, std::size_t byte_position)
{
    const bool utf8 = decodes_as_utf8(window);
    return static_cast<int>(displayed(window.substr(0, std::min(byte_position, window.size())), utf8).size());
}

std::size_t byte_position(std::string_view window, const QString& shown, int position, bool utf8)
{
    const QString before = shown.left(position);
    const std::size_t bytes = static_cast<std::size_t>(utf8 ? before.toUtf8().size() : before.toLatin1().size());
    // Every line break stands for CR LF.
    return std::min(window.size(), bytes + static_cast<std::size_t>(before.count(QLatin1Char('\n'))));
}

// The page's own scroll bar says which line comes first: the control never scrolls the window
// up or down to follow its caret, only sideways.
void set_caret(QPlainTextEdit& edit, const QTextCursor& cursor)
{
    edit.setTextCursor(cursor);
    edit.verticalScrollBar()->setValue(0);
}

} // namespace

void show_window_text(QPlainTextEdit& edit, std::string_view window)
{
    const QSignalBlocker block(&edit);
    edit.setPlainText(displayed(window, decodes_as_utf8(window)));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(0);
    set_caret(edit, cursor);
}

void select_window_bytes(QPlainTextEdit& edit, std::string_view window, std::size_t start, std::size_t end)
{
    const QSignalBlocker block(&edit);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(control_position(window, start));
    cursor.setPosition(control_position(window, end), QTextCursor::KeepAnchor);
    set_caret(edit, cursor);
}

void place_window_caret(QPlainTextEdit& edit, std::string_view window, std::size_t position)
{
    const QSignalBlocker block(&edit);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(control_position(window, position));
    set_caret(edit, cursor);
}

WindowSelection window_selection(const QPlainTextEdit& edit, std::string_view window)
{
    const bool utf8 = decodes_as_utf8(window);
    const QString shown = edit.toPlainText();
    const QTextCursor cursor = edit.textCursor();
    WindowSelection selection;
    selection.start = byte_position(window, shown, cursor.selectionStart(), utf8);
    selection.end = byte_position(window, shown, cursor.selectionEnd(), utf8);
    selection.caret = byte_position(window, shown, cursor.position(), utf8);
    return selection;
}

} // namespace vantrel::views
