/*
 * Tests the window that prints chosen sections of the phrase list, together with the query behind
 * its section list, the print text, the page layout and the dialogs around printing. One TestApp
 * with a database built from kGroups serves the whole run. Before each test, init resets the
 * printer double, the recorded messages and web pages, and the PDF file. Afterwards, cleanup
 * closes the window and verifies it is gone, so each test opens a new window that reads the
 * database as it then stands. Tests that add rows delete them again so kListRows stays true, and
 * prints go through the printer double into a PDF whose pages are counted.
 */
#include "FileSizeLimit.h"
#include "PhraseGroups.h"
#include "TestApp.h"
#include "app/App.h"
#include "browser/PhraseListPages.h"
#include "browser/PrintSentencesWindow.h"
#include "browser/SectionListBox.h"
#include "browser/SentenceListPrint.h"
#include "foundation/PreferencesClass.h"
#include "phrases/PhraseLibrary.h"
#include "platform/AppPaths.h"
#include "platform/QtPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// The phrase groups of the fixture database, in table order.
const QList<PhraseGroup> kGroups = {
    // One place with sections 0, 1, 2 and 6; section 2 has no "Du" form.
    {"Arbeitsverhalten", "Lernbereitschaft", "Interesse", 0, 1, 4, 1, "#Er/Sie# zeigt Interesse.\r_ lernt gern.",
     "Du zeigst Interesse."},
    {"Arbeitsverhalten", "Lernbereitschaft", "Interesse", 1, 1, 4, 2, "#Er/Sie# zeigt wenig Interesse.",
     "Du zeigst wenig Interesse."},
    {"Arbeitsverhalten", "Lernbereitschaft", "Interesse", 2, 1, 4, 3, "_ zeigt kaum Interesse.", ""},
    {"Arbeitsverhalten", "Lernbereitschaft", "Interesse", 6, 1, 4, 4, "Stufe sechs wird nie gedruckt.", ""},
    // Range 3 to 10: its print takes what applies to class 3. Group 11 comes first in
    // the table at level 2 but starts at class 5.
    {"Sozialverhalten", "Kooperation", "Gruppenarbeit", 1, 3, 10, 10, "_ hilft anderen.", ""},
    {"Sozialverhalten", "Kooperation", "Gruppenarbeit", 2, 5, 10, 11, "Erst ab Klasse 5.", ""},
    {"Sozialverhalten", "Kooperation", "Gruppenarbeit", 2, 3, 4, 12, "_ hilft manchmal.", ""},
    // Class 9 sorts before class 10; a super category sorts before a lower group number.
    {"Arbeitsverhalten", "Sorgfalt", "Heftführung", 0, 10, 10, 6, "Das Heft ist ordentlich.", ""},
    {"Arbeitsverhalten", "Sorgfalt", "Heftführung", 0, 9, 9, 5, "#Sein/Ihr# Heft ist sauber.", ""},
    {"Allgemein", "Auftreten", "Höflichkeit", 0, 1, 4, 20, "_ ist höflich.", ""},
    // A second group at the same place and level: the first one counts, even where its
    // "Du" form is empty.
    {"Arbeitsverhalten", "Lernbereitschaft", "Interesse", 2, 1, 4, 13, "Zweite Gruppe.", "Du zeigst kaum Interesse."},
    // Sections above 1 only: no row of their own in the list.
    {"Arbeitsverhalten", "Sorgfalt", "Ordnung", 3, 1, 4, 7, "Ordnung fehlt.", ""},
    // Out of the class range 1 to 10: not listed.
    {"Arbeitsverhalten", "Ausdauer", "Vorschule", 0, 0, 1, 8, "Vor der Schule.", ""},
    {"Arbeitsverhalten", "Ausdauer", "Oberstufe", 0, 5, 11, 9, "Nach Klasse 10.", ""},
};

using Section = SentenceListPrint::Section;

// One row per group of section 0 or 1 whose class range lies within 1 to 10, sorted by start class
// as a number and then by super category. So Höflichkeit (group 20) comes before Interesse (group
// 1), class 9 comes before class 10, and Interesse appears twice, once for each of its groups 1
// and 2.
const QList<Section> kListRows = {
    {"1", "4", "Allgemein", "Auftreten", "Höflichkeit"},
    {"1", "4", "Arbeitsverhalten", "Lernbereitschaft", "Interesse"},
    {"1", "4", "Arbeitsverhalten", "Lernbereitschaft", "Interesse"},
    {"3", "10", "Sozialverhalten", "Kooperation", "Gruppenarbeit"},
    {"9", "9", "Arbeitsverhalten", "Sorgfalt", "Heftführung"},
    {"10", "10", "Arbeitsverhalten", "Sorgfalt", "Heftführung"},
};
// Indices into kListRows, and so into the window's list.
constexpr int kHoeflichkeitRow = 0;
constexpr int kInteresseRow = 1;
constexpr int kGruppenarbeitRow = 3;

// The head that every print text starts with: a title line, today's date in the system locale's
// long format, and an empty line.
QString printHead()
{
    return QStringLiteral("SATZLISTENDRUCK Kobalund\nDatum: ")
           + QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat) + QStringLiteral("\n\n");
}

// Counts page objects in the PDF; the lookahead keeps "/Type /Pages", the page tree, out of the
// count. Latin-1 maps each byte to one character, so any byte sequence decodes. Returns -1 when
// the file cannot be opened.
int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

} // namespace

class PrintListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sectionListOfTheDatabase();
    void namesWithSeparatorsPrintAsStored();
    void listRowsAsGiven();
    void printTakesWhatOneLookUpWouldFind();
    void allAndNothing();
    void clicksKeepOneSelectedRow();
    void printTextOfSelectedSections_data();
    void printTextOfSelectedSections();
    void cancelledDialogsPrintNothing_data();
    void cancelledDialogsPrintNothing();
    void missingPrinterIsReported_data();
    void missingPrinterIsReported();
    void fileCutShortIsReported();
    void printIsTitledWithTheClassLevel_data();
    void printIsTitledWithTheClassLevel();
    void printIntoFileProposesNameInDocuments_data();
    void printIntoFileProposesNameInDocuments();
    void longListContinuesOnFurtherPages();
    void bodyStartsAtTheMarginOfHeaderAndRules();
    void unreadableDatabaseGivesAnEmptyList();
    void closingDiscardsTheWindow();
    void advertOpensTheBookPage();
    void resizingFollowsTheLockedEdges();

private:
    PhraseLibrary& library() { return m_fixture->app().phrases(); }
    // The printer double of the fixture, whose switches and counters the tests set and read.
    TestPrinter& printer() { return m_fixture->doubles.printer; }
    PrintSentencesWindow* openWindow();
    QString pdfPath() const { return m_fixture->folder() + QStringLiteral("/print.pdf"); }

    std::unique_ptr<TestApp> m_fixture;
    // Turns null once the window is deleted, which lets cleanup and closingDiscardsTheWindow check
    // that closing destroyed it.
    QPointer<PrintSentencesWindow> m_window;
};

void PrintListTest::initTestCase()
{
    // The built application folder, for the key that new databases are written with.
    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    m_fixture = std::make_unique<TestApp>();
    // The database is created once here and shared by all tests.
    QVERIFY(createPhraseDatabase(*m_fixture, kGroups));
    // A start class stored as empty text counts as 0 and keeps its row out of the list.
    QVERIFY(library()
                .pSentenceDB
                .query("INSERT INTO Saetze (Oberkategorie, Kategorie, Subkategorie, Note, Startklasse, Endklasse, "
                       "Nr, Sentences) VALUES ('Arbeitsverhalten', 'Ausdauer', 'Ohne Klasse', 0, '', 4, 30, 'x')")
                .exec());
}

void PrintListTest::init()
{
    // A new double for each test, so dialog counts, accept switches and hooks start from their
    // defaults.
    printer() = TestPrinter();
    printer().pdfPath = pdfPath();
    // Removing the last PDF lets tests check that no file was written.
    QFile::remove(pdfPath());
    m_fixture->doubles.messages.shown.clear();
    m_fixture->doubles.web.opened.clear();
}

void PrintListTest::cleanup()
{
    if (m_window)
        m_window->close();
    // Runs the deletions posted by the close, so the pointer must be null afterwards and no window
    // carries over into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window);
}

void PrintListTest::cleanupTestCase()
{
    m_fixture.reset();
}

PrintSentencesWindow* PrintListTest::openWindow()
{
    // instance() gives the one window, which is kept in the guarded pointer.
    m_window = PrintSentencesWindow::instance();
    m_window->show();
    return m_window;
}

// --- Section list ---

void PrintListTest::sectionListOfTheDatabase()
{
    // The list query alone must yield kListRows; the window shows the same rows, with the main and
    // sub category joined by " : " in the fourth column.
    QCOMPARE(SentenceListPrint::sectionList(library().pSentenceDB), kListRows);

    PrintSentencesWindow* window = openWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Satzlistendruck"));
    QCOMPARE(window->pPrintCategories, kListRows);
    SectionListBox* list = window->CatListBox();
    QCOMPARE(list->topLevelItemCount(), kListRows.size());
    for (int row = 0; row < kListRows.size(); ++row) {
        const Section& section = kListRows[row];
        QCOMPARE(list->cell(row, 0), section.startClass);
        QCOMPARE(list->cell(row, 1), section.endClass);
        QCOMPARE(list->cell(row, 2), section.superCategory);
        QCOMPARE(list->cell(row, 3), section.mainCategory + " : " + section.subCategory);
    }
    // A new window starts with no row selected and none current.
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->currentItem(), nullptr);
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Klasse von"));
    QCOMPARE(list->headerItem()->text(3), QStringLiteral("Bereich"));
    QCOMPARE(list->topLevelItem(0)->textAlignment(0) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    QCOMPARE(list->topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
}

void PrintListTest::namesWithSeparatorsPrintAsStored()
{
    // " : " joins main and sub category in the list row, and a backslash once separated its
    // fields: names holding either still show and print as they are stored.
    const QList<Section> odd = {
        {"10", "10", "Zuletzt", "Sorgfalt : Ordnung", "Heft"},
        {"10", "10", "Zuletzt\\Ende", "Ordnung", "Mappe \\ Heft"},
    };
    // Class 10 and super categories that sort after "Arbeitsverhalten" put the two new rows
    // directly after kListRows.
    QVERIFY(library().InsertDBRec(odd[0].superCategory, odd[0].mainCategory, odd[0].subCategory, 0, 10, 10, 60,
                                  QStringLiteral("Das Heft ist sauber."), QString()));
    QVERIFY(library().InsertDBRec(odd[1].superCategory, odd[1].mainCategory, odd[1].subCategory, 1, 10, 10, 61,
                                  QStringLiteral("Die Mappe ist vollständig."), QString()));

    PrintSentencesWindow* window = openWindow();
    SectionListBox* list = window->CatListBox();
    QCOMPARE(window->pPrintCategories.mid(kListRows.size()), odd);
    QCOMPARE(list->cell(kListRows.size(), 3), QStringLiteral("Sorgfalt : Ordnung : Heft"));
    QCOMPARE(list->cell(kListRows.size() + 1, 2), QStringLiteral("Zuletzt\\Ende"));
    QCOMPARE(list->cell(kListRows.size() + 1, 3), QStringLiteral("Ordnung : Mappe \\ Heft"));
    list->topLevelItem(kListRows.size())->setSelected(true);
    list->topLevelItem(kListRows.size() + 1)->setSelected(true);
    // The print runs before the rows are deleted; the text compared below was gathered at that
    // point.
    window->PrintSelectedCats();
    QVERIFY(library().pSentenceDB.query("DELETE FROM Saetze WHERE Nr IN (60, 61)").exec());

    // Each block reads "Klasse: start-end  super : main : sub", then "Stufe:" with the section,
    // then the numbered variants, then two empty lines.
    QCOMPARE(window->pTempPrintContainer,
             printHead()
                 + QStringLiteral("Klasse: 10-10  Zuletzt : Sorgfalt : Ordnung : Heft\nStufe: 0\n"
                                  "60-1  Das Heft ist sauber.\n\n\n"
                                  "Klasse: 10-10  Zuletzt\\Ende : Ordnung : Mappe \\ Heft\nStufe: 1\n"
                                  "61-1  Die Mappe ist vollständig.\n\n\n"));
}

void PrintListTest::listRowsAsGiven()
{
    // An empty list keeps the rows there are.
    PrintSentencesWindow* window = openWindow();
    SectionListBox* list = window->CatListBox();
    // Empty main and sub categories still give the " : " joiner, and an empty end class stays
    // empty.
    window->FillCatListBox({{"2", "3", "Nur Kategorie", "", ""}, {"5", "", "", "a : b", "c"}});
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->cell(0, 2), QStringLiteral("Nur Kategorie"));
    QCOMPARE(list->cell(0, 3), QStringLiteral(" : "));
    QCOMPARE(list->cell(1, 0), QStringLiteral("5"));
    QCOMPARE(list->cell(1, 1), QString());
    QCOMPARE(list->cell(1, 3), QStringLiteral("a : b : c"));
    window->FillCatListBox({});
    QCOMPARE(list->topLevelItemCount(), 2);
}

void PrintListTest::printTakesWhatOneLookUpWouldFind()
{
    // The one query of the print must find, for every row and level, what the phrase
    // library's single look-up finds: the first group in table order for the start class.
    const QList<Section>& sections = kListRows;
    // For both forms, every list row and levels 0 to 5, the query for the whole print must equal
    // the single look-up at the row's start class.
    for (const bool useDu : {false, true}) {
        const auto variants = SentenceListPrint::numberedVariants(library().pSentenceDB, sections, useDu);
        QCOMPARE(variants.size(), sections.size());
        for (qsizetype i = 0; i < sections.size(); ++i) {
            const Section& s = sections[i];
            for (int level = 0; level <= 5; ++level)
                QCOMPARE(variants[i][level],
                         library().GetSentences2Category(s.superCategory, s.mainCategory, s.subCategory,
                                                         QString::number(level), s.startClass.toInt(), useDu, true));
        }
    }
}

void PrintListTest::allAndNothing()
{
    PrintSentencesWindow* window = openWindow();
    SectionListBox* list = window->CatListBox();
    // PushButton2 selects every row and PushButton1 clears the selection.
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    QCOMPARE(list->selectedItems().size(), kListRows.size());
    QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
    QVERIFY(list->selectedItems().isEmpty());
}

void PrintListTest::clicksKeepOneSelectedRow()
{
    PrintSentencesWindow* window = openWindow();
    // Waiting until the window is shown gives the rows real geometry, so visualItemRect places the
    // clicks on them.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    SectionListBox* list = window->CatListBox();
    const auto rowCentre = [list](int row) { return list->visualItemRect(list->topLevelItem(row)).center(); };

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QVERIFY(list->isRowSelected(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(3));
    QCOMPARE(list->selectedItems().size(), 2);
    // A second Ctrl-click on row 3 drops it and leaves only row 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(3));
    QCOMPARE(list->selectedItems().size(), 1);
    // The last selected row stays, whether it is Ctrl-clicked or the click lands below the rows.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(1));
    QVERIFY(list->isRowSelected(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->viewport()->height() - 3));
    QVERIFY(list->isRowSelected(1));
}

// --- Print text ---

void PrintListTest::printTextOfSelectedSections_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("useDu");
    QTest::addColumn<QString>("body"); // the print text after its head

    const QString interesse = QStringLiteral("Klasse: 1-4  Arbeitsverhalten : Lernbereitschaft : Interesse\n");
    const QString gruppenarbeit = QStringLiteral("Klasse: 3-10  Sozialverhalten : Kooperation : Gruppenarbeit\n");

    // With no row selected, the text is the head alone.
    QTest::newRow("no row selected") << QList<int>{} << false << QString();
    // At level 2 the Interesse row takes group 3, first in the table, not group 13, and section 6
    // is never printed.
    QTest::newRow("levels 0 to 5 in order, nothing above")
        << QList<int>{kInteresseRow} << false
        << interesse + "Stufe: 0\n1-1  #Er/Sie# zeigt Interesse.\n1-2  _ lernt gern.\n\n\n" + interesse
               + "Stufe: 1\n2-1  #Er/Sie# zeigt wenig Interesse.\n\n\n" + interesse
               + "Stufe: 2\n3-1  _ zeigt kaum Interesse.\n\n\n";
    // In the "Du" form level 2 drops out: its first group, 3, has no "Du" text, and group 13's
    // "Du" text is not used.
    QTest::newRow("Du form: a level without Du variants drops out")
        << QList<int>{kInteresseRow} << true
        << interesse + "Stufe: 0\n1-1  Du zeigst Interesse.\n\n\n" + interesse
               + "Stufe: 1\n2-1  Du zeigst wenig Interesse.\n\n\n";
    // At class 3, level 2 skips group 11, which starts at class 5, and takes group 12; no group of
    // section 0 exists there, so there is no level 0 block.
    QTest::newRow("range 3-10 prints what applies to class 3")
        << QList<int>{kGruppenarbeitRow} << false
        << gruppenarbeit + "Stufe: 1\n10-1  _ hilft anderen.\n\n\n" + gruppenarbeit
               + "Stufe: 2\n12-1  _ hilft manchmal.\n\n\n";
    // The order of selecting does not count: row 0 prints before row 3.
    QTest::newRow("rows in list order")
        << QList<int>{kGruppenarbeitRow, kHoeflichkeitRow} << false
        << QStringLiteral("Klasse: 1-4  Allgemein : Auftreten : Höflichkeit\nStufe: 0\n20-1  _ ist höflich.\n\n\n")
               + gruppenarbeit + "Stufe: 1\n10-1  _ hilft anderen.\n\n\n" + gruppenarbeit
               + "Stufe: 2\n12-1  _ hilft manchmal.\n\n\n";
}

void PrintListTest::printTextOfSelectedSections()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, useDu);
    QFETCH(QString, body);

    PrintSentencesWindow* window = openWindow();
    window->pUseDuSentences = useDu;
    for (const int row : rows)
        window->CatListBox()->topLevelItem(row)->setSelected(true);

    // A second run starts its text anew.
    for (int run = 1; run <= 2; ++run) {
        window->PrintSelectedCats();
        QCOMPARE(window->pTempPrintContainer, printHead() + body);
        QCOMPARE(window->PrintContainerField()->toPlainText(), printHead() + body);
    }
    // The print uses a paper margin of 40.
    QCOMPARE(window->pPaperMargin, 40);
    // One print dialog for each run.
    QCOMPARE(printer().printDialogs, 2);
    // Even the head alone fills one page.
    QCOMPARE(pdfPageCount(pdfPath()), 1);
    // The run leaves the window as it found it.
    QCOMPARE(window->CatListBox()->selectedItems().size(), rows.size());
    QVERIFY(window->PrintButton()->isVisible());
    QVERIFY(window->CancelButton()->isVisible());
    QVERIFY(window->PrintProgressBar()->isHidden());
}

void PrintListTest::cancelledDialogsPrintNothing_data()
{
    QTest::addColumn<bool>("acceptPageSetup");
    QTest::addColumn<int>("printDialogs");
    QTest::addColumn<bool>("textCollected");

    // Cancelling page set-up stops before the print dialog and before any text is gathered;
    // cancelling the print dialog comes after the text is gathered. In both cases there is no file
    // and no message.
    QTest::newRow("page set-up cancelled") << false << 0 << false;
    QTest::newRow("print dialog cancelled") << true << 1 << true;
}

void PrintListTest::cancelledDialogsPrintNothing()
{
    QFETCH(bool, acceptPageSetup);
    QFETCH(int, printDialogs);
    QFETCH(bool, textCollected);

    printer().acceptPageSetup = acceptPageSetup;
    printer().acceptPrintDialog = false;
    PrintSentencesWindow* window = openWindow();
    window->CatListBox()->topLevelItem(kHoeflichkeitRow)->setSelected(true);
    window->PrintSelectedCats();

    QCOMPARE(printer().pageSetups, 1);
    QCOMPARE(printer().printDialogs, printDialogs);
    QVERIFY(!QFile::exists(pdfPath()));
    QCOMPARE(window->pTempPrintContainer.contains(QStringLiteral("Höflichkeit")), textCollected);
    QVERIFY(m_fixture->doubles.messages.shown.isEmpty());
    QVERIFY(window->PrintButton()->isVisible());
    QVERIFY(window->CancelButton()->isVisible());
    QVERIFY(window->PrintProgressBar()->isHidden());
}

void PrintListTest::missingPrinterIsReported_data()
{
    QTest::addColumn<bool>("printerAvailable");
    QTest::addColumn<int>("dialogs"); // page set-up and print dialog each

    // Without a printer neither dialog is shown.
    QTest::newRow("no printer") << false << 0;
    // The printer is there but cannot start (its output cannot be written).
    QTest::newRow("printer will not start") << true << 1;
}

void PrintListTest::missingPrinterIsReported()
{
    QFETCH(bool, printerAvailable);
    QFETCH(int, dialogs);

    printer().printerAvailable = printerAvailable;
    // A folder that does not exist makes the PDF output unwritable, so painting cannot begin even
    // after both dialogs.
    printer().pdfPath = m_fixture->folder() + QStringLiteral("/no such folder/print.pdf");
    // QPainter warns in that case, and the test expects the warning.
    if (printerAvailable)
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    PrintSentencesWindow* window = openWindow();
    window->PrintSelectedCats();

    QCOMPARE(m_fixture->doubles.messages.shown.size(), 1);
    const ShownMessage& message = m_fixture->doubles.messages.shown.first();
    QCOMPARE(message.header, QStringLiteral("Drucker nicht gefunden!"));
    QCOMPARE(message.text, QStringLiteral("Der Drucker wurde nicht gefunden oder es ist keiner eingestellt!"));
    QCOMPARE(printer().pageSetups, dialogs);
    QCOMPARE(printer().printDialogs, dialogs);
    QVERIFY(window->PrintButton()->isVisible());
    QVERIFY(window->CancelButton()->isVisible());
}

void PrintListTest::fileCutShortIsReported()
{
    PrintSentencesWindow* window = openWindow();
    window->CatListBox()->topLevelItem(0)->setSelected(true);
    {
        // As on a full disk: the PDF writer's writes fail past the limit, and it does not tell.
        const FileSizeLimit limit(600);
        // The limit holds only for this print and is lifted when the block ends, before the
        // checks.
        window->PrintSelectedCats();
    }

    QCOMPARE(m_fixture->doubles.messages.shown.size(), 1);
    const ShownMessage& message = m_fixture->doubles.messages.shown.first();
    QCOMPARE(message.header, QStringLiteral("Drucken nicht möglich"));
    QVERIFY2(message.text.startsWith(QStringLiteral("Die Satzliste wurde nicht vollständig in die Datei")),
             qPrintable(message.text));
    // The message names the file between these two parts.
    QVERIFY(message.text.endsWith(QStringLiteral(": Beim Schreiben ist ein Fehler aufgetreten.")));
}

void PrintListTest::printIsTitledWithTheClassLevel_data()
{
    QTest::addColumn<int>("classLevel");
    QTest::newRow("class 3") << 3;
    QTest::newRow("class 10") << 10;
}

void PrintListTest::printIsTitledWithTheClassLevel()
{
    QFETCH(int, classLevel);
    // The title takes the class from the last class stored in the preferences.
    m_fixture->app().pPrefs->SetLastClass(classLevel);
    QString title;
    // The page set-up hook sees the printer that the print will use, so its document name is
    // captured there.
    printer().onPageSetup = [&title](QPrinter& page) { title = page.docName(); };
    PrintSentencesWindow* window = openWindow();
    window->CatListBox()->topLevelItem(kInteresseRow)->setSelected(true);
    window->PrintSelectedCats();
    QCOMPARE(title, QStringLiteral("Satzliste Klasse %1").arg(classLevel));
    QVERIFY(QFile(pdfPath()).exists());
}

void PrintListTest::printIntoFileProposesNameInDocuments_data()
{
    QTest::addColumn<bool>("documentsFolder");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("outputFile");
    QTest::addColumn<QString>("proposed"); // below home; empty: Qt's own proposal stands

    // The document name plus ".pdf", placed in Documents under home when that folder exists.
    QTest::newRow("phrase list") << true << "Satzliste Klasse 3" << "" << "Documents/Satzliste Klasse 3.pdf";
    QTest::newRow("rating form") << true << "Muster, Lena Beurteilungsbogen" << ""
                                 << "Documents/Muster, Lena Beurteilungsbogen.pdf";
    QTest::newRow("no documents folder") << false << "Satzliste Klasse 3" << "" << "Satzliste Klasse 3.pdf";
    // A slash becomes "-" so the name stays a single file.
    QTest::newRow("slash in a name") << true << "Muster/Berg, Lena Beurteilungsbogen" << ""
                                     << "Documents/Muster-Berg, Lena Beurteilungsbogen.pdf";
    // An output file that is already set is kept.
    QTest::newRow("file already chosen") << true << "Satzliste Klasse 3" << "chosen.pdf" << "chosen.pdf";
}

void PrintListTest::printIntoFileProposesNameInDocuments()
{
    QFETCH(bool, documentsFolder);
    QFETCH(QString, title);
    QFETCH(QString, outputFile);
    QFETCH(QString, proposed);
    QTemporaryDir home;
    const QByteArray previousHome = qgetenv("HOME");
    // HOME points at a new folder so that the proposal lies under a known home; it is restored
    // straight after proposePrintFile, before the checks.
    qputenv("HOME", QFile::encodeName(home.path()));
    if (documentsFolder)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));

    QPrinter printer;
    printer.setDocName(title);
    if (!outputFile.isEmpty())
        printer.setOutputFileName(home.filePath(outputFile));
    QPrintDialog dialog(&printer);
    proposePrintFile(dialog, printer);
    qputenv("HOME", previousHome);

    // The file field is found by its object name inside Qt's print dialog.
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    QVERIFY2(field, "the print dialog has no file field");
    QCOMPARE(field->text(), home.filePath(proposed));
}

void PrintListTest::longListContinuesOnFurtherPages()
{
    // 120 short lines at 11 points need three pages of any usual paper size.
    QStringList variants;
    for (int i = 1; i <= 120; ++i)
        variants.append(QStringLiteral("Satz %1.").arg(i));
    // Class 10 and "Zuletzt" place the row just after kListRows, as the next check confirms; the
    // 120 variants are joined with carriage returns, as texts are stored.
    QVERIFY(library().InsertDBRec(QStringLiteral("Zuletzt"), QStringLiteral("Lang"), QStringLiteral("Liste"), 0, 10,
                                  10, 40, variants.join(u'\r'), QString()));

    PrintSentencesWindow* window = openWindow();
    SectionListBox* list = window->CatListBox();
    QCOMPARE(list->cell(kListRows.size(), 2), QStringLiteral("Zuletzt"));
    list->topLevelItem(kListRows.size())->setSelected(true);
    window->PrintSelectedCats();
    QCOMPARE(pdfPageCount(pdfPath()), 3);

    // Removed so that later tests see kListRows again.
    QVERIFY(library().pSentenceDB.query("DELETE FROM Saetze WHERE Nr = 40").exec());
}

void PrintListTest::bodyStartsAtTheMarginOfHeaderAndRules()
{
    // An A4 page at 150 dots per inch; header and body both begin with a "K".
    constexpr int dpi = 150;
    constexpr int margin = 40;
    // A4 is 595 by 842 points; at 150 dpi that is 1240 by 1754 pixels (595 × 150 / 72 = 1239.6).
    QImage page(qRound(595 * dpi / 72.0), qRound(842 * dpi / 72.0), QImage::Format_RGB32);
    // Dots per metre tell the layout the resolution: 150 / 0.0254 ≈ 5906.
    page.setDotsPerMeterX(qRound(dpi / 0.0254));
    page.setDotsPerMeterY(qRound(dpi / 0.0254));
    page.fill(Qt::white);
    PrintSentencesWindow* window = openWindow();
    window->PrintContainerField()->setPlainText(QStringLiteral("Klasse: 1-4  Allgemein"));

    // The margin is in points; 40 points are 83 pixels here (40 × 150 / 72 = 83.3).
    const PhraseListPages pages(*window->PrintContainerField()->document(), page, margin);
    QCOMPARE(pages.count(), 1);
    QPainter painter(&page);
    pages.paint(painter, 1);
    painter.end();

    // The first dark column within a band of rows given in points.
    const auto leftEdge = [&page](qreal top, qreal bottom) {
        // Scans the columns from the left and, in each column, the rows of the band, with points
        // converted to pixels; -1 means nothing dark was found.
        for (int x = 0; x < page.width(); ++x) {
            for (int y = qRound(top * dpi / 72); y < qRound(bottom * dpi / 72); ++y) {
                if (qGray(page.pixel(x, y)) < 128)
                    return x;
            }
        }
        return -1;
    };
    const int marginPixels = qRound(margin * dpi / 72.0);
    // The rule is sought between 59 and 61 points down (pixel rows 123 to 126), the header in the
    // 10 points above the margin, and the body from twice the margin.
    const int rule = leftEdge(59, 61);
    const int header = leftEdge(margin - 10, margin);
    const int body = leftEdge(2 * margin, 2 * margin + 12);
    const QString found = QStringLiteral("rule %1, header %2, body %3").arg(rule).arg(header).arg(body);
    // The rule's pen is a point wide around its line; a glyph's side bearing is about a point.
    QVERIFY2(qAbs(rule - marginPixels) <= 1, qPrintable(found));
    QVERIFY2(qAbs(body - header) <= 1, qPrintable(found));
    // Three pixels are about 1.4 points at 150 dpi, which leaves room for the glyph's side
    // bearing.
    QVERIFY2(body >= marginPixels && body <= marginPixels + 3, qPrintable(found));
}

void PrintListTest::unreadableDatabaseGivesAnEmptyList()
{
    // With no database to read the list stays empty, without a message, and a print
    // lays out nothing, so no sheet leaves the printer.
    SentenceDatabase database = std::move(library().pSentenceDB);
    PrintSentencesWindow* window = openWindow();
    QCOMPARE(window->CatListBox()->topLevelItemCount(), 0);
    QVERIFY(window->pPrintCategories.isEmpty());
    // Selecting all finds no rows to select.
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    QVERIFY(window->CatListBox()->selectedItems().isEmpty());
    window->PrintSelectedCats();
    library().pSentenceDB = std::move(database);

    // The print dialog still appears once, but with nothing laid out no PDF is written.
    QCOMPARE(printer().printDialogs, 1);
    QCOMPARE(window->PrintContainerField()->toPlainText(), QString());
    QVERIFY(!QFile::exists(pdfPath()));
    QVERIFY(m_fixture->doubles.messages.shown.isEmpty());
}

void PrintListTest::closingDiscardsTheWindow()
{
    PrintSentencesWindow* window = openWindow();
    QCOMPARE(PrintSentencesWindow::instance(), window);
    window->CatListBox()->topLevelItem(0)->setSelected(true);
    // The open window keeps its rows; a group added now shows only in a window opened later.
    QVERIFY(library().InsertDBRec(QStringLiteral("Neu"), QStringLiteral("Neu"), QStringLiteral("Neu"), 0, 1, 1, 50,
                                  QStringLiteral("Neu."), QString()));
    QCOMPARE(window->CatListBox()->topLevelItemCount(), kListRows.size());

    QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window);

    window = openWindow();
    // The reopened window is a new one: it lists the added group and has nothing selected.
    QCOMPARE(window->CatListBox()->topLevelItemCount(), kListRows.size() + 1);
    QVERIFY(window->CatListBox()->selectedItems().isEmpty());
    // Return prints, Escape closes like "Abbrechen".
    printer().acceptPageSetup = false;
    // Return starts a print; page set-up is refused, so the print stops there.
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(printer().pageSetups, 1);
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window);
    // Removed so that later tests see kListRows again.
    QVERIFY(library().pSentenceDB.query("DELETE FROM Saetze WHERE Nr = 50").exec());
}

void PrintListTest::advertOpensTheBookPage()
{
    PrintSentencesWindow* window = openWindow();
    // The button and the canvas open the same valid address.
    QTest::mouseClick(window->BevelButton1(), Qt::LeftButton);
    QTest::mouseClick(window->Canvas1(), Qt::LeftButton);
    const QList<QUrl>& opened = m_fixture->doubles.web.opened;
    QCOMPARE(opened.size(), 2);
    QVERIFY(opened[0].isValid());
    QCOMPARE(opened[1], opened[0]);
    QVERIFY(m_fixture->doubles.messages.shown.isEmpty());

    // Without a browser the teacher learns where the page is.
    m_fixture->doubles.web.browserStarts = false;
    QTest::mouseClick(window->BevelButton1(), Qt::LeftButton);
    // Switched back so that later opens reach a browser.
    m_fixture->doubles.web.browserStarts = true;
    QCOMPARE(m_fixture->doubles.messages.shown.size(), 1);
    QCOMPARE(m_fixture->doubles.messages.shown.first().header, QStringLiteral("Webseite nicht geöffnet"));
    QVERIFY(m_fixture->doubles.messages.shown.first().text.contains(opened[0].toDisplayString()));
}

void PrintListTest::resizingFollowsTheLockedEdges()
{
    PrintSentencesWindow* window = openWindow();
    // The window opens at 486 by 424.
    QCOMPARE(window->size(), QSize(486, 424));
    QCOMPARE(window->CatListBox()->geometry(), QRect(18, 56, 448, 183));
    // Growing by 100 across and 50 down widens the list by 100 and lengthens it by 50 (448 to 548,
    // 183 to 233) with its top-left corner fixed. The separator and the text widen by 100, and the
    // bottom rectangle spans the full width in the lowest 89 pixels (474 − 385).
    window->resize(586, 474);
    QCOMPARE(window->CatListBox()->geometry(), QRect(18, 56, 548, 233));
    QCOMPARE(window->PrintButton()->geometry(), QRect(473, 349, 91, 22));
    QCOMPARE(window->Separator1()->geometry(), QRect(18, 332, 548, 11));
    QCOMPARE(window->Rectangle1()->geometry(), QRect(0, 385, 586, 89));
    QCOMPARE(window->StaticText1()->geometry(), QRect(20, 14, 546, 45));
}

// QTEST_MAIN gives this test its own program; the moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_MAIN(PrintListTest)
#include "PrintListTest.moc"
