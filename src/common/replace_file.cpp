#include "common/replace_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {

std::string reason(int error) { return std::strerror(error); }

// Closes a descriptor once, whatever path leaves the copy.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // The close is part of the write: its failure is a failed copy.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::optional<std::string> copy_bytes(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0)
            return std::nullopt;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return reason(errno);
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return reason(errno);
            }
            done += put;
        }
    }
}

} // namespace

std::optional<std::string> copy_file_replacing(std::string_view source, std::string_view target)
{
    const std::string from_name(source);
    const std::string to_name(target);
    Descriptor from(::open(from_name.c_str(), O_RDONLY | O_CLOEXEC));
    if (from.get() < 0)
        return reason(errno);
    struct stat source_stat {};
    if (::fstat(from.get(), &source_stat) != 0)
        return reason(errno);

    const std::filesystem::path target_path(to_name);
    std::string temporary = (target_path.parent_path() / ("." + target_path.filename().string() + ".XXXXXX")).string();
    Descriptor to(::mkstemp(temporary.data()));
    if (to.get() < 0)
        return reason(errno);

    std::optional<std::string> failure = copy_bytes(from.get(), to.get());
    if (!failure && ::fchmod(to.get(), source_stat.st_mode & 07777) != 0)
        failure = reason(errno);
    if (!failure && ::fsync(to.get()) != 0)
        failure = reason(errno);
    if (to.close() != 0 && !failure)
        failure = reason(errno);
    if (!failure && std::rename(temporary.c_str(), to_name.c_str()) != 0)
        failure = reason(errno);
    if (failure)
        ::unlink(temporary.c_str());
    return failure;
}

} // namespace vantrel
