#pragma once
// The clipboard routines: text to the clipboard (what the text page's Ctrl+C puts there), a
// metafile to it, its text pasted into a text, and its text stored in a file.
//
//   copy_text_page_selection();          // Ctrl+C while the text page is selected

#include <string>
#include <string_view>

namespace vantrel::views {

// WRITETOCLIPBOARD: the text without its trailing blanks replaces what the clipboard holds (an
// empty or all-blank text leaves an empty text there). When the clipboard cannot be had, as
// while another program holds it open, nothing happens and nothing is said.
void write_to_clipboard(std::string_view text);

// EMFTOCLIPBOARD: the bytes without their trailing blanks replace what the clipboard holds, as
// an enhanced metafile (the clipboard's format 14 on the host the program was written for).
// Format 14 carries a metafile, so that is what this hands over: bytes such as the metafile
// writer makes (platform/emf_writer.h) reach a program that pastes them as a picture. The NUL
// that ends a clipboard text is not added, since a metafile carries its own length. When the
// clipboard cannot be had nothing happens and nothing is said.
void emf_to_clipboard(std::string_view bytes);

// PASTECLIPBOARD: the text (its length is its size) is set to blanks, then its first characters
// become the clipboard's text followed by the NUL that ends a clipboard text, as much of both as
// the text holds. When the clipboard cannot be had or holds no text, the text stays blank.
void paste_clipboard(std::string& text);

// CLIPBOARDTOFILE: the clipboard's text, up to its first NUL, stored in the file named (its
// trailing blanks not counted), with every TAB of the first line (up to the first carriage
// return, within the first 200 bytes) turned into a blank. The bytes go through the raw-file
// routines on raw unit 2 into a temporary file beside the target, which replaces the target only
// once every piece is written and the file closed, so a store that fails leaves the old file as
// it was and nothing behind. Then "Problem storing text in " and the file name is shown and the
// name is set to blanks, the caller's sign of the failure. When the clipboard cannot be had,
// holds no text or its text cannot be copied, nothing happens.
void clipboard_to_file(std::string& file_name);

// The text page's selection onto the clipboard as plain text, lines ended by CR LF; with
// nothing selected an empty text.
void copy_text_page_selection();

} // namespace vantrel::views
