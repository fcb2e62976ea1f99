/*
 * Keeps one process-wide launcher pointer, which starts at a launcher that refuses every call and
 * is replaced through set_launcher. The Qt launcher turns a document into a URL for the desktop to
 * open, or sets up a QProcess and starts it detached.
 */
#include "platform/launcher.h"

#include "platform/dialog.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace vantrel::platform {
namespace {

class NoLauncher final : public Launcher {
public:
    // Each refusal carries a fixed reason, so a caller can still show why nothing opened.
    LaunchResult open_document(std::string_view) override { return {false, "no launcher installed"}; }
    LaunchResult start_detached(std::string_view, const std::vector<std::string>&, std::string_view) override
    {
        return {false, "no launcher installed"};
    }
};

NoLauncher no_launcher;
Launcher* installed = &no_launcher;

} // namespace

bool is_address(std::string_view document)
{
    return document.find("://") != std::string_view::npos;
}

Launcher& launcher() { return *installed; }

// nullptr restores the refusing launcher, so launcher() never dereferences null.
void set_launcher(Launcher* launcher) { installed = launcher ? launcher : &no_launcher; }

LaunchResult QtLauncher::open_document(std::string_view document)
{
    const QString text = to_qstring(document);
    // A plain path goes through fromLocalFile, so it is made a file URL and not parsed as an
    // address.
    const QUrl url = is_address(document) ? QUrl(text) : QUrl::fromLocalFile(text);
    if (QDesktopServices::openUrl(url))
        return {true, {}};
    // openUrl reports only success or failure, so the reason is fixed.
    return {false, "the desktop could not open it"};
}

LaunchResult QtLauncher::start_detached(std::string_view program, const std::vector<std::string>& arguments,
                                        std::string_view working_folder)
{
    // The QProcess only carries the settings; startDetached starts a process that outlives it, and
    // on failure errorString gives the system's reason.
    QProcess process;
    process.setProgram(to_qstring(program));
    QStringList args;
    for (const std::string& argument : arguments)
        args.append(to_qstring(argument));
    process.setArguments(args);
    process.setWorkingDirectory(to_qstring(working_folder));
    if (process.startDetached())
        return {true, {}};
    return {false, to_bytes(process.errorString())};
}

} // namespace vantrel::platform
