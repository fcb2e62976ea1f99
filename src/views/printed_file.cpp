#include "views/printed_file.h"

#include <QFile>

#include <algorithm>
#include <string>
#include <utility>

#include "common/fault_injection.h"
#include "common/file_replacement.h"
#include "common/record_file.h"
#include "platform/dialog.h"

namespace vantrel::views {
namespace {

std::string name_bytes(const QString& name) { return QFile::encodeName(name).toStdString(); }
QString name_text(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

// Whether the file holds a whole PDF, as every printer of Qt 6 writes to a file: the printer does
// not tell of a write that failed (a full disk), but a PDF cut short lacks its last line, "%%EOF".
bool is_a_whole_pdf(const QString& name)
{
    QFile file(name);
    constexpr qint64 tail = 32;
    if (!file.open(QIODevice::ReadOnly) || !file.seek(std::max<qint64>(0, file.size() - tail)))
        return false;
    return file.read(tail).trimmed().endsWith("%%EOF");
}

class PrinterThroughATemporaryFile final : public platform::Printer {
public:
    explicit PrinterThroughATemporaryFile(std::unique_ptr<platform::Printer> printer) : printer_(std::move(printer)) {}
    ~PrinterThroughATemporaryFile() override { abort(); }
    PrinterThroughATemporaryFile(const PrinterThroughATemporaryFile&) = delete;
    PrinterThroughATemporaryFile& operator=(const PrinterThroughATemporaryFile&) = delete;

    QPagedPaintDevice& device() override { return printer_->device(); }

    QPainter* begin_document(const QString& name) override
    {
        failure_.clear();
        if (!printer_->document_open() && !printer_->output_file().isEmpty() && !begin_file())
            return nullptr;
        QPainter* painter = printer_->begin_document(name);
        if (painter == nullptr)
            fail_in_the_printer();
        return painter;
    }

    bool new_page() override { return printer_->new_page(); }

    bool end_document() override
    {
        if (!printer_->end_document()) {
            fail_in_the_printer();
            return false;
        }
        return end_file();
    }

    void abort() override
    {
        printer_->abort();
        drop_file();
    }

    bool document_open() const override { return printer_->document_open(); }

    std::string failure() const override { return failure_.empty() ? printer_->failure() : failure_; }

    QString output_file() const override { return file_ ? target_ : printer_->output_file(); }
    void set_output_file(const QString& file) override { printer_->set_output_file(file); }

private:
    // The printer writes to the file that a replacement makes for the file printed to.
    bool begin_file()
    {
        target_ = printer_->output_file();
        auto file = std::make_unique<FileReplacement>();
        if (const int status = file->open(name_bytes(target_), false); status != ios_ok) {
            failure_ = cannot_write(status);
            target_.clear();
            return false;
        }
        written_file_ = name_text(file->written_name());
        printer_->set_output_file(written_file_);
        file_ = std::move(file);
        return true;
    }

    // The document the printer has written and closed takes its file's place once on the disk.
    bool end_file()
    {
        if (!file_)
            return true;
        const std::string& written = file_->written_name();
        int status = injected_io_fault(IoStep::write, written);
        if (status == ios_ok && !is_a_whole_pdf(written_file_)) {
            failure_ = "cannot write " + platform::to_bytes(target_) + ": the document was not written whole";
            drop_file();
            return false;
        }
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
        forget_file();
        return true;
    }

    // The printer's reason names the file it wrote, which the user knows by the file printed to.
    void fail_in_the_printer()
    {
        failure_ = printer_->failure();
        const std::string written = name_bytes(written_file_);
        const std::string target = name_bytes(target_);
        if (file_ && !written.empty())
            for (std::size_t at = failure_.find(written); at != std::string::npos;
                 at = failure_.find(written, at + target.size()))
                failure_.replace(at, written.size(), target);
        drop_file();
    }

    // The old file as it was, and no new one.
    void drop_file()
    {
        if (!file_)
            return;
        file_->drop_written();
        file_->put_back();
        file_.reset();
        forget_file();
    }

    void forget_file()
    {
        printer_->set_output_file(target_);
        written_file_.clear();
    }

    std::string cannot_write(int status) const
    {
        return "cannot write " + platform::to_bytes(target_) + ": " + ios_reason(status);
    }

    std::unique_ptr<platform::Printer> printer_;
    std::unique_ptr<FileReplacement> file_;
    QString target_;         // the file printed to
    QString written_file_;   // where the printer writes the document meanwhile
    std::string failure_;
};

} // namespace

std::unique_ptr<platform::Printer> printing_through_a_temporary_file(std::unique_ptr<platform::Printer> printer)
{
    if (!printer)
        return printer;
    return std::make_unique<PrinterThroughATemporaryFile>(std::move(printer));
}

} // namespace vantrel::views
