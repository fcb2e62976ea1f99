#pragma once
// Makes the disk or the memory fail on purpose. Installed for the lifetime of the object, the
// plan sees every open, write, flush, close and rename of the record and raw files, counts those
// on the files it watches, and fails the one it was told to with the errno given; it can also
// refuse the engine's large allocations above a size.

#include <cstddef>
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

    const std::vector<SeenStep>& steps() const { return seen_; }
    // Whether the step to fail was reached.
    bool struck() const { return fail_at_ > 0 && static_cast<int>(seen_.size()) >= fail_at_; }

    int io_fault(IoStep step, std::string_view file) override;
    bool refuses_allocation(std::size_t bytes) override { return bytes > allocation_limit_; }

private:
    std::string watched_;
    int fail_at_ = 0;
    int error_ = 0;
    bool paused_ = false;
    std::size_t allocation_limit_ = static_cast<std::size_t>(-1);
    std::vector<SeenStep> seen_;
};

} // namespace vantrel::testing
