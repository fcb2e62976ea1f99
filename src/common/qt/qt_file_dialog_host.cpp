/*
 * Runs open and save dialogs on QFileDialog for the common file-dialog requests. run_file_dialog
 * builds the dialog from the request, using qt_name_filters to turn each filter into Qt's
 * "description (patterns)" form. It returns the first chosen file, converted back to bytes by the
 * file-name codec. It returns nothing when there is no widget application, when the dialog is
 * cancelled, or when no file was chosen.
 */
#include "common/qt/qt_file_dialog_host.h"

#include <QApplication>
#include <QFileDialog>

#include "common/qt/display_text.h"
#include "platform/dialog.h"

namespace vantrel {
namespace {

// "*.sim;*.dat" as "*.sim *.dat"; "*.*" matches names without a point too, as on the host.
QString qt_patterns(const std::string& patterns)
{
    QStringList result;
    // Empty parts between semicolons are skipped and each pattern is trimmed: "*.sim; *.dat" gives
    // "*.sim *.dat".
    for (const QString& pattern : platform::to_qstring(patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString one = pattern.trimmed();
        result.append(one == QLatin1String("*.*") ? QStringLiteral("*") : one);
    }
    // A filter with no patterns at all matches every file.
    return result.isEmpty() ? QStringLiteral("*") : result.join(QLatin1Char(' '));
}

} // namespace

QStringList qt_name_filters(const std::vector<FileFilter>& filters)
{
    QStringList result;
    for (const FileFilter& filter : filters) {
        QString description = platform::to_qstring(filter.description);
        // A description that already names its patterns in parentheses names them once.
        const QString named = QLatin1Char('(') + platform::to_qstring(filter.patterns) + QLatin1Char(')');
        // Only an exact trailing match with the raw patterns is chopped: "Spectra (*.sim)" with
        // patterns "*.sim" becomes "Spectra" and then gets "(*.sim)" back once.
        if (description.endsWith(named))
            description.chop(named.size());
        description = description.trimmed();
        result.append(description + QStringLiteral(" (") + qt_patterns(filter.patterns) + QLatin1Char(')'));
    }
    return result;
}

std::optional<std::string> QtFileDialogHost::run_file_dialog(const FileDialogRequest& request)
{
    // A core application without widgets can show no dialog, so the request yields nothing.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return std::nullopt;

    QFileDialog dialog(QApplication::activeWindow(), platform::to_qstring(request.title));
    const bool saving = request.kind == FileDialogKind::save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only a file that exists; saving accepts any name.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Without a display (tests) only Qt's own dialog can be answered.
    const bool native = native_ && QGuiApplication::platformName() != QLatin1String("offscreen");
    dialog.setOption(QFileDialog::DontUseNativeDialog, !native);
    // Overwrite confirmation is turned off unless the request asks for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
    const QStringList filters = qt_name_filters(request.filters);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The first filter is the one shown at the start.
        dialog.selectNameFilter(filters.front());
    }
    if (!request.folder.empty())
        dialog.setDirectory(to_file_name(request.folder));
    if (!request.name.empty())
        dialog.selectFile(to_file_name(request.name));
    if (!request.default_extension.empty())
        dialog.setDefaultSuffix(platform::to_qstring(request.default_extension));

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    // Only the first selected file is returned; both file modes pick a single file.
    return from_file_name(chosen.front());
}

} // namespace vantrel
