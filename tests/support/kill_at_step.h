#pragma once
// Ends the process as a kill would (SIGKILL), just before the nth step of a kind on a file whose
// name ends with a text: a writer killed exactly there, in a child process (support/processes.h).
// The steps of that kind before it may be made to fail with an error (EINVAL for the renames of a
// file system that cannot swap two files).

#include <csignal>
#include <string>
#include <string_view>

#include "common/fault_injection.h"

namespace vantrel::testing {

class KillAtStep final : public FaultHook {
public:
    KillAtStep(IoStep step, std::string name_end, int nth, int others_fail_with = 0)
        : step_(step), name_end_(std::move(name_end)), nth_(nth), others_fail_with_(others_fail_with)
    {
        set_fault_hook(this);
    }
    ~KillAtStep() override { set_fault_hook(nullptr); }
    KillAtStep(const KillAtStep&) = delete;
    KillAtStep& operator=(const KillAtStep&) = delete;

    int io_fault(IoStep step, std::string_view file) override
    {
        if (step != step_)
            return 0;
        if (file.ends_with(name_end_) && ++seen_ == nth_)
            ::raise(SIGKILL);
        return others_fail_with_;
    }
    bool refuses_allocation(std::size_t) override { return false; }

private:
    IoStep step_;
    std::string name_end_;
    int nth_;
    int others_fail_with_;
    int seen_ = 0;
};

} // namespace vantrel::testing
