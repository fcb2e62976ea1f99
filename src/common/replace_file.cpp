#include "common/replace_file.h"

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fault_injection.h"
#include "common/file_units.h"
#include "common/record_file.h"

namespace vantrel {

namespace {

std::string reason(int error) { return ios_reason(error); }

// Closes a descriptor once, whatever path leaves the write.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // The close is part of the write: its failure is a failed write.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_ = -1;
};

// An error of the step, injected or the system's; 0 when the call succeeded.
int step_error(IoStep step, const std::string& file, const std::function<int()>& call)
{
    if (const int injected = injected_io_fault(step, file); injected != 0)
        return injected;
    int result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
}

// The temporary file beside the target that becomes the target at commit.
class Replacement {
public:
    explicit Replacement(std::string target) : target_(std::move(target)) {}
    ~Replacement()
    {
        if (!committed_ && !temporary_.empty()) {
            descriptor_.reset(-1);
            ::unlink(temporary_.c_str());
        }
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Creates the temporary file under a name nothing else holds.
    int open()
    {
        for (int n = 0; n < temporary_name_attempts; ++n) {
            const std::string name = temporary_name_beside(target_, n);
            int fd = -1;
            const int error = step_error(IoStep::open, name, [&] {
                fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                return fd;
            });
            if (error == 0) {
                descriptor_.reset(fd);
                temporary_ = name;
                return 0;
            }
            if (error != EEXIST)
                return error;
        }
        return EEXIST;
    }

    int write(const char* bytes, std::size_t size)
    {
        if (const int injected = injected_io_fault(IoStep::write, temporary_); injected != 0)
            return injected;
        for (std::size_t done = 0; done < size;) {
            const ssize_t put = ::write(descriptor_.get(), bytes + done, size - done);
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += static_cast<std::size_t>(put);
        }
        return 0;
    }

    int set_mode(mode_t mode) { return ::fchmod(descriptor_.get(), mode) == 0 ? 0 : errno; }

    // The bytes reach the disk and the file closes before it takes the target's name.
    int commit()
    {
        if (const int error = step_error(IoStep::flush, temporary_, [&] { return ::fsync(descriptor_.get()); });
            error != 0)
            return error;
        if (const int error = step_error(IoStep::close, temporary_, [&] { return descriptor_.close(); });
            error != 0)
            return error;
        if (const int error = replace_file(temporary_, target_); error != 0)
            return error;
        committed_ = true;
        return 0;
    }

private:
    std::string target_;
    std::string temporary_;
    Descriptor descriptor_;
    bool committed_ = false;
};

std::optional<std::string> failure_of(int error)
{
    return error == 0 ? std::nullopt : std::optional<std::string>(reason(error));
}

} // namespace

std::string temporary_name_beside(std::string_view target, int attempt)
{
    return std::string(target) + (attempt == 0 ? "" : "." + std::to_string(attempt)) + ".tmp";
}

std::optional<std::string> write_file_replacing(std::string_view target, std::string_view bytes)
{
    Replacement file{std::string(target)};
    int error = file.open();
    if (error == 0)
        error = file.write(bytes.data(), bytes.size());
    if (error == 0)
        error = file.commit();
    return failure_of(error);
}

std::optional<std::string> copy_file_replacing(std::string_view source, std::string_view target)
{
    const std::string from_name(source);
    int from_fd = -1;
    if (const int error = step_error(IoStep::open, from_name, [&] {
            from_fd = ::open(from_name.c_str(), O_RDONLY | O_CLOEXEC);
            return from_fd;
        });
        error != 0)
        return reason(error);
    const Descriptor from(from_fd);
    struct stat source_stat {};
    if (::fstat(from.get(), &source_stat) != 0)
        return reason(errno);

    Replacement file{std::string(target)};
    int error = file.open();
    char buffer[65536];
    while (error == 0) {
        const ssize_t got = ::read(from.get(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno != EINTR)
                error = errno;
            continue;
        }
        error = file.write(buffer, static_cast<std::size_t>(got));
    }
    if (error == 0)
        error = file.set_mode(source_stat.st_mode & 07777);
    if (error == 0)
        error = file.commit();
    return failure_of(error);
}

} // namespace vantrel
