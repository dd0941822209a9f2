/*
 * Prints the rating form on one page. PrintWindow gets a printer from the platform's printer seam,
 * runs page set-up and the print dialog, opens a QPainter on the printer and hands it to
 * PrintPage. PrintPage switches to point units and draws one block per main category, shifted
 * right by kBlockOffset per block. Each block draws a PrintRatingBar, which forwards to
 * FormDrawing::drawRatingBar, and one PrintSubTable per sub category. The template widgets built
 * by createControls use the same constants but are separate from this drawing path.
 */
#include "ratingform/PrintKopfnotenformularWindow.h"

#include "controls/PrintedFile.h"
#include "foundation/AppServices.h"
#include "phrases/PhraseLibrary.h"
#include "platform/Platform.h"
#include "platform/PrinterSeam.h"
#include "pupilrecord/Schueler.h"
#include "ratingform/FormDrawing.h"
#include "ratingform/KNFormText.h"
#include "ratingform/KNRatingBarCanvas.h"

#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPrinter>

using namespace FormDrawing;

namespace {

// The page is laid out for two main categories side by side, each with up to three
// sub-category tables of up to nine criteria; more runs on past them, never onto a
// second page.
constexpr int kBlockOffset = 400;
constexpr int kLeft = 20;
constexpr int kTableTop = 53;
constexpr int kTableSpacing = 160;
constexpr int kTableWidth = 342;
constexpr int kRowHeight = 15;
// Bars always have four segments, one for each label FormDrawing draws.
constexpr int kSegments = 4;
constexpr int kTemplateTables = 3;

QStringList entries(const QString& list, QChar separator)
{
    // Splitting an empty QString gives one empty entry; returning an empty list instead keeps a
    // missing value from drawing an empty category or table.
    return list.isEmpty() ? QStringList() : list.split(separator);
}

QString weightText(double weight)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Shortest form without group separators in the default locale: 2.0 prints "2", and 1.5 prints
    // "1,5" under a German locale.
    return locale.toString(weight, 'g', QLocale::FloatingPointShortest);
}

// text centred in the column starting at left, on baseline.
void drawCentred(QPainter& page, const QString& text, int left, int columnWidth, int baseline)
{
    // Column 15 wide, text 5 wide and left 100 give a start of 105; the start is truncated to a
    // whole unit.
    const double start = left + (columnWidth - textWidth(page, text)) / 2;
    drawText(page, static_cast<int>(start), baseline, text);
}

void reportPrintFailure(const QString& text)
{
    AppServices::instance()->ShowOKDialog(QStringLiteral("Drucken nicht möglich"), text, QString());
}

} // namespace

PrintKopfnotenformularWindow* PrintKopfnotenformularWindow::instance()
{
    // QPointer resets to null if the window is deleted, so the next call builds a new one.
    static QPointer<PrintKopfnotenformularWindow> window;
    if (!window)
        window = new PrintKopfnotenformularWindow;
    return window;
}

PrintKopfnotenformularWindow::PrintKopfnotenformularWindow()
{
    setObjectName(QStringLiteral("PrintKopfnotenformularWindow"));
    setWindowTitle(QStringLiteral("Kopfnoten"));
    resize(779, 539);
    createControls();
}

void PrintKopfnotenformularWindow::createControls()
{
    // The template mirrors the printed layout: a main bar per block, a bar and a column
    // of row labels (title and nine criteria) per table.
    auto indexed = [](QWidget* control, const QString& name, int index) {
        control->setObjectName(name);
        control->setProperty("index", index);
    };
    for (int block = 0; block < 2; ++block) {
        const int left = kLeft + block * kBlockOffset;
        auto* mainBar = new KNRatingBarCanvas(this);
        indexed(mainBar, QStringLiteral("KNRatingBarMain"), block);
        mainBar->pFontSize = 8;
        mainBar->setGeometry(150 + block * kBlockOffset, 35, 212, 16);
        for (int table = 0; table < kTemplateTables; ++table) {
            // Tables are numbered across both blocks: block 1, table 2 is number 5, and its labels
            // are named "KNStaticText_6" with index 0 to 9.
            const int number = block * kTemplateTables + table;
            const int top = kTableTop + table * kTableSpacing;
            auto* bar = new KNRatingBarCanvas(this);
            indexed(bar, QStringLiteral("KNRatingBarCanvas1"), number);
            bar->pFontSize = 8;
            bar->setGeometry(left + 114, top + 2, 128, 12);
            // Ten rows: the sub category's title row and nine criteria.
            for (int row = 0; row < 10; ++row) {
                auto* label = new KNFormText(this);
                indexed(label, QStringLiteral("KNStaticText_%1").arg(number + 1), row);
                label->setGeometry(left + 4, top + row * kRowHeight, 248, kRowHeight);
            }
        }
    }
}

void PrintKopfnotenformularWindow::PrintWindow(const Schueler& record, bool withData)
{
    PrinterSeam& printing = *AppServices::instance()->platform().printer;
    // A null printer means none is available, and this is reported instead of opening dialogs.
    const std::unique_ptr<QPrinter> printer = printing.createPrinter();
    if (!printer) {
        reportPrintFailure(QStringLiteral("Es ist kein Drucker eingerichtet."));
        return;
    }
    // Set before pageSetup so that the dialog opens in landscape with this document name.
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(documentTitle(record, withData));
    // A false result from either dialog ends the print silently, before any painting starts.
    if (!printing.pageSetup(*printer, nullptr) || !printing.printDialog(*printer, nullptr))
        return;

    QPainter page;
    // If begin fails, nothing has been drawn, so only the refusal is reported.
    if (!page.begin(printer.get())) {
        reportPrintFailure(QStringLiteral("Der Drucker konnte den Beurteilungsbogen nicht annehmen."));
        return;
    }
    PrintPage(page, record, withData);
    QString reason;
    // A failed end or an error state counts as an incomplete print; only a print that passed both
    // checks is then checked as a written file, with the reason in the message.
    if (!page.end() || printer->printerState() == QPrinter::Error)
        reportPrintFailure(QStringLiteral("Der Beurteilungsbogen konnte nicht vollständig gedruckt werden."));
    else if (!printedFileIsComplete(*printer, &reason))
        reportPrintFailure(QStringLiteral("Der Beurteilungsbogen wurde nicht vollständig in die Datei „%1“ geschrieben: %2")
                               .arg(QDir::toNativeSeparators(printer->outputFileName()), reason));
}

QString PrintKopfnotenformularWindow::documentTitle(const Schueler& record, bool withData)
{
    const QString form = QStringLiteral("Beurteilungsbogen");
    if (!withData)
        return form;
    // Both parts are trimmed and empty ones are dropped: with only a surname the title is "<Name>
    // Beurteilungsbogen", and with neither it is the plain form title.
    QStringList names = {record.getName().trimmed(), record.getVorname().trimmed()};
    names.removeAll(QString());
    return names.isEmpty() ? form : names.join(QStringLiteral(", ")) + u' ' + form;
}

void PrintKopfnotenformularWindow::PrintPage(QPainter& page, const Schueler& record, bool withData)
{
    // Must come first: every coordinate below is in points, and setTextSize reads the scale this
    // sets.
    usePointUnits(page);
    setColour(page, Qt::black);
    // Sub categories come from the record, which was built from the same head-grade
    // table in the same order; only the main categories need the database.
    const QStringList mainCategories = entries(AppServices::instance()->phrases().GetKopfnotenMainCats(), u'\n');
    for (qsizetype i = 0; i < mainCategories.size(); ++i) {
        const QString& mainCategory = mainCategories[i];
        const int offset = static_cast<int>(i) * kBlockOffset;
        // The page header is drawn once, with the first block, and carries the pupil's name only
        // on a filled form.
        if (i == 0) {
            QString header = QStringLiteral("Beurteilungsbogen für: ");
            if (withData)
                header += record.getVorname() + u' ' + record.getName();
            setTextSize(page, 12);
            setBold(page, false);
            drawText(page, 254, 27, header);
        }
        setTextSize(page, 11.25);
        setBold(page, false);
        drawText(page, kLeft + offset, 43, mainCategory);
        if (withData)
            PrintRatingBar(page, 150 + offset, 35, 212, 14, record.getRating(mainCategory, {}, {}), kSegments, 6);

        const QStringList subCategories = entries(record.getSubCats2MainCat(mainCategory), u'|');
        for (qsizetype j = 0; j < subCategories.size(); ++j) {
            // Tables stack 160 points apart from 53: at 53, 213 and 373.
            PrintSubTable(page, kLeft + offset, kTableTop + static_cast<int>(j) * kTableSpacing, kTableWidth,
                          kRowHeight, record, mainCategory, subCategories[j], withData);
        }
    }
}

void PrintKopfnotenformularWindow::PrintSubTable(QPainter& page, int x, int y, int width, int rowHeight,
                                                 const Schueler& record, const QString& mainCategory,
                                                 const QString& subCategory, bool withData)
{
    const QStringList sgns = entries(record.getSGNs2Cat(mainCategory, subCategory), u'|');
    // rows counts the criteria only; the title row comes on top, so a table is rows + 1 rows high.
    const int rows = static_cast<int>(sgns.size());
    const int right = x + width;
    // With 15-point rows the baseline sits 12 points below each row's top.
    const int textBaseline = rowHeight - 3;

    // 15 / 2 + 2 gives 9.5 points for the title; headings and criteria get 8.5, and the cross
    // 10.5.
    setTextSize(page, rowHeight / 2.0 + 2);
    setBold(page, true);
    drawText(page, x + 4, y + textBaseline, subCategory);
    if (withData)
        PrintRatingBar(page, x + 114, y + 2, 128, 12, record.getRating(mainCategory, subCategory, {}), kSegments, 7);

    // Column k of six runs from right - (7 - k) * rowHeight: the weight, then the
    // ratings 1 ("--") to 5 ("++").
    static const QStringList headings = {QStringLiteral("G"), QStringLiteral("--"), QStringLiteral("-"),
                                         QStringLiteral("o"), QStringLiteral("+"), QStringLiteral("++")};
    setTextSize(page, rowHeight / 2.0 + 1);
    for (int k = 1; k <= 6; ++k)
        drawCentred(page, headings[k - 1], right - (7 - k) * rowHeight, rowHeight, y + textBaseline);
    setBold(page, false);

    for (int i = 1; i <= rows; ++i) {
        const QString& sgn = sgns[i - 1];
        const int baseline = y + rowHeight * i + textBaseline;
        setTextSize(page, rowHeight / 2.0 + 1);
        drawText(page, x + 8, baseline, record.getSatz2SGN(sgn));
        drawCentred(page, weightText(record.getGewicht(mainCategory, subCategory, sgn)), right - 6 * rowHeight,
                    rowHeight, baseline);
        // The rating is truncated, so 3.7 crosses column 3 ("o"); anything outside 1 to 5, on a
        // filled form or not, draws no cross.
        const int rating = static_cast<int>(record.getRating(mainCategory, subCategory, sgn));
        if (withData && rating >= 1 && rating <= 5) {
            setTextSize(page, rowHeight / 2.0 + 3);
            // Rating r goes to the column from right - (6 - r) * rowHeight: rating 1 lands in the
            // "--" column at right - 75.
            drawCentred(page, QStringLiteral("X"), right - (6 - rating) * rowHeight, rowHeight, baseline);
        }
        // Drawn at each row's top; the first is the rule under the heading row, and the frame
        // closes the last row.
        line(page, x, y + rowHeight * i, right, y + rowHeight * i);
    }
    for (int k = 1; k <= 6; ++k)
        line(page, right - k * rowHeight, y, right - k * rowHeight, y + (rows + 1) * rowHeight);
    // The extra unit of width and two of height take the frame's bottom and right edges just
    // beyond the last rule and column.
    frameRect(page, x, y, width + 1, (rows + 1) * rowHeight + 2);
}

void PrintKopfnotenformularWindow::PrintRatingBar(QPainter& page, int x, int y, int width, int height, double value,
                                                  int segments, int labelSize)
{
    drawRatingBar(page, x, y, width, height, value, segments, labelSize);
}
