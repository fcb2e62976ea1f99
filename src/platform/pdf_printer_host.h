#pragma once
// A printer host for tests: every choice is a PDF printer writing the given file at the given
// resolution, on A4 paper whose whole sheet is printable. It records what the jobs did, can
// answer a choice as cancelled and can make one new page fail. Installed as the program's
// printer host for the lifetime of the object.

#include <string>
#include <vector>

#include "platform/printer_host.h"

namespace vantrel::platform {

class PdfPrinterHost final : public PrinterHost {
public:
    PdfPrinterHost(QString pdf_file, int dots_per_inch);
    ~PdfPrinterHost() override;
    PdfPrinterHost(const PdfPrinterHost&) = delete;
    PdfPrinterHost& operator=(const PdfPrinterHost&) = delete;

    std::unique_ptr<Printer> choose_printer(QWidget* owner) override;

    // The next choice answers as cancelled.
    void cancel_next_choice() { cancel_next_ = true; }
    // The n-th new page of the next document fails (from 1: the start of page n + 1).
    void fail_new_page(int n) { failing_page_ = n; }

    // What the printers did, in order: "choose", "cancel", "begin <name>", "refused", "page",
    // "page failed", "end", "end failed", "abort".
    const std::vector<std::string>& events() const { return events_; }
    // Documents begun and not yet ended or aborted.
    int open_documents() const { return open_documents_; }
    // The owner window of the last choice.
    QWidget* last_owner() const { return last_owner_; }

private:
    friend class RecordedPdfPrinter;

    QString pdf_file_;
    int dots_per_inch_;
    bool cancel_next_ = false;
    int failing_page_ = 0;
    std::vector<std::string> events_;
    int open_documents_ = 0;
    QWidget* last_owner_ = nullptr;
};

} // namespace vantrel::platform
