#pragma once
// Printing the file shown on the text page: one file line per printed line in the report font,
// an optional header line on every page (the file's label, its name and the page number), and a
// new page at every form feed. The file is read line by line, never held whole.
//
//   printfile(owner, viewer_label, viewer_file, print_header_option());
//
// A text held in memory prints the same way (printtext). A column writer places up to four texts
// on one print line at stops given in cm, each left-aligned, right-aligned or centred.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/record_stream.h"

class QWidget;

namespace vantrel::views {

class PrintJob;

// The check box "Print page header" of the page-setup dialog.
inline constexpr int print_header_option_id = 1084;
// A printed line holds at most this many bytes of its file line.
inline constexpr std::size_t printed_line_length = 200;

// The state of the check box "Print page header", read from the page-setup dialog whether or not
// it is shown; false while the dialog is not loaded.
bool print_header_option();

// PRINTFILE: prints the file (its name trimmed) with the label as the document's name and the
// header's first column. A file that cannot be opened gives "There is nothing to print"; a
// cancelled printer choice prints nothing and says nothing; a read error ends the printout like
// the end of the file and is reported after the pages printed so far are out; a printer that
// fails is reported and its document dropped.
void printfile(QWidget* owner, std::string_view label, std::string_view file, bool print_header);

// PRINTTEXT: prints a text held in memory as printfile prints a file, the label naming the
// document. Its lines are the pieces between carriage returns, the character after each carriage
// return (its line feed) skipped. The header line is on every page whatever print_header says:
// the label in column 1, the subtitle in column 3 only when print_header is set, "page " and the
// page number in column 4. A cancelled printer choice prints nothing and says nothing; a printer
// that fails is reported, naming the label.
void printtext(QWidget* owner, std::string_view label, std::string_view subtitle, std::string_view text,
               bool print_header);

// How a printout of lines ended.
struct PrintoutEnd {
    int read_status = ios_end_of_file;   // the status of the read that ended it: -1 or > 0
    bool printer_failed = false;         // a new page failed; nothing more was printed
};

// The body of printfile on an open job: the lines of the source, paged, with the header (label,
// the file's name and extension, the page number) when print_header is set.
PrintoutEnd print_lines(PrintJob& job, RecordSource& lines, std::string_view label,
                        std::string_view file_name, bool print_header);

// A file line as it is printed: cut to printed_line_length bytes, TABs expanded to the next
// multiple of 8 columns, other control characters dropped, trailing blanks removed.
std::string printable_line(std::string_view line);

// TAB_STOP: the four column stops of print_page() from their positions in cm and their kinds
// (first letter, upper-cased). A position of 0 puts stop 1 at the left margin, stops 2 and 3 in
// the middle and stop 4 at the right margin; a positive one counts from the left margin; a
// negative one from the left margin (stop 1), the middle (stop 2) or the right margin (3, 4).
void tab_stop(float p1, std::string_view k1, float p2, std::string_view k2, float p3, std::string_view k3,
              float p4, std::string_view k4);
// LINE_OUT: text k at stop k with its kind, on the line at print_y, for k = 1 to 4.
void line_out(PrintJob& job, std::string_view t1, std::string_view t2, std::string_view t3, std::string_view t4);
// PRINT_TXT: one text at x on the line at print_y. A blank text writes nothing. 'L': the trimmed
// text starts at x; 'R': the text without blanks on either side ends at x, but starts no further
// left than the left margin; 'C': the trimmed text is centred on x, but starts no further left
// than stop 1. Any other kind is warned about and writes nothing.
void print_txt(PrintJob& job, int x, char kind, std::string_view text);

// CHECKPAGE: y one line down; when the line after it would pass the bottom margin, a new page,
// the report font selected again with the size difference (points) and style given, and y at the
// top margin. False when the printer fails to start the page: nothing more can be printed.
bool checkpage(PrintJob& job, int& y, float size, std::string_view style);
// LINE_OUT_1: the next print line (checkpage on print_y), then the text at stop 1. False when
// the printer failed to start a page.
bool line_out_1(PrintJob& job, std::string_view text);

// PUT_LINE: the text placed into the line (a fixed-length text, 200 characters as a print line
// holds) by the 1-based character position: 'L' the trimmed text starts there, 'R' the text
// without blanks on either side ends there, 'C' the trimmed text is centred on it (its first
// character width div 2 places to the left). Only what falls inside the line is written; any
// other kind leaves the line as it was.
void put_line(std::string& line, int position, char kind, std::string_view text);

} // namespace vantrel::views
