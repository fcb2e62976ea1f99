#pragma once
// The items of a dialog's menu by command id, as the program reads and changes them: their
// text (without the shortcut shown at the right, which an item keeps when its text changes) and
// their check mark.

#include "platform/dialog.h"

#include <optional>
#include <string>
#include <string_view>

class QAction;

namespace vantrel::platform {

// The menu item with the command id anywhere in the dialog's menu; null when there is none.
QAction* menu_item(const DialogRecord& dialog, int id);

std::optional<std::string> menu_item_text(const DialogRecord& dialog, int id);
bool set_menu_item_text(const DialogRecord& dialog, int id, std::string_view text);
std::optional<bool> menu_item_checked(const DialogRecord& dialog, int id);
bool set_menu_item_checked(const DialogRecord& dialog, int id, bool checked);

} // namespace vantrel::platform
