#include "views/clipboard.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>

#include "common/fault_injection.h"
#include "common/file_replacement.h"
#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/raw_files.h"
#include "platform/clipboard_host.h"
#include "platform/dialog_records.h"
#include "views/text_page.h"
#include "views/text_viewer.h"
#include "views/text_window_widget.h"

namespace vantrel::views {
namespace {

constexpr int clipboard_file_unit = 2;
constexpr std::size_t file_piece = 8192;
constexpr std::size_t first_line_scan = 200;

// The host copies what it is handed into a block of its own, one byte more for the NUL of a
// text. A block that cannot be had is treated as a clipboard that cannot be had: nothing changes
// and nothing is said. (The host's blocks need no locking, so the lock error of the host the
// program was written for cannot arise.)
bool block_available(std::size_t bytes) { return !injected_allocation_failure(bytes + 1); }

// The clipboard's text, or nothing when the clipboard cannot be had, holds no text, or its copy
// cannot be had.
std::optional<std::string> clipboard_text()
{
    try {
        std::optional<std::string> held = platform::clipboard_host().text();
        if (held && !block_available(held->size()))
            return std::nullopt;
        return held;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// The bytes as the file named, through the raw-file unit and a temporary file; false when any
// step failed, leaving the target as it was and no temporary file.
bool store_bytes(const std::string& target, std::string_view bytes)
{
    FileReplacement file;
    if (file.open(target, false) != 0 ||
        !open_write_descriptor(clipboard_file_unit, file.take_descriptor(), file.written_name()))
        return false;
    bool written = true;
    for (std::size_t at = 0; written && at < bytes.size(); at += file_piece) {
        const std::string_view piece = bytes.substr(at, file_piece);
        written = write_bytes(clipboard_file_unit, piece, static_cast<std::int32_t>(piece.size()));
    }
    // Closed whatever happened, so the unit is free for the next store.
    const bool closed = close_file(clipboard_file_unit);
    // The file is put back as it ends, unless it has taken its place.
    return written && closed && file.commit() == 0;
}

} // namespace

void write_to_clipboard(std::string_view text)
{
    const std::string_view shown = trimmed(text);
    if (!block_available(shown.size()))
        return;
    try {
        (void)platform::clipboard_host().set_text(shown);
    } catch (const std::bad_alloc&) {
    }
}

void emf_to_clipboard(std::string_view bytes)
{
    const std::string_view shown = trimmed(bytes);
    if (!block_available(shown.size()))
        return;
    try {
        (void)platform::clipboard_host().set_metafile(shown);
    } catch (const std::bad_alloc&) {
    }
}

void paste_clipboard(std::string& text)
{
    std::fill(text.begin(), text.end(), ' ');
    const std::optional<std::string> held = clipboard_text();
    if (!held)
        return;
    // The block is the text and its NUL; as much of it as the text holds is copied over it.
    const std::size_t block = held->size() + 1;
    const std::size_t copied = std::min(text.size(), block);
    std::copy_n(held->begin(), std::min(copied, held->size()), text.begin());
    if (copied == block)
        text[held->size()] = '\0';
}

void clipboard_to_file(std::string& file_name)
{
    std::optional<std::string> held = clipboard_text();
    if (!held)
        return;
    std::string& bytes = *held;
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    const std::size_t scan = std::min(bytes.size(), first_line_scan);
    for (std::size_t k = 0; k < scan && bytes[k] != '\r'; ++k)
        if (bytes[k] == '\t')
            bytes[k] = ' ';

    const std::string target(trimmed(file_name));
    if (!store_bytes(target, bytes)) {
        warn("Problem storing text in " + target);
        std::fill(file_name.begin(), file_name.end(), ' ');
    }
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
