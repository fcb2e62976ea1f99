#include "common/qt/elided_status_text.h"

#include <QFontMetrics>

#include <algorithm>

namespace vantrel {
namespace {

const QString ellipsis(QChar(0x2026));

bool is_separator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The parts of a text that ends in a path: the sentence before it, the path's folders up to its
// last separator, and the last separator with the name. A text without a separator ends in a
// file's name when its last word holds a point ("example.dat"); it has no folder then.
struct PathText {
    QString sentence;
    QString folder;
    QString name;
};

bool split_path_text(const QString& text, PathText& parts)
{
    const auto first = std::find_if(text.begin(), text.end(), is_separator);
    if (first != text.end()) {
        const qsizetype separator = first - text.begin();
        const qsizetype path = text.lastIndexOf(QLatin1Char(' '), separator) + 1;
        const qsizetype last = std::find_if(text.rbegin(), text.rend(), is_separator).base() - text.begin() - 1;
        parts = {text.left(path), text.mid(path, last - path), text.mid(last)};
        return true;
    }
    const qsizetype word = text.lastIndexOf(QLatin1Char(' ')) + 1;
    if (!text.mid(word).contains(QLatin1Char('.')))
        return false;
    parts = {text.left(word), QString(), text.mid(word)};
    return true;
}

// The longest start of a text (from count characters on) for which the whole made by joined
// takes no more than the width; -1 where not even the shortest does.
template <typename Join>
qsizetype longest_start(const QString& text, const QFontMetrics& metrics, int width, Join joined)
{
    qsizetype low = 0;
    qsizetype high = text.size();
    if (ink_width(metrics, joined(text.left(low))) > width)
        return -1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (ink_width(metrics, joined(text.left(middle))) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace

int ink_width(const QFontMetrics& metrics, const QString& text)
{
    if (text.isEmpty())
        return 0;
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

QString elided_status_text(const QString& text, const QFontMetrics& metrics, int width)
{
    if (ink_width(metrics, text) <= width)
        return text;
    PathText parts;
    if (!split_path_text(text, parts))
        return metrics.elidedText(text, Qt::ElideRight, width);

    // The folder gives way, from its middle on: its start shows as far as there is room.
    if (!parts.folder.isEmpty()) {
        const auto with_folder = [&](const QString& start) { return parts.sentence + start + ellipsis + parts.name; };
        if (const qsizetype kept = longest_start(parts.folder, metrics, width, with_folder); kept >= 0)
            return with_folder(parts.folder.left(kept));
    }
    // Then the sentence, at its end; a bare name keeps the blank before it.
    const bool bare = !is_separator(parts.name.front());
    QString sentence = parts.sentence;
    while (bare && sentence.endsWith(QLatin1Char(' ')))
        sentence.chop(1);
    const QString tail = bare ? QLatin1Char(' ') + parts.name : parts.name;
    const auto with_sentence = [&](const QString& start) { return start + ellipsis + tail; };
    if (const qsizetype kept = longest_start(sentence, metrics, width, with_sentence); kept >= 0)
        return with_sentence(sentence.left(kept));
    return metrics.elidedText(bare ? parts.name : parts.name.mid(1), Qt::ElideMiddle, width);
}

} // namespace vantrel
