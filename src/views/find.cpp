#include "views/find.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <string>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "platform/dialog_records.h"
#include "views/find_search.h"
#include "views/text_lines.h"
#include "views/text_page.h"
#include "views/text_viewer.h"
#include "views/text_window_widget.h"

namespace vantrel::views {

using platform::DialogEvent;
using platform::DialogRecord;

namespace {

DialogRecord& find_dialog()
{
    return platform::dialog_records().find;
}

QPlainTextEdit* text_edit()
{
    return qobject_cast<QPlainTextEdit*>(platform::dialog_records().text_page.control(text_page_control::text));
}

std::string dialog_search_text()
{
    return padded(find_dialog().get_text(find_control::text).value_or(std::string()), find_text_length);
}

bool dialog_says_up()
{
    return find_dialog().get_logical(find_control::up).value_or(false);
}

// The dialog opens with the options, and the page's selection as the search text and as the
// last hit, so that the search goes on from it.
void open_dialog(DialogRecord& find)
{
    TextViewer& viewer = text_viewer();
    find.set_logical(find_control::whole_word, viewer.find_whole_word);
    find.set_logical(find_control::match_case, viewer.find_match_case);
    find.set_logical(viewer.find_up ? find_control::up : find_control::down, true);
    QPlainTextEdit* edit = text_edit();
    if (!edit)
        return;
    const WindowSelection selection = window_selection(*edit, viewer.text_window);
    viewer.sel_start = static_cast<std::int32_t>(selection.start);
    viewer.sel_end = static_cast<std::int32_t>(selection.end);
    if (selection.end <= selection.start)
        return;
    const std::string_view selected =
        std::string_view(viewer.text_window).substr(selection.start, selection.end - selection.start);
    find.set_text(find_control::text, selected);
    viewer.unselected_hit_caret = -1;
    // A selection that starts in a heading, a rule or a number is no place in the file.
    if (!in_file_text(viewer.window_lines, selection.start)) {
        viewer.found_line = 0;
        return;
    }
    const FilePosition at = file_position_at(viewer.window_lines, selection.start);
    viewer.found_line = at.line;
    viewer.found_col = at.column + 1;
    viewer.found_len = static_cast<std::int32_t>(len_trim(selected));
}

void show_find_dialog()
{
    if (is_blank(text_viewer().viewer_file))
        return;
    DialogRecord& find = find_dialog();
    (void)find.modal();
    text_viewer().find_text = dialog_search_text();
}

// Where the search starts: the caret of the page, but the last hit itself while the caret still
// stands where the redraw left it for a hit that it could not select.
FilePosition search_start(TextViewer& viewer)
{
    FilePosition start{viewer.found_line, viewer.found_col};
    QPlainTextEdit* edit = text_edit();
    if (!edit)
        return start;
    edit->setFocus();
    const WindowSelection selection = window_selection(*edit, viewer.text_window);
    const bool on_unselected_hit = viewer.found_line > 0 && viewer.unselected_hit_caret >= 0
                                   && selection.start == selection.end
                                   && static_cast<std::int64_t>(selection.caret) == viewer.unselected_hit_caret;
    return on_unselected_hit ? start : file_position_at(viewer.window_lines, selection.caret);
}

} // namespace

void find_next()
{
    TextViewer& viewer = text_viewer();
    const FilePosition start = search_start(viewer);
    const std::string_view file = trimmed(viewer.viewer_file);
    if (file.empty() || !file_exists(file))
        return;
    const std::string text(trimmed(viewer.find_text));
    if (text.empty())
        return;

    // The file shown may be the held log: it is read through a descriptor of its own, and the
    // log's unit stays as it is.
    OpenMode mode;
    mode.status = OpenStatus::old;
    mode.read_only = true;
    if (const int opened = open_unit(unit::read_files, file, mode); opened != ios_ok) {
        viewer.found_line = 0;
        warn(unable_to_open_message(file, opened));
        return;
    }
    UnitLines lines(unit::read_files, searched_line_length);
    const FindOptions options{viewer.find_up, viewer.find_match_case, viewer.find_whole_word};
    const FindHit hit = find_in_lines(lines, viewer.result_nlines, text, start, options);
    close_unit(unit::read_files);

    if (hit.line == 0) {
        viewer.found_line = 0;
        warn("Could not find \"" + text + "\"");
        return;
    }
    viewer.found_line = hit.line;
    viewer.found_col = hit.column;
    viewer.found_len = static_cast<std::int32_t>(text.size());
    scroll_text_page_to(std::max<std::int32_t>(hit.line - 2, 1));
}

void search_result(DialogRecord& dialog, int control, DialogEvent event)
{
    const bool from_dialog = dialog.id() == find_control::dialog;
    if (event == DialogEvent::dialog_init) {
        if (from_dialog)
            open_dialog(dialog);
        return;
    }
    if (event != DialogEvent::clicked)
        return;
    if (control == find_control::find) {
        show_find_dialog();
        return;
    }
    if (control != find_control::find_next && control != find_control::find_previous)
        return;

    TextViewer& viewer = text_viewer();
    if (from_dialog) {
        viewer.find_whole_word = dialog.get_logical(find_control::whole_word).value_or(false);
        viewer.find_match_case = dialog.get_logical(find_control::match_case).value_or(false);
        viewer.find_up = dialog.get_logical(find_control::up).value_or(false);
        // Nothing to search for: the dialog stays up for the text.
        if (is_blank(dialog.get_text(find_control::text).value_or(std::string())))
            return;
        dialog.exit();
    }
    if (is_blank(viewer.viewer_file))
        return;
    viewer.find_text = dialog_search_text();
    if (is_blank(viewer.find_text)) {
        show_find_dialog();
        return;
    }
    viewer.find_up = dialog_says_up() != (control == find_control::find_previous);
    find_next();
    // The other direction holds for this one search only.
    viewer.find_up = dialog_says_up();
}

void bind_find_callbacks(DialogRecord& find)
{
    find.set_callback(find_control::dialog, DialogEvent::dialog_init, search_result);
    find.set_callback(find_control::find, DialogEvent::clicked, search_result);
    find.set_callback(find_control::find_next, DialogEvent::clicked, search_result);
    // "Find Previous" searches once in the other direction, as Shift+F3 does.
    find.set_callback(find_control::find_previous, DialogEvent::clicked, search_result);
}

} // namespace vantrel::views
