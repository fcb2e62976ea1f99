#pragma once
// The desktop's printer choice: the print dialog over a new printer for every job. Where no
// printer is installed the choice is a PDF file. Installed as the program's printer host for the
// lifetime of the object.

#include "platform/printer_host.h"

namespace vantrel::platform {

class QtPrinterHost final : public PrinterHost {
public:
    QtPrinterHost();
    ~QtPrinterHost() override;
    QtPrinterHost(const QtPrinterHost&) = delete;
    QtPrinterHost& operator=(const QtPrinterHost&) = delete;

    std::unique_ptr<Printer> choose_printer(QWidget* owner) override;
};

} // namespace vantrel::platform
