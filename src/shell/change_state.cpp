/*
 * Holds the one shared ChangeState; a reset clears both flags to false.
 */
#include "shell/change_state.h"

namespace vantrel::shell {

namespace {
ChangeState state;
}

ChangeState& change_state()
{
    return state;
}

void reset_change_state()
{
    state = ChangeState{};
}

} // namespace vantrel::shell
