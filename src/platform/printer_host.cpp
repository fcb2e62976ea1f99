/*
 * Holds the process-wide printer host: a plain pointer that falls back to a host whose every
 * choice is null. Also implements QPrinterDocument, which runs a document on a QPrinter through
 * one owned QPainter. An active painter is the document's whole open state: begin creates it, and
 * end and abort drop it. Each step checks document_open first, and a refused step leaves a message
 * in failure_.
 */
#include "platform/printer_host.h"

#include <QPainter>
#include <QPrinter>

#include <utility>

#include "platform/dialog.h"

namespace vantrel::platform {
namespace {

class NoPrinterHost final : public PrinterHost {
public:
    std::unique_ptr<Printer> choose_printer(QWidget*) override { return nullptr; }
};

NoPrinterHost no_printer_host;
PrinterHost* installed_host = &no_printer_host;

bool prints_to_file(const QPrinter& printer)
{
    // A PDF format or any output file name counts as printing to a file, so a failure message
    // names the file.
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

} // namespace

QPrinterDocument::QPrinterDocument(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QPrinterDocument::~QPrinterDocument() { abort(); }

QPagedPaintDevice& QPrinterDocument::device() { return *printer_; }

QPainter* QPrinterDocument::begin_document(const QString& name)
{
    // A second begin while one is open is refused, and the open document is left untouched.
    if (document_open()) {
        failure_ = "a document is already being printed";
        return nullptr;
    }
    printer_->setDocName(name);
    auto painter = std::make_unique<QPainter>();
    // The painter is kept only when begin succeeds, so a failed begin leaves document_open false.
    if (!painter->begin(printer_.get())) {
        failure_ = prints_to_file(*printer_) ? "cannot write " + to_bytes(printer_->outputFileName())
                                             : "the printer did not accept the document";
        return nullptr;
    }
    painter_ = std::move(painter);
    // Only a successful begin clears an earlier failure message; the other successful steps leave
    // it in place.
    failure_.clear();
    return painter_.get();
}

bool QPrinterDocument::new_page()
{
    if (!document_open()) {
        failure_ = "no document is being printed";
        return false;
    }
    if (!printer_->newPage() || printer_->printerState() == QPrinter::Error) {
        failure_ = "the printer did not start a new page";
        return false;
    }
    return true;
}

bool QPrinterDocument::end_document()
{
    if (!document_open()) {
        failure_ = "no document is being printed";
        return false;
    }
    const bool ended = painter_->end();
    // The painter is dropped even when ending fails, so the document counts as closed either way
    // and a later abort does nothing.
    painter_.reset();
    if (!ended || printer_->printerState() == QPrinter::Error) {
        failure_ = prints_to_file(*printer_) ? "cannot write " + to_bytes(printer_->outputFileName())
                                             : "the printer did not finish the document";
        return false;
    }
    return true;
}

void QPrinterDocument::abort()
{
    if (!document_open())
        return;
    // A file printer cannot abort: it finishes the document, and the file it went to is for the
    // caller to drop (who made it beside the file to print to, and keeps the old one).
    printer_->abort();
    painter_->end();
    painter_.reset();
}

QString QPrinterDocument::output_file() const { return printer_->outputFileName(); }

void QPrinterDocument::set_output_file(const QString& file) { printer_->setOutputFileName(file); }

bool QPrinterDocument::document_open() const { return painter_ != nullptr && painter_->isActive(); }

PrinterHost& printer_host() { return *installed_host; }

// Null restores the fallback, so printer_host always has a host to return.
void set_printer_host(PrinterHost* host) { installed_host = host ? host : &no_printer_host; }

} // namespace vantrel::platform
