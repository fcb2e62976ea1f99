/*
 * Fills the page-setup dialog's two font combos and two size combos on dialog_init. The items come
 * from the installed families, split into report and graphic lists by font_lists, and the
 * selection comes from the PageSetup texts.
 */
#include "common/qt/page_setup_fonts.h"

#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/fonts.h"
#include "common/page_setup.h"
#include "common/qt/qt_fonts.h"

namespace vantrel {
namespace {

using platform::Select;
using platform::Selector;

// The position (from 1) of the item named so in the combo as it ordered its items; 1 if none.
int item_named(const platform::DialogRecord& dialog, int combo, std::string_view name)
{
    // An unreadable count counts as 0, so the loop is skipped and item 1 is chosen.
    const int count = dialog.get_integer(combo, Select::item_count).value_or(0);
    for (int n = 1; n <= count; ++n) {
        // The stored name is padded with blanks to a fixed length, so it is trimmed before the
        // exact, case-sensitive match with each item's text.
        if (dialog.get_text(combo, Selector::item(n)) == std::string(trimmed(name)))
            return n;
    }
    return 1;
}

void fill(platform::DialogRecord& dialog, int font_combo, int size_combo, const std::vector<std::string>& families,
          std::string_view current_name, std::string_view current_size)
{
    // Setting the item count to 0 before appending means a second dialog_init does not list the
    // families twice.
    dialog.set_integer(font_combo, 0, Select::item_count);
    for (const std::string& family : families)
        dialog.set_text(font_combo, family, Select::append_item);
    dialog.set_integer(font_combo, item_named(dialog, font_combo, current_name), Select::state);

    dialog.set_integer(size_combo, 0, Select::item_count);
    for (const std::string_view size : font_size_items)
        dialog.set_text(size_combo, size, Select::append_item);
    // The default size item is selected first, then the field's text is overwritten with the
    // current size. A size missing from the list therefore still shows.
    dialog.set_integer(size_combo, default_font_size_item, Select::state);
    dialog.set_text(size_combo, trimmed(current_size));
    // The same holds for the font: the selection falls on item 1 when the name is not listed, but
    // the field shows the trimmed current name.
    dialog.set_text(font_combo, trimmed(current_name));
}

} // namespace

void setupfonts(platform::DialogRecord& dialog, int, platform::DialogEvent event)
{
    if (event != platform::DialogEvent::dialog_init)
        return;
    const FontLists lists = font_lists(installed_font_families());
    const PageSetup& setup = page_setup();
    fill(dialog, page_setup_control::report_font, page_setup_control::report_size, lists.report,
         setup.report_fontname, setup.report_fontsize);
    fill(dialog, page_setup_control::graph_font, page_setup_control::graph_size, lists.graphic,
         setup.graph_fontname, setup.graph_fontsize);
}

} // namespace vantrel
