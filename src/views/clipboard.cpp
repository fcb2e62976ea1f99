#include "views/clipboard.h"

#include <QPlainTextEdit>

#include <algorithm>

#include "common/fixed_text.h"
#include "platform/clipboard_host.h"
#include "platform/dialog_records.h"
#include "views/text_page.h"
#include "views/text_viewer.h"
#include "views/text_window_widget.h"

namespace vantrel::views {

void write_to_clipboard(std::string_view text)
{
    (void)platform::clipboard_host().set_text(trimmed(text));
}

void copy_text_page_selection()
{
    TextViewer& viewer = text_viewer();
    auto* edit = qobject_cast<QPlainTextEdit*>(platform::dialog_records().text_page.control(text_page_control::text));
    viewer.text_copybuf = viewer.text_window.substr(0, text_window_capacity);
    if (!edit) {
        write_to_clipboard({});
        return;
    }
    const WindowSelection selection = window_selection(*edit, viewer.text_copybuf);
    const std::size_t start = std::min(selection.start, viewer.text_copybuf.size());
    const std::size_t end = std::min(selection.end, viewer.text_copybuf.size());
    if (end > start)
        write_to_clipboard(std::string_view(viewer.text_copybuf).substr(start, end - start));
    else
        write_to_clipboard({});
}

} // namespace vantrel::views
