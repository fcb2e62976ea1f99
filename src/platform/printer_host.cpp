#include "platform/printer_host.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "common/descriptor_bytes.h"
#include "common/fault_injection.h"
#include "common/file_replacement.h"
#include "common/record_file.h"
#include "common/retrying_open.h"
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
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

std::string file_name_bytes(const QString& name) { return QFile::encodeName(name).toStdString(); }

// Whether the PDF written to the file is whole: the printer does not tell of a write that
// failed (a full disk), but a PDF cut short lacks its last line, "%%EOF".
bool is_a_whole_pdf(const std::string& name)
{
    const int fd = open_retrying(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    constexpr std::string_view end = "%%EOF";
    constexpr off_t tail = 32;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const off_t from = size > tail ? size - tail : 0;
    const std::optional<std::string> bytes = size < 0 ? std::nullopt : bytes_at(fd, from, static_cast<std::size_t>(size - from));
    ::close(fd);
    if (!bytes)
        return false;
    const std::size_t last = bytes->find_last_not_of("\r\n");
    return last != std::string::npos && std::string_view(*bytes).substr(0, last + 1).ends_with(end);
}

} // namespace

QPrinterDocument::QPrinterDocument(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QPrinterDocument::~QPrinterDocument() { abort(); }

QPagedPaintDevice& QPrinterDocument::device() { return *printer_; }

QPainter* QPrinterDocument::begin_document(const QString& name)
{
    if (document_open()) {
        failure_ = "a document is already being printed";
        return nullptr;
    }
    printer_->setDocName(name);
    if (!printer_->outputFileName().isEmpty() && !begin_file())
        return nullptr;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
        failure_ = prints_to_file(*printer_) ? cannot_write(ios_ok) : "the printer did not accept the document";
        drop_file();
        return nullptr;
    }
    painter_ = std::move(painter);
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
    painter_.reset();
    if (!ended || printer_->printerState() == QPrinter::Error) {
        failure_ = prints_to_file(*printer_) ? cannot_write(ios_ok) : "the printer did not finish the document";
        drop_file();
        return false;
    }
    return end_file();
}

void QPrinterDocument::abort()
{
    if (!document_open())
        return;
    // A file printer cannot abort: it is finished, and then the old file stays and the new one
    // goes, so that no half document is left behind.
    printer_->abort();
    painter_->end();
    painter_.reset();
    drop_file();
}

// The printer writes to the file a replacement makes for the file printed to (beside it, the
// user's alone, held); the old file is kept until the document is ended.
bool QPrinterDocument::begin_file()
{
    output_file_ = printer_->outputFileName();
    auto file = std::make_unique<FileReplacement>();
    if (const int status = file->open(file_name_bytes(output_file_), false); status != ios_ok) {
        failure_ = cannot_write(status);
        return false;
    }
    printer_->setOutputFileName(QFile::decodeName(QByteArray::fromStdString(file->written_name())));
    file_ = std::move(file);
    return true;
}

// The document the printer has written and closed takes its file's place once it is on the disk.
bool QPrinterDocument::end_file()
{
    if (!file_)
        return true;
    const std::string& written = file_->written_name();
    int status = injected_io_fault(IoStep::write, written);
    if (status == ios_ok && printer_->outputFormat() == QPrinter::PdfFormat && !is_a_whole_pdf(written))
        status = EIO;
    if (status == ios_ok)
        status = injected_io_fault(IoStep::close, written);
    if (status == ios_ok)
        status = file_->commit();
    if (status != ios_ok) {
        failure_ = cannot_write(status);
        drop_file();
        return false;
    }
    file_.reset();
    printer_->setOutputFileName(output_file_);
    return true;
}

// The old file as it was, and no new one.
void QPrinterDocument::drop_file()
{
    if (!file_)
        return;
    file_->drop_written();
    file_->put_back();
    file_.reset();
    printer_->setOutputFileName(output_file_);
}

std::string QPrinterDocument::cannot_write(int status) const
{
    const QString& name = output_file_.isEmpty() ? printer_->outputFileName() : output_file_;
    std::string text = "cannot write " + to_bytes(name);
    if (status != ios_ok)
        text += ": " + ios_reason(status);
    return text;
}

bool QPrinterDocument::document_open() const { return painter_ != nullptr && painter_->isActive(); }

PrinterHost& printer_host() { return *installed_host; }

void set_printer_host(PrinterHost* host) { installed_host = host ? host : &no_printer_host; }

} // namespace vantrel::platform
