#pragma once

#include "platform/PrinterSeam.h"

class QtPrinter : public PrinterSeam {
public:
    std::unique_ptr<QPrinter> createPrinter() override;
    bool pageSetup(QPrinter& printer, QWidget* parent) override;
    bool printDialog(QPrinter& printer, QWidget* parent) override;
};
