#pragma once
// What opens a document or an address with the program the desktop associates with it, and
// starts another program without waiting for it. The desktop installs the Qt launcher; tests
// install one that records; without one nothing is opened or started, and each call fails.

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::platform {

struct LaunchResult {
    bool started = false;
    std::string reason;   // why it failed, in the system's words; empty on success
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // A local file by its path, or an address with a scheme ("https://...").
    virtual LaunchResult open_document(std::string_view document) = 0;
    // Starts the program with exactly these arguments (each one argument, never split or quoted
    // again) in the working folder, and returns at once.
    virtual LaunchResult start_detached(std::string_view program, const std::vector<std::string>& arguments,
                                        std::string_view working_folder) = 0;
};

// An address with a scheme ("https://..."), not a local file.
bool is_address(std::string_view document);

Launcher& launcher();
// Installs a launcher (not owned); nullptr puts back the one that does nothing.
void set_launcher(Launcher* launcher);

// The launcher of the desktop: QDesktopServices::openUrl and QProcess::startDetached.
class QtLauncher final : public Launcher {
public:
    LaunchResult open_document(std::string_view document) override;
    LaunchResult start_detached(std::string_view program, const std::vector<std::string>& arguments,
                                std::string_view working_folder) override;
};

} // namespace vantrel::platform
