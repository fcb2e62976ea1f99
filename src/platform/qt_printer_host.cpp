/*
 * Shows the print dialog over a fresh high-resolution QPrinter for every job and hands an accepted
 * printer to a QPrinterDocument. The host installs itself on construction and uninstalls only if
 * it is still the current host.
 */
#include "platform/qt_printer_host.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace vantrel::platform {

QtPrinterHost::QtPrinterHost() { set_printer_host(this); }

QtPrinterHost::~QtPrinterHost()
{
    if (&printer_host() == this)
        set_printer_host(nullptr);
}

std::unique_ptr<Printer> QtPrinterHost::choose_printer(QWidget* owner)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // With no printers installed, the printer is preset to a PDF file named Vantrel.pdf in the
    // current directory.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QDir::current().absoluteFilePath(QStringLiteral("Vantrel.pdf")));
    }
    QPrintDialog dialog(printer.get(), owner);
    // The choice of printer and paper only: every job prints everything it has.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Rejecting the dialog discards the printer and returns null, the cancelled answer.
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return std::make_unique<QPrinterDocument>(std::move(printer));
}

} // namespace vantrel::platform
