#pragma once
// A menu as data: a flat list of items in order, each with its depth (0 = a menu of the bar).

#include <span>
#include <string_view>

namespace vantrel::platform {

struct MenuItemTemplate {
    int depth = 0;              // 0: a title of the menu bar (with an id: a command on the bar); 1: an item
    int id = 0;                 // command id; 0 for titles of submenus and separators
    std::string_view text;      // "&File"; a tab separates the shortcut shown at the right; empty: separator
    bool grayed = false;
    bool checked = false;       // shows a check mark; the program may change it
};

struct MenuTemplate {
    int id = 0;
    std::span<const MenuItemTemplate> items;
};

} // namespace vantrel::platform
