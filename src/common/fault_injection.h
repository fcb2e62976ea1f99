#pragma once
// Where tests make the disk or the memory fail. Every open, write, flush, close and rename of the
// record files and the raw files, the mode a new file takes before its rename, every sync of a
// file or a folder to the disk, and every growth of a large engine buffer, asks here first; and
// every lock a writer takes on a file it has opened is announced here first, so that a test can
// put a second writer into the gap between the open and the lock. Without an installed hook (the
// program never installs one) each question is one load and one branch; tests install a hook
// through tests/support/fault_plan.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantrel {

// flush: buffered bytes handed to the system; sync: a file's bytes, or a folder's entries, on the
// disk.
enum class IoStep : std::uint8_t { open, write, flush, close, rename, mode, sync };

class FaultHook {
public:
    virtual ~FaultHook() = default;
    // The errno that this step on the named file fails with, or 0 to let it go ahead.
    virtual int io_fault(IoStep step, std::string_view file) = 0;
    // True when an allocation of this many bytes is to fail as if the memory could not be had.
    virtual bool refuses_allocation(std::size_t bytes) = 0;
    // The named file, opened, is about to be locked.
    virtual void before_lock(std::string_view file) { (void)file; }
};

namespace fault_injection_detail {
inline FaultHook* installed_hook = nullptr;
} // namespace fault_injection_detail

// Installs a hook (not owned); nullptr removes it. For tests and fuzz targets only.
inline void set_fault_hook(FaultHook* hook) { fault_injection_detail::installed_hook = hook; }

inline int injected_io_fault(IoStep step, std::string_view file)
{
    FaultHook* hook = fault_injection_detail::installed_hook;
    return hook == nullptr ? 0 : hook->io_fault(step, file);
}

inline void announce_lock(std::string_view file)
{
    if (FaultHook* hook = fault_injection_detail::installed_hook)
        hook->before_lock(file);
}

inline bool injected_allocation_failure(std::size_t bytes)
{
    FaultHook* hook = fault_injection_detail::installed_hook;
    return hook != nullptr && hook->refuses_allocation(bytes);
}

} // namespace vantrel
