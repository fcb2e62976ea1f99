#pragma once
// File dialogs on Qt: a QFileDialog owned by the active window. "*.*" means every file.

#include <QStringList>

#include "common/file_dialog.h"

namespace vantrel {

class QtFileDialogHost final : public FileDialogHost {
public:
    // native: the platform's own dialog where there is one; Qt's widget dialog when false and
    // always without a display.
    explicit QtFileDialogHost(bool native = true) : native_(native) {}

    std::optional<std::string> run_file_dialog(const FileDialogRequest& request) override;

private:
    bool native_;
};

// The filters as QFileDialog takes them: "description (patterns)", "*.*" as "*".
QStringList qt_name_filters(const std::vector<FileFilter>& filters);

} // namespace vantrel
