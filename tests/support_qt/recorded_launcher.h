#pragma once
// A launcher for tests: records every document opened and every program started, opens and
// starts nothing, and answers from what the test set. Installed for the lifetime of the object.

#include "platform/launcher.h"

#include <string>
#include <vector>

namespace vantrel::testing {

struct StartedProgram {
    std::string program;
    std::vector<std::string> arguments;
    std::string working_folder;

    bool operator==(const StartedProgram&) const = default;
};

class RecordedLauncher final : public platform::Launcher {
public:
    RecordedLauncher() { platform::set_launcher(this); }
    ~RecordedLauncher() override { platform::set_launcher(nullptr); }
    RecordedLauncher(const RecordedLauncher&) = delete;
    RecordedLauncher& operator=(const RecordedLauncher&) = delete;

    // Every later call fails with this reason.
    void fail_with(std::string reason) { failure_ = std::move(reason); }

    platform::LaunchResult open_document(std::string_view document) override
    {
        opened.emplace_back(document);
        return answer();
    }
    platform::LaunchResult start_detached(std::string_view program, const std::vector<std::string>& arguments,
                                          std::string_view working_folder) override
    {
        started.push_back({std::string(program), arguments, std::string(working_folder)});
        return answer();
    }

    std::vector<std::string> opened;
    std::vector<StartedProgram> started;

private:
    platform::LaunchResult answer() const
    {
        if (failure_.empty())
            return {true, {}};
        return {false, failure_};
    }

    std::string failure_;
};

} // namespace vantrel::testing
