#pragma once
// The printer: the user chooses one for a job, and the job draws its pages with a QPainter on
// the printer's device. Coordinates are device pixels with the origin at the top-left corner of
// the printable area. The desktop installs a host that shows the print dialog; tests install one
// that prints into a PDF file; without a host every choice answers as cancelled.
//
//   std::unique_ptr<Printer> printer = printer_host().choose_printer(owner);
//   if (!printer) return;                          // cancelled: print nothing
//   QPainter* painter = printer->begin_document("Simulation report");
//   ... draw; printer->new_page(); ... draw ...
//   printer->end_document();                        // or abort(); destroying an open one aborts

#include <QString>

#include <memory>
#include <string>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace vantrel::platform {

class Printer {
public:
    virtual ~Printer() = default;

    // The device of the pages: its logicalDpiX/Y, width() and height() are the printer's
    // resolution and printable area in pixels. Valid for the printer's whole life.
    virtual QPagedPaintDevice& device() = 0;
    // Starts the document and its first page. The painter draws on the current page until
    // end_document() or abort(); null when the printer refuses the document.
    virtual QPainter* begin_document(const QString& name) = 0;
    // Ends the page and starts the next; false when the printer fails.
    virtual bool new_page() = 0;
    // Ends the last page and the document; false when the printer fails to finish it.
    virtual bool end_document() = 0;
    // Drops the document: nothing more is printed. Does nothing when no document is open.
    virtual void abort() = 0;
    virtual bool document_open() const = 0;
    // Why the last step failed, to be shown after the file name in a message.
    virtual std::string failure() const = 0;
    // The file the document goes to, where the printer prints to one; empty otherwise.
    virtual QString output_file() const = 0;
    // Another file for the document begun next to go to.
    virtual void set_output_file(const QString& file) = 0;
};

// A Printer over a QPrinter the caller has set up (printer chosen, resolution, output file).
class QPrinterDocument final : public Printer {
public:
    explicit QPrinterDocument(std::unique_ptr<QPrinter> printer);
    ~QPrinterDocument() override;
    QPrinterDocument(const QPrinterDocument&) = delete;
    QPrinterDocument& operator=(const QPrinterDocument&) = delete;

    QPagedPaintDevice& device() override;
    QPainter* begin_document(const QString& name) override;
    bool new_page() override;
    bool end_document() override;
    void abort() override;
    bool document_open() const override;
    std::string failure() const override { return failure_; }
    QString output_file() const override;
    void set_output_file(const QString& file) override;

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::string failure_;
};

class PrinterHost {
public:
    virtual ~PrinterHost() = default;
    // Lets the user choose the printer (owner: the window the choice belongs to, may be null).
    // Every call starts from the default printer: no choice of an earlier job carries over.
    // Null when the user cancelled or no printer can be used.
    virtual std::unique_ptr<Printer> choose_printer(QWidget* owner) = 0;
};

PrinterHost& printer_host();
// Installs a host (not owned); nullptr puts back the one that answers every choice as cancelled.
void set_printer_host(PrinterHost* host);

} // namespace vantrel::platform
