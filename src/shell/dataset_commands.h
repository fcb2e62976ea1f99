#pragma once
// The commands that change which datasets the set holds or which one is worked on, and the
// events of the parameter page's fields.

#include "platform/dialog.h"

namespace vantrel::shell {

void add_dataset();
void remove_dataset();
// The up-down of the main window turned by the user.
void select_dataset();
// The page's check boxes.
void switch_auto_number(platform::DialogRecord& dialog);
void switch_true_random();
// The next spectrum number typed (Changed) or left (LoseFocus): at most five characters.
void next_number_edited(platform::DialogRecord& dialog, platform::DialogEvent event);
// Any other field edited: the parameters count as changed.
void parameter_edited();
// A field left: the page into the working copy.
void parameter_field_left();

} // namespace vantrel::shell
