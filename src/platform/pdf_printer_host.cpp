/*
 * Wraps each document of the PDF test printer so the host can watch it. Every step is passed to a
 * QPrinterDocument and logged in the host's events. The host's count of open documents rises on a
 * begun document and falls on its end or abort. A page failure armed on the host is taken by the
 * next printer made, so it affects one job only.
 */
#include "platform/pdf_printer_host.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <utility>

#include "platform/dialog.h"

namespace vantrel::platform {

class RecordedPdfPrinter final : public Printer {
public:
    // std::exchange takes the armed failing page and leaves 0 on the host, which means no failure.
    RecordedPdfPrinter(PdfPrinterHost& host, std::unique_ptr<QPrinter> printer)
        : host_(host), document_(std::move(printer)), failing_page_(std::exchange(host.failing_page_, 0))
    {
    }
    ~RecordedPdfPrinter() override { abort(); }

    QPagedPaintDevice& device() override { return document_.device(); }

    QPainter* begin_document(const QString& name) override
    {
        host_.events_.push_back("begin " + to_bytes(name));
        QPainter* painter = document_.begin_document(name);
        if (painter)
            ++host_.open_documents_;
        else
            host_.events_.emplace_back("refused");
        return painter;
    }

    bool new_page() override
    {
        ++pages_started_;
        // Example: with fail_new_page(2), the second call returns false without reaching the
        // document. failure_ then takes precedence over the document's own message.
        if (failing_page_ > 0 && pages_started_ == failing_page_) {
            host_.events_.emplace_back("page failed");
            failure_ = "the printer did not start a new page";
            return false;
        }
        const bool started = document_.new_page();
        host_.events_.emplace_back(started ? "page" : "page failed");
        return started;
    }

    bool end_document() override
    {
        // Read before ending, because ending drops the painter. The count falls for any document
        // that was open, even when ending it fails.
        const bool was_open = document_.document_open();
        const bool ended = document_.end_document();
        host_.events_.emplace_back(ended ? "end" : "end failed");
        if (was_open)
            --host_.open_documents_;
        return ended;
    }

    void abort() override
    {
        // Returns early on a closed document. Otherwise the destructor, running after
        // end_document, would log "abort" and lower the count a second time.
        if (!document_.document_open())
            return;
        document_.abort();
        host_.events_.emplace_back("abort");
        --host_.open_documents_;
    }

    bool document_open() const override { return document_.document_open(); }

    std::string failure() const override { return failure_.empty() ? document_.failure() : failure_; }
    QString output_file() const override { return document_.output_file(); }
    void set_output_file(const QString& file) override { document_.set_output_file(file); }

private:
    PdfPrinterHost& host_;
    QPrinterDocument document_;
    int failing_page_;
    int pages_started_ = 0;
    std::string failure_;
};

PdfPrinterHost::PdfPrinterHost(QString pdf_file, int dots_per_inch)
    : pdf_file_(std::move(pdf_file)), dots_per_inch_(dots_per_inch)
{
    set_printer_host(this);
}

PdfPrinterHost::~PdfPrinterHost()
{
    // Uninstalls only if no other host has been installed since.
    if (&printer_host() == this)
        set_printer_host(nullptr);
}

std::unique_ptr<Printer> PdfPrinterHost::choose_printer(QWidget* owner)
{
    last_owner_ = owner;
    events_.emplace_back("choose");
    // The flag is reset as it is read, so exactly one choice is cancelled.
    if (std::exchange(cancel_next_, false)) {
        events_.emplace_back("cancel");
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf_file_);
    printer->setResolution(dots_per_inch_);
    // A4 portrait with zero margins and full-page mode, so the device's origin is the sheet's
    // corner and its area is the whole sheet at dots_per_inch_.
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer->setFullPage(true);
    return std::make_unique<RecordedPdfPrinter>(*this, std::move(printer));
}

} // namespace vantrel::platform
