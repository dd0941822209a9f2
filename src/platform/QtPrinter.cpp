/*
 * Makes high-resolution printers and runs Qt's page set-up and print dialogs. Before the print
 * dialog opens, its file-name field gets a PDF path named after the document, in the documents
 * folder or else the home folder.
 */
#include "QtPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

std::unique_ptr<QPrinter> QtPrinter::createPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A printer Qt cannot use gives null, as the seam promises.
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
    proposePrintFile(dialog, printer);
    return dialog.exec() == QDialog::Accepted;
}

QString proposedPrintFile(const QString& documentName)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder is used only when it is known and exists. For a document named "Klasse
    // 5/6" the path becomes "<folder>/Klasse 5-6.pdf".
    const QString folder = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    // A pupil's name may hold a slash, which a file name cannot.
    QString name = documentName;
    name.replace(u'/', u'-');
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void proposePrintFile(QPrintDialog& dialog, const QPrinter& printer)
{
    // No proposal is made when the document has no name, or when an output file is already set and
    // would be overwritten.
    if (printer.docName().isEmpty() || !printer.outputFileName().isEmpty())
        return;
    // The field is the dialog's own; without it Qt's proposal stands.
    if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        field->setText(QDir::toNativeSeparators(proposedPrintFile(printer.docName())));
}
