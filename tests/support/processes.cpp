#include "processes.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/record_file.h"

namespace vantrel::testing {

std::vector<int> in_processes(const std::vector<std::function<int()>>& workers)
{
    std::vector<pid_t> children;
    for (const std::function<int()>& work : workers) {
        const pid_t child = ::fork();
        // _exit skips the parent's atexit handlers and stream flushes in the child. Only the low 8
        // bits of work()'s result survive as the exit status.
        if (child == 0)
            ::_exit(work());
        children.push_back(child);
    }
    std::vector<int> codes;
    for (const pid_t child : children) {
        int status = 0;
        // A failed fork is reported as -1 in that worker's place, keeping codes aligned with
        // workers.
        if (child < 0 || ::waitpid(child, &status, 0) != child)
            codes.push_back(-1);
        else
            codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    return codes;
}

int while_in_use(const std::function<int()>& write)
{
    int status = ios_error::in_use;
    // Stops at the first status other than in_use, or after a million attempts; in that case it
    // returns in_use.
    for (int attempt = 0; attempt < 1'000'000 && status == ios_error::in_use; ++attempt) {
        status = write();
        // Yielding lets the writer that holds the file run and release it.
        if (status == ios_error::in_use)
            ::sched_yield();
    }
    return status;
}

} // namespace vantrel::testing
