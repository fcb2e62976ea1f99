/*
 * Hooks the engine's file I/O and lock points for fault tests. io_fault numbers every step on
 * watched files while the plan is not paused, and returns the chosen errno at one number.
 * before_lock runs a stored action once, the first time a matching lock is reached. step_name
 * gives the names used in traces.
 */
#include "fault_plan.h"

namespace vantrel::testing {

std::string step_name(IoStep step)
{
    switch (step) {
    case IoStep::open:
        return "open";
    case IoStep::write:
        return "write";
    case IoStep::flush:
        return "flush";
    case IoStep::close:
        return "close";
    case IoStep::rename:
        return "rename";
    case IoStep::mode:
        return "mode";
    case IoStep::sync:
        return "sync";
    }
    // Reached only for a value that is none of the listed steps.
    return "?";
}

int FaultPlan::io_fault(IoStep step, std::string_view file)
{
    // Paused steps and unwatched files get no number, so they cannot move the step that fails.
    if (paused_ || (!watched_.empty() && file.find(watched_) == std::string_view::npos))
        return 0;
    seen_.push_back(SeenStep{step, std::string(file), static_cast<int>(seen_.size()) + 1});
    // With fail_step(3, ENOSPC), only the third counted step returns ENOSPC and every other step
    // returns 0. fail_at_ 0 never matches, because the count is at least 1 here.
    return static_cast<int>(seen_.size()) == fail_at_ ? error_ : 0;
}

void FaultPlan::before_lock(std::string_view file)
{
    if (!in_lock_gap_ || !file.ends_with(lock_ending_))
        return;
    // Taken out first: the writer put into the gap locks files too.
    const std::function<void()> action = std::move(in_lock_gap_);
    // A moved-from std::function is only valid, not surely empty, so it is cleared; a lock taken
    // by the action itself then finds nothing left to run.
    in_lock_gap_ = nullptr;
    action();
}

} // namespace vantrel::testing
