#pragma once

#include <memory>

class QPrinter;
class QWidget;

// Printing's edge to the desktop: the printer, the page set-up dialog and the print
// dialog. QtPrinter asks the user; tests answer without a person and print to PDF.
class PrinterSeam {
public:
    virtual ~PrinterSeam() = default;
    // A printer with the platform's settings; null when none can be had.
    virtual std::unique_ptr<QPrinter> createPrinter() = 0;
    // The page set-up dialog on printer's settings; false when the user cancelled.
    virtual bool pageSetup(QPrinter& printer, QWidget* parent) = 0;
    // The print dialog; false when the user cancelled.
    virtual bool printDialog(QPrinter& printer, QWidget* parent) = 0;
};
