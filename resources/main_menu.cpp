// The main window's menu. Every item arrives as a click of the main window's control with the
// same id. Shortcuts after a tab are shown only; the accelerator table does the work.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

// Items in menu order. A first field of 0 starts a top-level entry, and the rows of 1 after it
// belong under it; Simul&ate is a top-level entry with its own id and no rows of 1 after it. Rows
// with id 0 and no text sit between groups of items. Each nonzero id here, Exit's 2 included, has
// a hidden push button of the same id in main_window_dialog.cpp, so a new item needs a button
// there too.
constexpr std::array main_menu_items{
    MenuItemTemplate{0, 0, "&File"},
    MenuItemTemplate{1, 30054, "&Load simulation parameters"},
    MenuItemTemplate{1, 0, ""},
    MenuItemTemplate{1, 1282, "Make &new simulation parameter file"},
    MenuItemTemplate{1, 1283, "Add new &dataset"},
    MenuItemTemplate{1, 30018, "Re&move selected dataset"},
    MenuItemTemplate{1, 0, ""},
    MenuItemTemplate{1, 30010, "Save simulation parameter file &as\tAlt+S"},
    MenuItemTemplate{1, 30017, "&Save selected dataset as new parameter file"},
    MenuItemTemplate{1, 30011, "Save Present &Report as\tCtrl+S"},
    MenuItemTemplate{1, 0, ""},
    MenuItemTemplate{1, 30007, "Page set&up"},
    MenuItemTemplate{1, 30006, "&Print result window\tCtrl+P"},
    MenuItemTemplate{1, 0, ""},
    MenuItemTemplate{1, 1335, "Startup with empty dataset", false, true},
    MenuItemTemplate{1, 1336, "Startup with previous dataset"},
    MenuItemTemplate{1, 0, ""},
    MenuItemTemplate{1, 30021, "&1."},
    MenuItemTemplate{1, 30022, "&2."},
    MenuItemTemplate{1, 30023, "&3."},
    MenuItemTemplate{1, 30024, "&4."},
    MenuItemTemplate{1, 30025, "&5."},
    MenuItemTemplate{1, 30026, "&6."},
    MenuItemTemplate{1, 30027, "&7."},
    MenuItemTemplate{1, 30028, "&8."},
    MenuItemTemplate{1, 0, ""},
    MenuItemTemplate{1, 2, "E&xit"},
    MenuItemTemplate{0, 30053, "Simul&ate"},
    MenuItemTemplate{0, 0, "&Show"},
    MenuItemTemplate{1, 30047, "Show last simul&ation report"},
    MenuItemTemplate{1, 30045, "Show generated &spectrum file as text"},
    MenuItemTemplate{1, 30019, "Sho&w parameter file"},
    MenuItemTemplate{1, 30031, "Show last logfile"},
    MenuItemTemplate{0, 0, "&Help"},
    MenuItemTemplate{1, 30034, "Korvane website"},
    MenuItemTemplate{1, 30036, "Documentation"},
    MenuItemTemplate{1, 0, ""},
    MenuItemTemplate{1, 1080, "About Vantrel"},
};

} // namespace

// Menu id 175. main_window_template takes this object's address, so this table is the window's
// menu; the rows &1. to &8. carry ids 30021 to 30028, which match eight of the hidden buttons
// there.
const MenuTemplate main_menu{175, main_menu_items};

} // namespace vantrel::resources
