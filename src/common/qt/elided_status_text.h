#pragma once
// A status text as it shows in a part too narrow for it. A text that ends in a path keeps the
// start of its sentence and the file's name, and its folder gives way in the middle:
// "Spectra generated in /ho…/example.dat". Where not even the name fits beside the sentence, the
// sentence gives way at its end ("Spectra gen…/example.dat"), and a name too wide on its own in
// its middle; a text without a path or a file's name gives way at its end.

#include <QString>

class QFontMetrics;

namespace vantrel {

// The width the text takes on the screen: its advance, and the ink of its last letter where
// that reaches beyond it.
int ink_width(const QFontMetrics& metrics, const QString& text);

// The text itself where it takes no more than the width, else the shortened text that does.
QString elided_status_text(const QString& text, const QFontMetrics& metrics, int width);

} // namespace vantrel
