#pragma once
// Work in processes of their own, for tests of writers that meet.

#include <functional>
#include <vector>

namespace vantrel::testing {

// Runs each worker in a child process of its own, all at once, and waits for them: the exit codes
// (128 + the signal for a child that a signal ended). A child ends without running the parent's
// clean-up.
std::vector<int> in_processes(const std::vector<std::function<int()>>& workers);

// Does the write again while the file is in use (another writer holds it), a generous number of
// times at most; its last status.
int while_in_use(const std::function<int()>& write);

} // namespace vantrel::testing
