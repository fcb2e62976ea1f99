/*
 * Checks that a QtPrinterHost is the global printer host only while it exists. It also checks that
 * its print dialog gives no printer when cancelled, and a printer with a usable device and no open
 * document when accepted. Where the machine has no printers, the chosen printer writes a PDF file
 * ending in Vantrel.pdf.
 */
#include "platform/qt_printer_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

namespace vantrel::platform {
namespace {

// Ends the print dialog as soon as it is up, accepting or cancelling it.
void answer_print_dialog(bool accept)
{
    // A zero-delay single shot runs only once an event loop spins, which happens inside the
    // dialog's own modal loop, so it must be queued before choose_printer is called.
    QTimer::singleShot(0, [accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog) << "the print dialog is shown";
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

TEST(QtPrinterHostTest, InstallsItselfForItsLifetime)
{
    {
        QtPrinterHost host;
        EXPECT_EQ(&host, &printer_host());
    }
    EXPECT_EQ(nullptr, printer_host().choose_printer(nullptr)) << "without a host every choice is cancelled";
}

TEST(QtPrinterHostTest, TheDialogChoosesOrCancels)
{
    QtPrinterHost host;
    answer_print_dialog(false);
    EXPECT_EQ(nullptr, host.choose_printer(nullptr));

    answer_print_dialog(true);
    std::unique_ptr<Printer> printer = host.choose_printer(nullptr);
    ASSERT_NE(nullptr, printer);
    EXPECT_GT(printer->device().logicalDpiX(), 0);
    EXPECT_GT(printer->device().width(), 0);
    EXPECT_FALSE(printer->document_open());
    // The PDF check is made only where no printer is installed, since otherwise the dialog's
    // default may be a real printer.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        auto* chosen = dynamic_cast<QPrinter*>(&printer->device());
        ASSERT_NE(nullptr, chosen);
        EXPECT_EQ(QPrinter::PdfFormat, chosen->outputFormat()) << "no printer installed: a PDF file";
        EXPECT_TRUE(chosen->outputFileName().endsWith("Vantrel.pdf"));
    }
}

} // namespace
} // namespace vantrel::platform
