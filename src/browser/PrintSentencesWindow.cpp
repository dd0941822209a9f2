/*
 * The print window lists the sections of the phrase database and prints the numbered variants of
 * the chosen ones. Construction builds the controls with their design geometry, then Event_Open
 * reads the sections into pPrintCategories and one row each. "Drucken" runs PrintSelectedCats:
 * page setup, then collectSelectedSections builds pTempPrintContainer from a head and one block
 * per section and level and puts it into a hidden text field. After the print dialog, printPages
 * lays out that field's document with PhraseListPages. The two main buttons are hidden for the
 * whole run and shown again on every path.
 */
#include "browser/PrintSentencesWindow.h"

#include "browser/PhraseListPages.h"
#include "browser/SectionListBox.h"
#include "browser/SentenceListPrint.h"
#include "controls/ControlFonts.h"
#include "controls/LockedEdges.h"
#include "controls/Pictures.h"
#include "controls/PrintedFile.h"
#include "foundation/AppServices.h"
#include "foundation/MakerSite.h"
#include "foundation/PreferencesClass.h"
#include "foundation/TextNumber.h"
#include "phrases/PhraseLibrary.h"
#include "platform/Platform.h"
#include "platform/PrinterSeam.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

namespace {

// The design size that every geometry below is given in; LockedEdges gets it along with the
// window, which starts at this size.
constexpr int kWidth = 486;
constexpr int kHeight = 424;
// One-letter names for the edges a control is locked to, combined as in L | R | B.
constexpr Qt::Edges L = Qt::LeftEdge;
constexpr Qt::Edges T = Qt::TopEdge;
constexpr Qt::Edges R = Qt::RightEdge;
constexpr Qt::Edges B = Qt::BottomEdge;

// Font sizes in points of one logical pixel each, like the geometry.
constexpr int kSystemFontSize = 13;
constexpr int kSmallSystemFontSize = 11;
// The body of the printed list, in real points on paper.
constexpr int kPrintFontPoints = 11;
// Every print run copies this into pPaperMargin before laying out pages.
constexpr int kPaperMargin = 40;

// Where a row of the section list keeps the names of its section.
constexpr int kSuperColumn = 2;
constexpr int kAreaColumn = 3;
constexpr int kNameRole = Qt::UserRole;
constexpr int kSubNameRole = Qt::UserRole + 1;

// The cells show the class range, the super category and the area text, while the roles keep the
// raw names, so sectionOfRow rebuilds the section without taking the shown text apart.
QTreeWidgetItem* sectionRow(const SentenceListPrint::Section& section)
{
    auto* row = new QTreeWidgetItem({section.startClass, section.endClass, section.superCategory,
                                     SentenceListPrint::areaText(section)});
    row->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
    row->setData(kSuperColumn, kNameRole, section.superCategory);
    row->setData(kAreaColumn, kNameRole, section.mainCategory);
    row->setData(kAreaColumn, kSubNameRole, section.subCategory);
    return row;
}

// The values follow the field order of Section; the class range comes from the cells, the names
// from the roles set in sectionRow.
SentenceListPrint::Section sectionOfRow(const QTreeWidgetItem& row)
{
    return {row.text(0), row.text(1), row.data(kSuperColumn, kNameRole).toString(),
            row.data(kAreaColumn, kNameRole).toString(), row.data(kAreaColumn, kSubNameRole).toString()};
}

} // namespace

PrintSentencesWindow* PrintSentencesWindow::instance()
{
    // QPointer becomes null once the window deletes itself on close, so the next call builds a new
    // window and reads the database again.
    static QPointer<PrintSentencesWindow> window;
    if (!window)
        window = new PrintSentencesWindow;
    return window;
}

PrintSentencesWindow::PrintSentencesWindow()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("PrintSentencesWindow"));
    setWindowTitle(QStringLiteral("Satzlistendruck"));
    // While the window is open, the other windows of the application take no input.
    setWindowModality(Qt::ApplicationModal);
    // Closing discards the window and its list; the next opening reads the database anew.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this window is not counted toward quitting the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(300, 250);
    resize(kWidth, kHeight);
    createControls();
    Event_Open();
}

void PrintSentencesWindow::createControls()
{
    m_edges = new LockedEdges(this, QSize(kWidth, kHeight));
    // Each control is named, parented to the window and handed to LockedEdges with its design
    // geometry and the edges it is locked to.
    const auto add = [this](auto* control, const char* name, QRect geometry, Qt::Edges locks) {
        control->setObjectName(QLatin1String(name));
        control->setParent(this);
        m_edges->lock(control, geometry, locks);
        return control;
    };

    m_rectangle1 = add(new QFrame, "Rectangle1", {0, 335, 486, 89}, L | R | B);
    m_rectangle1->setFrameShape(QFrame::Box);
    m_rectangle1->setStyleSheet(QStringLiteral("QFrame#Rectangle1 { background: white; border: 1px solid; "
                                               "border-color: rgb(115,115,115) rgb(216,216,216) "
                                               "rgb(216,216,216) rgb(115,115,115); }"));

    m_canvas1 = add(new QLabel, "Canvas1", {10, 347, 107, 71}, L | B);
    m_canvas1->setPixmap(Pictures::PromoPicture1());
    m_canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_canvas1->setCursor(Qt::PointingHandCursor);
    // Clicks on the picture reach eventFilter, which opens the book page.
    m_canvas1->installEventFilter(this);

    m_staticText2 = add(new QLabel(QStringLiteral("Alle Formulierungen gibt es auch als Buch: nach Klassenstufen "
                                                  "geordnet, zum Nachschlagen am Schreibtisch und zum Mitnehmen "
                                                  "in die Zeugniskonferenz.")),
                        "StaticText2", {128, 347, 350, 57}, L | R | B);
    m_staticText2->setWordWrap(true);
    m_staticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont noteFont = systemFont(kSmallSystemFontSize);
    noteFont.setBold(true);
    m_staticText2->setFont(noteFont);
    QPalette notePalette = m_staticText2->palette();
    notePalette.setColor(QPalette::WindowText, QColor(21, 58, 100));
    m_staticText2->setPalette(notePalette);

    m_bevelButton1 = add(new QPushButton(QStringLiteral("Mehr Info...")), "BevelButton1", {381, 393, 85, 22}, R | B);
    QFont linkFont = systemFont(kSmallSystemFontSize);
    linkFont.setUnderline(true);
    m_bevelButton1->setFont(linkFont);
    m_bevelButton1->setFocusPolicy(Qt::NoFocus);
    m_bevelButton1->setAutoDefault(false);
    connect(m_bevelButton1, &QPushButton::clicked, this, &PrintSentencesWindow::BevelButton1_Action);

    m_staticText1 = add(new QLabel(QStringLiteral("Wählen Sie in der Liste die gewünschten Satzbereiche  aus und "
                                                  "klicken Sie dann auf die Schaltfläche \"Drucken\".")),
                        "StaticText1", {20, 14, 446, 45}, L | R);
    m_staticText1->setWordWrap(true);
    m_staticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_staticText1->setFont(systemFont(kSystemFontSize));

    m_catListBox = add(new SectionListBox, "CatListBox", {18, 56, 448, 183}, L | T | R | B);
    m_catListBox->setFont(systemFont(kSmallSystemFontSize));
    m_catListBox->setColumnCount(4);
    m_catListBox->setHeaderLabels({QStringLiteral("Klasse von"), QStringLiteral("bis"), QStringLiteral("Kategorie"),
                                   QStringLiteral("Bereich")});

    m_pushButton1 = add(new QPushButton(QStringLiteral("Nichts")), "PushButton1", {397, 253, 69, 22}, R | B);
    m_pushButton1->setAutoDefault(false);
    connect(m_pushButton1, &QPushButton::clicked, this, &PrintSentencesWindow::PushButton1_Action);
    m_pushButton2 = add(new QPushButton(QStringLiteral("Alles")), "PushButton2", {316, 253, 69, 22}, R | B);
    m_pushButton2->setAutoDefault(false);
    connect(m_pushButton2, &QPushButton::clicked, this, &PrintSentencesWindow::PushButton2_Action);

    m_separator1 = add(new QFrame, "Separator1", {18, 282, 448, 11}, L | R | B);
    m_separator1->setFrameShape(QFrame::HLine);
    m_separator1->setFrameShadow(QFrame::Sunken);

    m_printButton = add(new QPushButton(QStringLiteral("Drucken")), "PrintButton", {373, 299, 91, 22}, R | B);
    // Return starts the print; the other buttons turn off auto-default, so focus on them does not
    // take Return away from this one.
    m_printButton->setDefault(true);
    connect(m_printButton, &QPushButton::clicked, this, &PrintSentencesWindow::PrintButton_Action);
    // Escape rejects the dialog, which closes it like this button.
    m_cancelButton = add(new QPushButton(QStringLiteral("Abbrechen")), "CancelButton", {258, 299, 91, 22}, R | B);
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &PrintSentencesWindow::CancelButton_Action);

    // The hidden field holds the print text; its document, in this font, is what PhraseListPages
    // lays out, so the font set here is the body font on paper.
    m_printContainerField = add(new QTextEdit, "PrintContainerField", {19, 289, 227, 34}, L | R | B);
    m_printContainerField->setAcceptRichText(false);
    QFont printFont = QApplication::font();
    printFont.setPointSize(kPrintFontPoints);
    m_printContainerField->setFont(printFont);
    m_printContainerField->hide();

    m_printProgressBar = add(new QProgressBar, "PrintProgressBar", {19, 262, 285, 15}, L | R | B);
    // The maximum is set again later: to the row count while collecting, then to 0 for a busy bar
    // while the print dialog is open.
    m_printProgressBar->setRange(0, 100);
    m_printProgressBar->setValue(0);
    m_printProgressBar->setTextVisible(false);
    m_printProgressBar->hide();
    m_edges->growForTexts();

    // The columns share the list's width as it is after the texts have their room.
    const int width = m_catListBox->width() - 2 * m_catListBox->frameWidth();
    const int percents[] = {15, 10, 20, 55};
    for (int column = 0; column < 4; ++column)
        m_catListBox->setColumnWidth(column, width * percents[column] / 100);
}

void PrintSentencesWindow::Event_Open()
{
    pPrintCategories = BuildCatList();
    FillCatListBox(pPrintCategories);
}

QList<SentenceListPrint::Section> PrintSentencesWindow::BuildCatList()
{
    return SentenceListPrint::sectionList(AppServices::instance()->phrases().pSentenceDB);
}

void PrintSentencesWindow::FillCatListBox(const QList<SentenceListPrint::Section>& sections)
{
    if (sections.isEmpty())
        return;
    m_catListBox->clear();
    QList<QTreeWidgetItem*> rows;
    for (const SentenceListPrint::Section& section : sections)
        rows.append(sectionRow(section));
    m_catListBox->addTopLevelItems(rows);
    // No row starts selected and none is current, so a print before any choice adds no sections.
    m_catListBox->clearSelection();
    m_catListBox->setCurrentItem(nullptr);
}

bool PrintSentencesWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The click on the picture is not claimed: the label goes on with it.
    if (watched == m_canvas1 && event->type() == QEvent::MouseButtonPress)
        Canvas1_MouseDown();
    // The base result is returned, so the press still reaches the label.
    return QDialog::eventFilter(watched, event);
}

void PrintSentencesWindow::Canvas1_MouseDown()
{
    AppServices::instance()->platform().web->openUrl(MakerSite::bookPage());
}

void PrintSentencesWindow::BevelButton1_Action()
{
    AppServices::instance()->platform().web->openUrl(MakerSite::bookPage());
}

void PrintSentencesWindow::PushButton1_Action()
{
    // This clears from code, so the rule in SectionListBox::selectionCommand that keeps one row
    // selected does not stop it.
    m_catListBox->clearSelection();
}

void PrintSentencesWindow::PushButton2_Action()
{
    m_catListBox->selectAll();
}

void PrintSentencesWindow::PrintButton_Action()
{
    PrintSelectedCats();
}

void PrintSentencesWindow::CancelButton_Action()
{
    // With WA_DeleteOnClose this also deletes the window.
    close();
}

void PrintSentencesWindow::InitPrintContainer()
{
    // The field is cleared too, so the emptiness test in PrintSelectedCats sees only this run's
    // text; with no rows the field stays empty and nothing is printed.
    pTempPrintContainer = SentenceListPrint::printTextHead(QDate::currentDate());
    m_printContainerField->clear();
}

void PrintSentencesWindow::InsertIntoPrintContainer(int startClass, int endClass, const QString& categoryHeading,
                                                    int level, const QString& variants)
{
    pTempPrintContainer += SentenceListPrint::sectionBlock(startClass, endClass, categoryHeading, level, variants);
}

void PrintSentencesWindow::PrintSelectedCats()
{
    // Hidden buttons cannot start a second run or close the window during this one.
    m_cancelButton->hide();
    m_printButton->hide();

    AppServices* app = AppServices::instance();
    PrinterSeam* printers = app->platform().printer;
    const std::unique_ptr<QPrinter> printer = printers->createPrinter();
    const auto printerMissing = [app] {
        QApplication::beep();
        app->ShowOKDialog(QStringLiteral("Drucker nicht gefunden!"),
                          QStringLiteral("Der Drucker wurde nicht gefunden oder es ist keiner eingestellt!"),
                          QStringLiteral("OK"));
    };
    // The title names the class level the phrase window shows; a print into a file
    // proposes it as the file's name.
    if (printer)
        printer->setDocName(QStringLiteral("Satzliste Klasse %1").arg(app->prefs().GetLastClass()));
    if (!printer) {
        printerMissing();
    } else if (printers->pageSetup(*printer, this)) {
        InitPrintContainer();
        if (m_catListBox->topLevelItemCount() > 0)
            collectSelectedSections();
        // A maximum of 0 shows a busy bar; repaint draws it at once, before the modal print dialog
        // takes over.
        m_printProgressBar->setMaximum(0);
        m_printProgressBar->repaint();
        const bool accepted = printers->printDialog(*printer, this);
        pPaperMargin = kPaperMargin;
        // An empty list leaves nothing to lay out: no sheet goes through the printer.
        if (accepted && !m_printContainerField->document()->isEmpty()) {
            // A printer that refuses to start has printed nothing: say so rather than end quietly.
            QString reason;
            // printPages fails only when the painter will not start on the printer, which is
            // reported like a missing printer; a print into a file is then checked for
            // completeness, with reason filled in.
            if (!printPages(*printer))
                printerMissing();
            else if (!printedFileIsComplete(*printer, &reason))
                app->ShowOKDialog(
                    QStringLiteral("Drucken nicht möglich"),
                    QStringLiteral("Die Satzliste wurde nicht vollständig in die Datei „%1“ geschrieben: %2")
                        .arg(QDir::toNativeSeparators(printer->outputFileName()), reason),
                    QStringLiteral("OK"));
        }
    }

    // Reached on every path, including a missing printer or a cancelled dialog.
    m_printProgressBar->hide();
    m_printProgressBar->repaint();
    m_cancelButton->show();
    m_printButton->show();
}

void PrintSentencesWindow::collectSelectedSections()
{
    const int rows = m_catListBox->topLevelItemCount();
    // The bar counts all rows, while only selected ones move it: with rows 2 and 7 of 10 selected
    // it shows 3 and then 8.
    m_printProgressBar->setMaximum(rows);
    m_printProgressBar->show();

    QList<int> selectedRows;
    QList<SentenceListPrint::Section> sections;
    for (int row = 0; row < rows; ++row) {
        if (!m_catListBox->isRowSelected(row))
            continue;
        selectedRows.append(row);
        sections.append(sectionOfRow(*m_catListBox->topLevelItem(row)));
    }
    // One query serves every selected row; the rows then go into the text in list order.
    const auto variants =
        SentenceListPrint::numberedVariants(AppServices::instance()->phrases().pSentenceDB, sections, pUseDuSentences);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const SentenceListPrint::Section& section = sections[i];
        // A section with names A, B and C gets the heading "A : B : C".
        const QString heading = section.superCategory + QStringLiteral(" : ") + section.mainCategory
                                + QStringLiteral(" : ") + section.subCategory;
        for (int level = SentenceListPrint::kFirstLevel; level <= SentenceListPrint::kLastLevel; ++level) {
            const QString& levelVariants = variants[i][level - SentenceListPrint::kFirstLevel];
            if (!levelVariants.isEmpty())
                InsertIntoPrintContainer(leadingInteger(section.startClass), leadingInteger(section.endClass),
                                         heading, level, levelVariants);
        }
        m_printProgressBar->setValue(selectedRows[i] + 1);
        m_printProgressBar->repaint();
    }
    // The whole text goes into the field at once, as plain text in the field's font.
    m_printContainerField->setPlainText(pTempPrintContainer);
}

bool PrintSentencesWindow::printPages(QPrinter& printer)
{
    // The pages work on a clone of the field's document, so the field's own layout is left as it
    // is.
    const PhraseListPages pages(*m_printContainerField->document(), printer, pPaperMargin);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = 1; page <= pages.count(); ++page) {
        pages.paint(painter, page);
        // A new sheet is started only between pages, so none follows the last page.
        if (page < pages.count())
            printer.newPage();
    }
    // The run counts as started only if the painter also ends without error.
    return painter.end();
}
