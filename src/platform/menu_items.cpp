/*
 * Finds a dialog's menu item by command id anywhere in its menu bar, and reads or sets that item's
 * text and check mark. Each accessor goes through menu_item, so a missing bar or id gives nullopt
 * or false and changes nothing.
 */
#include "platform/menu_items.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vantrel::platform {
namespace {

// Searches depth first in menu order, so the first match wins when an id appears twice. A
// submenu's own action is never matched, only its items.
QAction* find_in(const QList<QAction*>& actions, int id)
{
    for (QAction* action : actions) {
        if (QMenu* submenu = action->menu()) {
            if (QAction* found = find_in(submenu->actions(), id))
                return found;
        } else if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

QAction* menu_item(const DialogRecord& dialog, int id)
{
    QMenuBar* bar = dialog.menu_bar();
    return bar ? find_in(bar->actions(), id) : nullptr;
}

std::optional<std::string> menu_item_text(const DialogRecord& dialog, int id)
{
    QAction* item = menu_item(dialog, id);
    if (!item)
        return std::nullopt;
    return to_bytes(item->text());
}

bool set_menu_item_text(const DialogRecord& dialog, int id, std::string_view text)
{
    QAction* item = menu_item(dialog, id);
    if (!item)
        return false;
    item->setText(to_qstring(text));
    return true;
}

std::optional<bool> menu_item_checked(const DialogRecord& dialog, int id)
{
    QAction* item = menu_item(dialog, id);
    if (!item)
        return std::nullopt;
    // An item that was never made checkable reads as unchecked.
    return item->isCheckable() && item->isChecked();
}

bool set_menu_item_checked(const DialogRecord& dialog, int id, bool checked)
{
    QAction* item = menu_item(dialog, id);
    if (!item)
        return false;
    // Made checkable first, since Qt ignores setChecked on an action that is not checkable.
    item->setCheckable(true);
    item->setChecked(checked);
    return true;
}

} // namespace vantrel::platform
