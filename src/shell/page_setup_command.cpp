// Page setup: the print margins, the report and graphic fonts and the page-header option.

#include "shell/output_commands.h"

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/page_setup.h"
#include "common/qt/dialog_field_values.h"
#include "common/qt/page_setup_fonts.h"
#include "common/record_layout.h"
#include "common/text_case.h"
#include "platform/dialog_records.h"
#include "shell/timers.h"
#include "shell/tab_state.h"
#include "views/text_printing.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace vantrel::shell {

namespace {

using platform::DialogEvent;
using platform::DialogRecord;

namespace control {
// Ids of the four margin edit fields.
inline constexpr int margin_left = 1030;
inline constexpr int margin_top = 1031;
inline constexpr int margin_right = 1032;
inline constexpr int margin_bottom = 1033;
} // namespace control

// Widths the font name and size texts are padded to before they go into PageSetup.
constexpr std::size_t fontname_length = 32;
constexpr std::size_t fontsize_length = 6;
// The modal result that means OK.
constexpr int ok_button = 1;

void fill_margins(DialogRecord& dialog, const PageSetup& setup)
{
    dlgsetreal(dialog, control::margin_left, "(f10.2)", setup.margin_left);
    dlgsetreal(dialog, control::margin_right, "(f10.2)", setup.margin_right);
    dlgsetreal(dialog, control::margin_top, "(f10.2)", setup.margin_top);
    dlgsetreal(dialog, control::margin_bottom, "(f10.2)", setup.margin_bottom);
}

void fill_fonts(DialogRecord& dialog, const PageSetup& setup)
{
    dialog.set_text(page_setup_control::report_font, trimmed(setup.report_fontname));
    dialog.set_text(page_setup_control::report_size, trimmed(setup.report_fontsize));
    dialog.set_text(page_setup_control::graph_font, trimmed(setup.graph_fontname));
    dialog.set_text(page_setup_control::graph_size, trimmed(setup.graph_fontsize));
}

// The control's text, or an empty text when it has none, padded to length.
std::string field_text(const DialogRecord& dialog, int id, std::size_t length)
{
    return padded(dialog.get_text(id).value_or(""), length);
}

// A size text from its combo: legal ones replace the size, others leave it. False when illegal.
bool read_size(const DialogRecord& dialog, int id, std::string& size)
{
    // The padded text is upper-cased before the check. legal_font_size trims both ends, so the
    // padding alone never makes a size illegal.
    std::string text = field_text(dialog, id, fontsize_length);
    caps(text);
    if (!legal_font_size(text))
        return false;
    size = text;
    return true;
}

// What the user entered, into the pending values; false when a size is not legal.
bool read_back(DialogRecord& dialog, PageSetup& pending)
{
    // Margins, names and both sizes are all read even when a size fails, so the next round shows
    // everything typed. An illegal size keeps its earlier pending value.
    dlggetreal(dialog, control::margin_left, pending.margin_left);
    dlggetreal(dialog, control::margin_right, pending.margin_right);
    dlggetreal(dialog, control::margin_top, pending.margin_top);
    dlggetreal(dialog, control::margin_bottom, pending.margin_bottom);
    pending.report_fontname = field_text(dialog, page_setup_control::report_font, fontname_length);
    const bool report_legal = read_size(dialog, page_setup_control::report_size, pending.report_fontsize);
    pending.graph_fontname = field_text(dialog, page_setup_control::graph_font, fontname_length);
    const bool graph_legal = read_size(dialog, page_setup_control::graph_size, pending.graph_fontsize);
    // Both sizes are read before the results are combined, so the second read is never skipped.
    return report_legal && graph_legal;
}

// While the command runs, the dialog opens with the font lists and then the pending values: on a
// second round these are the ones the user typed, not the stored ones.
class PendingFontFields {
public:
    // The init callback holds pending by reference, so it must not outlive the object.
    // page_setup_command keeps the object within its own scope.
    PendingFontFields(DialogRecord& dialog, const PageSetup& pending) : dialog_(dialog)
    {
        dialog_.set_callback(platform::dialog_id::page_setup, DialogEvent::dialog_init,
                             [&pending](DialogRecord& d, int id, DialogEvent event) {
                                 setupfonts(d, id, event);
                                 if (event == DialogEvent::dialog_init)
                                     fill_fonts(d, pending);
                             });
    }
    ~PendingFontFields()
    {
        // Puts back the plain font-list callback on every way out of page_setup_command, including
        // a cancel.
        dialog_.set_callback(platform::dialog_id::page_setup, DialogEvent::dialog_init, setupfonts);
    }
    PendingFontFields(const PendingFontFields&) = delete;
    PendingFontFields& operator=(const PendingFontFields&) = delete;

private:
    DialogRecord& dialog_;
};

} // namespace

bool legal_font_size(std::string_view text)
{
    // The text must be non-empty and all digits after trimming both ends, then read as an integer
    // of at least 1. Example: " 12 " is legal, while "0", "1.5" and "" are not.
    const std::string_view digits = trimmed_both(text);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        }))
        return false;
    std::int32_t size = 0;
    return read_text(digits, free_form, {size}) == 0 && size >= 1;
}

void page_setup_command()
{
    DialogRecord& dialog = platform::dialog_records().page_setup;
    PageSetup pending = page_setup();
    // Saved so that a cancel can put the header check box back as it was before the dialog.
    const bool header_before = views::print_header_option();
    const PendingFontFields fields(dialog, pending);

    // Each round refills the dialog from pending, so a round that failed on a size shows the
    // user's entries again. Only OK with two legal sizes leaves the loop.
    for (;;) {
        fill_margins(dialog, pending);
        fill_fonts(dialog, pending);
        if (dialog.modal() != ok_button) {
            dialog.set_logical(views::print_header_option_id, header_before);
            return;
        }
        if (read_back(dialog, pending))
            break;
        warn("Illegal fontsize");
    }
    // Stored only now. While the text page is shown, a font timer is armed for 100.
    page_setup() = pending;
    if (tab_state().idcurpage == platform::dialog_id::text_page)
        arm_timer(TimerKind::font, 100);
}

} // namespace vantrel::shell
