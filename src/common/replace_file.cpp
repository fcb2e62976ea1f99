/*
 * Writes or copies bytes into a file that takes a target's place. Replacement opens a
 * FileReplacement for the target, takes over its descriptor, writes through it and commits by
 * closing and then calling FileReplacement::commit. The steps run in that order, with set_mode
 * before commit when copying. The first nonzero error skips the rest, and failure_of turns it into
 * a reason.
 */
#include "common/replace_file.h"

#include <cerrno>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fault_injection.h"
#include "common/file_replacement.h"
#include "common/record_file.h"

namespace vantrel {

namespace {

// Closes a descriptor once, whatever path leaves the write.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        // close() sets fd_ to -1, so the destructor never closes it a second time.
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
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
    // An injected fault is returned without making the call; a negative result interrupted by a
    // signal is retried.
    if (const int injected = injected_io_fault(step, file); injected != 0)
        return injected;
    int result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
}

// The file written for the target, taking the target's place at commit.
class Replacement {
public:
    explicit Replacement(std::string target) : target_(std::move(target)) {}

    int open()
    {
        if (const int status = checked_name(target_, target_); status != ios_ok)
            return status;
        if (const int status = file_.open(target_, false); status != ios_ok)
            return status;
        descriptor_ = std::make_unique<Descriptor>(file_.take_descriptor());
        // A negative descriptor from take_descriptor is reported through errno.
        return descriptor_->get() < 0 ? errno : 0;
    }

    int write(const char* bytes, std::size_t size)
    {
        if (const int injected = injected_io_fault(IoStep::write, file_.written_name()); injected != 0)
            return injected;
        // Partial writes continue from where they stopped: size 10000 with 4096 put writes the
        // remaining 5904 from offset 4096; the injected fault is checked once, before any byte.
        for (std::size_t done = 0; done < size;) {
            const ssize_t put = ::write(descriptor_->get(), bytes + done, size - done);
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += static_cast<std::size_t>(put);
        }
        return 0;
    }

    int set_mode(mode_t mode) { return file_.set_mode(mode); }

    // The file closes, and its bytes reach the disk before it takes the target's place.
    int commit()
    {
        const std::string& name = file_.written_name();
        // A failed close returns before commit, so the file never takes the target's place.
        if (const int error = step_error(IoStep::close, name, [&] { return descriptor_->close(); }); error != 0)
            return error;
        return file_.commit();
    }

private:
    std::string target_;
    FileReplacement file_;   // put back, when not committed, as it ends
    std::unique_ptr<Descriptor> descriptor_;
};

std::optional<std::string> failure_of(int error)
{
    // An error of 0 gives no reason, which callers read as success.
    return error == 0 ? std::nullopt : std::optional<std::string>(ios_reason(error));
}

} // namespace

std::optional<std::string> write_file_replacing(std::string_view target, std::string_view bytes)
{
    Replacement file{std::string(target)};
    int error = file.open();
    // Each step runs only while every earlier one returned 0.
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
            // The source is opened read-only and close-on-exec; the Descriptor made from it closes
            // it on every return after this.
            from_fd = ::open(from_name.c_str(), O_RDONLY | O_CLOEXEC);
            return from_fd;
        });
        error != 0)
        return ios_reason(error);
    const Descriptor from(from_fd);
    struct stat source_stat {};
    if (::fstat(from.get(), &source_stat) != 0)
        return ios_reason(errno);

    Replacement file{std::string(target)};
    int error = file.open();
    char buffer[65536];
    while (error == 0) {
        const ssize_t got = ::read(from.get(), buffer, sizeof buffer);
        // A read of 0 bytes is end of file; an interrupted read leaves error at 0 and is tried
        // again.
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
