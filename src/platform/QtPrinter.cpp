#include "QtPrinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

std::unique_ptr<QPrinter> QtPrinter::createPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    return printer;
}

bool QtPrinter::pageSetup(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::printDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
