/*
 * Loads a main window whose menu comes from a flat list of item templates. It then finds, reads
 * and changes items by command id: their text, their shortcut and their check mark. Absent ids and
 * id 0 are refused.
 */
#include "platform/menu_items.h"

#include <QAction>

#include <gtest/gtest.h>

#include <array>

namespace vantrel::platform {
namespace {

// The trailing true on "Empty start" is what makes item 11 start checked, as the first check-mark
// expectation shows. Both submenu titles and the separator carry id 0.
constexpr std::array items{
    MenuItemTemplate{0, 0, "&File"},
    MenuItemTemplate{1, 10, "Save &as\tAlt+S"},
    MenuItemTemplate{1, 11, "Empty start", false, true},
    MenuItemTemplate{1, 0, ""},
    MenuItemTemplate{0, 0, "&Help"},
    MenuItemTemplate{1, 20, "Documentation"},
};
const MenuTemplate menu{1, items};
const DialogTemplate window_template{100, DialogKind::main_window, "Menu", 200, 100, {}, &menu};

TEST(MenuItems, TextAndCheckMarkByCommandId)
{
    DialogRecord dialog;
    ASSERT_TRUE(dialog.load(window_template));

    EXPECT_EQ(menu_item_text(dialog, 20), "Documentation");
    EXPECT_TRUE(set_menu_item_text(dialog, 20, "Korvane Documentation"));
    EXPECT_EQ(menu_item_text(dialog, 20), "Korvane Documentation");

    // A new text keeps the shortcut shown beside it.
    EXPECT_TRUE(set_menu_item_text(dialog, 10, "Save a&s"));
    // The tab and "Alt+S" in the template's text became the action's shortcut. A new text without
    // a tab leaves that shortcut in place.
    EXPECT_EQ(menu_item(dialog, 10)->shortcut(), QKeySequence("Alt+S"));

    EXPECT_EQ(menu_item_checked(dialog, 11), true);
    EXPECT_EQ(menu_item_checked(dialog, 10), false);
    EXPECT_TRUE(set_menu_item_checked(dialog, 10, true));
    EXPECT_TRUE(set_menu_item_checked(dialog, 11, false));
    EXPECT_EQ(menu_item_checked(dialog, 10), true);
    EXPECT_EQ(menu_item_checked(dialog, 11), false);

    EXPECT_EQ(menu_item(dialog, 99), nullptr);
    EXPECT_EQ(menu_item_text(dialog, 99), std::nullopt);
    EXPECT_FALSE(set_menu_item_text(dialog, 99, "x"));
    // Id 0 belongs to no item, since it is shared by the submenu titles and the separator, so
    // setting its check fails.
    EXPECT_FALSE(set_menu_item_checked(dialog, 0, true)) << "separators and submenus carry no id";
}

} // namespace
} // namespace vantrel::platform
