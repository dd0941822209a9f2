#pragma once

#include "platform/PrinterSeam.h"

#include <QString>

class QPrintDialog;

class QtPrinter : public PrinterSeam {
public:
    std::unique_ptr<QPrinter> createPrinter() override;
    bool pageSetup(QPrinter& printer, QWidget* parent) override;
    bool printDialog(QPrinter& printer, QWidget* parent) override;
};

// Where a print into a file goes unless the user says otherwise: the documents folder
// (else home) and the document's name, so one print does not offer to overwrite the last.
QString proposedPrintFile(const QString& documentName);

// Puts that proposal into the print dialog's file field, for a printer with a document
// name that has no output file yet. Qt's own proposal is "print.pdf" in the working folder.
void proposePrintFile(QPrintDialog& dialog, const QPrinter& printer);
