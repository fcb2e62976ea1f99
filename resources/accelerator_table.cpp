// The accelerator table "ACCELERATORS". The program acts on the key of a match, not on the
// entry's command.

#include "resources/dialog_templates.h"

#include <array>

namespace vantrel::resources {

using namespace platform;

namespace {

constexpr std::array accelerator_entries{
    AcceleratorEntry{Qt::Key_C, Qt::ControlModifier, 30045},
    AcceleratorEntry{Qt::Key_F, Qt::ControlModifier, 1198},
    AcceleratorEntry{Qt::Key_P, Qt::ControlModifier, 30006},
    AcceleratorEntry{Qt::Key_S, Qt::ControlModifier, 30010},
    AcceleratorEntry{Qt::Key_S, Qt::AltModifier, 30010},
    AcceleratorEntry{Qt::Key_End, Qt::ControlModifier, 30040},
    AcceleratorEntry{Qt::Key_F3, Qt::NoModifier, 30044},
    AcceleratorEntry{Qt::Key_F3, Qt::ShiftModifier, 30030},
    AcceleratorEntry{Qt::Key_F5, Qt::NoModifier, 30053},
    AcceleratorEntry{Qt::Key_Home, Qt::ControlModifier, 30038},
};

constexpr AcceleratorTable accelerators{"ACCELERATORS", accelerator_entries};

} // namespace

const AcceleratorTable* accelerator_table(std::string_view name)
{
    return name == accelerators.name ? &accelerators : nullptr;
}

} // namespace vantrel::resources
