#pragma once
// Makes the disk or the memory fail on purpose. Installed for the lifetime of the object, the
// plan sees every open, write, flush, close, rename and sync of the record and raw files (and the
// mode a new file takes before its rename), counts those
// on the files it watches, and fails the one it was told to with the errno given; it can also
// refuse the engine's large allocations above a size, and put a second writer into the gap
// between a writer's open of a file and its lock.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fault_injection.h"

namespace vantrel::testing {

struct SeenStep {
    IoStep step = IoStep::open;
    std::string file;   // the name the step was on (the new name of a rename)
    int number = 0;     // its place among the counted steps, from 1
};

std::string step_name(IoStep step);

class FaultPlan final : public FaultHook {
public:
    FaultPlan() { set_fault_hook(this); }
    ~FaultPlan() override { set_fault_hook(nullptr); }
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;

    // Only steps on files whose name contains the text are counted (and can fail); empty: all.
    void watch_files_containing(std::string text) { watched_ = std::move(text); }
    // The nth counted step (from 1) fails with the error; 0 fails none.
    void fail_step(int n, int error)
    {
        fail_at_ = n;
        error_ = error;
    }
    // While paused, steps are neither counted nor failed: for the parts of a run that belong to
    // the caller, not to the command under test.
    void pause(bool paused) { paused_ = paused; }
    // Allocations of the engine's large buffers above this many bytes fail.
    void refuse_allocations_above(std::size_t bytes) { allocation_limit_ = bytes; }
    // The next time a writer is about to lock a file whose name ends with the text, the action
    // runs first (once): the other writer of a race, put exactly into the gap.
    void before_lock_of(std::string ending, std::function<void()> action)
    {
        lock_ending_ = std::move(ending);
        in_lock_gap_ = std::move(action);
    }

    const std::vector<SeenStep>& steps() const { return seen_; }
    // Whether the step to fail was reached.
    bool struck() const { return fail_at_ > 0 && static_cast<int>(seen_.size()) >= fail_at_; }

    int io_fault(IoStep step, std::string_view file) override;
    bool refuses_allocation(std::size_t bytes) override { return bytes > allocation_limit_; }
    void before_lock(std::string_view file) override;

private:
    std::string watched_;
    int fail_at_ = 0;
    int error_ = 0;
    bool paused_ = false;
    std::size_t allocation_limit_ = static_cast<std::size_t>(-1);
    std::vector<SeenStep> seen_;
    std::string lock_ending_;
    std::function<void()> in_lock_gap_;
};

} // namespace vantrel::testing
