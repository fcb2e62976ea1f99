/*
 * Builds hostile test conditions: sparse files that hold a huge run of NULs without using disk
 * space, and a limit on the address space of the current process. cap_address_space measures the
 * current use through address_space_in_use and adds the allowance, so a cap is always set relative
 * to what the process already holds.
 */
#include "hostile_files.h"

#include <fstream>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

namespace vantrel::testing {

void write_with_hole(const std::filesystem::path& file, std::string_view head, std::size_t hole,
                     std::string_view tail)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    // Seeking past the end leaves a gap that the next write extends over. With head "ab", hole 10
    // and tail "z", the file is 13 bytes long and bytes 2 to 11 read as NUL.
    out.seekp(static_cast<std::streamoff>(head.size() + hole));
    out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    // Stream errors are sticky, so this single check covers the seek and both writes.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::size_t address_space_in_use()
{
    // The first field of statm is the total program size, counted in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void cap_address_space(std::size_t more)
{
    rlimit cap{};
    if (::getrlimit(RLIMIT_AS, &cap) != 0)
        throw std::runtime_error("cannot tell the address space limit");
    const rlim_t wanted = address_space_in_use() + more;
    // Only the soft limit changes. A finite hard limit caps it: with 200 MiB in use and 64 MiB
    // more, the soft limit becomes 264 MiB unless the hard limit is lower.
    cap.rlim_cur = cap.rlim_max == RLIM_INFINITY || wanted < cap.rlim_max ? wanted : cap.rlim_max;
    if (::setrlimit(RLIMIT_AS, &cap) != 0)
        throw std::runtime_error("cannot cap the address space");
}

} // namespace vantrel::testing
