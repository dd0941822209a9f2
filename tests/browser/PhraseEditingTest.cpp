#include "PhraseWindowFixture.h"
#include "app/App.h"
#include "browser/CellEditDelegate.h"
#include "browser/ListBox.h"
#include "browser/PhraseEditor.h"
#include "browser/PrintSentencesWindow.h"
#include "browser/SentenceWindow.h"
#include "controls/ExtendedEditField.h"
#include "controls/Menu.h"
#include "foundation/PreferencesClass.h"
#include "phrases/PhraseLibrary.h"
#include "settings/PrefsDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QString kInteresse0 = QStringLiteral("#Er/Sie# zeigt Interesse.\n_ arbeitet gern mit.\n#Er/Sie# fragt nach.");

QStringList entryCaptions(const QToolButton* button)
{
    QStringList captions;
    for (const QAction* entry : button->menu()->actions())
        captions.append(entry->text());
    return captions;
}

} // namespace

class PhraseEditingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void actionsMenuSwitchesTheEditMode();
    void finishedCellEditStoresTheList();
    void openEditIsStoredUnderItsOwnGroup();
    void failedSaveIsReported();
    void printItemOpensThePrintWindow();
    void readOnlyDatabaseOffersToQuit();

private:
    SentenceWindow* window() const { return m_fixture.window(); }
    PhraseLibrary& library() { return m_fixture.app().phrases(); }
    QList<ShownMessage>& messages() { return m_fixture.doubles().messages.shown; }
    // Chooses the entry of the actions menu with this caption, as the teacher does.
    void chooseAction(const QString& caption);
    QString markedEntry() const;
    // Opens the cell of the phrase list's row, types the text over it (nothing for a null
    // text) and leaves it with Return, the end of a cell edit.
    void editRow(int row, const QString& text);
    QString storedVariants(const char* section = "0", bool useDu = false);

    PhraseWindowFixture m_fixture;
};

void PhraseEditingTest::initTestCase()
{
    QVERIFY(m_fixture.create());
}

void PhraseEditingTest::init()
{
    m_fixture.reset();
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
}

void PhraseEditingTest::cleanupTestCase()
{
    m_fixture.destroy();
}

void PhraseEditingTest::chooseAction(const QString& caption)
{
    for (QAction* entry : window()->ActionsButton()->menu()->actions()) {
        if (entry->text() == caption) {
            entry->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no entry ") + caption));
}

QString PhraseEditingTest::markedEntry() const
{
    QStringList marked;
    for (const QAction* entry : window()->ActionsButton()->menu()->actions()) {
        if (entry->isChecked())
            marked.append(entry->text());
    }
    return marked.join(u'|');
}

void PhraseEditingTest::editRow(int row, const QString& text)
{
    ListBox* list = window()->SentenceListBox();
    // A double click in the edit mode opens the cell.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    auto* cells = qobject_cast<CellEditDelegate*>(list->itemDelegate());
    QVERIFY(cells);
    QLineEdit* editor = cells->editorOf(list->model()->index(row, 0));
    QVERIFY(editor);
    if (!text.isNull()) {
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!cells->editorOf(list->model()->index(row, 0)));
}

QString PhraseEditingTest::storedVariants(const char* section, bool useDu)
{
    return library().GetSentences2Category(QStringLiteral("Arbeitsverhalten"), QStringLiteral("Lernbereitschaft"),
                                           QStringLiteral("Interesse"), QLatin1String(section), 1, useDu, false);
}

void PhraseEditingTest::actionsMenuSwitchesTheEditMode()
{
    PhraseEditor& editor = window()->phraseEditor();
    QToolButton* button = window()->ActionsButton();
    QCOMPARE(entryCaptions(button),
             (QStringList{"Liste änderbar", "Liste nicht änderbar", "", "Voreinstellungen..."}));
    QVERIFY(button->menu()->actions()[2]->isSeparator());
    QCOMPARE(markedEntry(), QStringLiteral("Liste nicht änderbar"));
    QVERIFY(!editor.IsSentenceListEditable());

    // Switched on from another tab: the phrase list comes to the front, the class level
    // is locked.
    window()->TabPanel1()->setCurrentIndex(2);
    chooseAction(QStringLiteral("Liste änderbar"));
    QVERIFY(editor.IsSentenceListEditable());
    QCOMPARE(window()->TabPanel1()->currentIndex(), 0);
    QVERIFY(!window()->ClassesPopupMenu()->isEnabled());
    QCOMPARE(markedEntry(), QStringLiteral("Liste änderbar"));
    // A click on the button's face acts on the marked entry again.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    QVERIFY(editor.IsSentenceListEditable());

    // A double click opens a cell instead of transferring.
    ListBox* list = window()->SentenceListBox();
    const QPoint row0 = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row0);
    QCOMPARE(m_fixture.lastTransfer(), QStringLiteral("<no transfer>"));
    QVERIFY(qobject_cast<CellEditDelegate*>(list->itemDelegate())->editorOf(list->model()->index(0, 0)));

    // Leaving the tab ends the edit mode.
    window()->TabPanel1()->setCurrentIndex(1);
    QVERIFY(!editor.IsSentenceListEditable());
    QVERIFY(window()->ClassesPopupMenu()->isEnabled());
    QCOMPARE(markedEntry(), QStringLiteral("Liste nicht änderbar"));

    // "Liste nicht änderbar" also takes the focus away; the face click keeps it off.
    chooseAction(QStringLiteral("Liste änderbar"));
    window()->PrenameEditField()->setFocus();
    QTRY_VERIFY(window()->PrenameEditField()->hasFocus());
    chooseAction(QStringLiteral("Liste nicht änderbar"));
    QVERIFY(!editor.IsSentenceListEditable());
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    QVERIFY(!editor.IsSentenceListEditable());

    // The preferences open without changing the mode; the mark stays with the mode.
    chooseAction(QStringLiteral("Liste änderbar"));
    chooseAction(QStringLiteral("Voreinstellungen..."));
    QTRY_VERIFY(PrefsDialog::instance()->isVisible());
    PrefsDialog::instance()->close();
    QVERIFY(editor.IsSentenceListEditable());
    QCOMPARE(markedEntry(), QStringLiteral("Liste änderbar"));

    // A new choice in the category lists fills the list and so ends the mode.
    clickRow(window()->SubCatSectionListBox(), 1);
    QVERIFY(!editor.IsSentenceListEditable());
    QVERIFY(window()->ClassesPopupMenu()->isEnabled());
}

void PhraseEditingTest::finishedCellEditStoresTheList()
{
    QCOMPARE(storedVariants(), kInteresse0);
    chooseAction(QStringLiteral("Liste änderbar"));

    // Rows in list order; an empty row between phrases is an empty variant, the unused
    // blank rows at the end are dropped.
    editRow(1, QStringLiteral("_ hilft gern."));
    QCOMPARE(storedVariants(), QStringLiteral("#Er/Sie# zeigt Interesse.\n_ hilft gern.\n#Er/Sie# fragt nach."));
    editRow(4, QStringLiteral("Neu."));
    QCOMPARE(storedVariants(),
             QStringLiteral("#Er/Sie# zeigt Interesse.\n_ hilft gern.\n#Er/Sie# fragt nach.\n\nNeu."));
    QCOMPARE(window()->phraseEditor().GetSentenceListBoxText(), storedVariants());
    QVERIFY(messages().isEmpty());

    // An edit that changed nothing stores nothing.
    QCOMPARE(library().PutSentences2Category(QStringLiteral("Arbeitsverhalten"), QStringLiteral("Lernbereitschaft"),
                                             QStringLiteral("Interesse"), QStringLiteral("0"), 1, false, kInteresse0),
             PutSentencesResult::Stored);
    editRow(2, QString());
    QCOMPARE(storedVariants(), kInteresse0);

    // A list fetched in the "Du" form is stored as the "Du" variants.
    m_fixture.app().pPrefs->SetUseDu(true);
    clickRow(window()->SubCatSectionListBox(), 1);
    clickRow(window()->SubCatSectionListBox(), 0);
    QVERIFY(window()->pCurrUseDu);
    m_fixture.app().pPrefs->SetUseDu(false);
    chooseAction(QStringLiteral("Liste änderbar"));
    editRow(1, QStringLiteral("Du fragst nach."));
    QCOMPARE(storedVariants("0", true), QStringLiteral("Du zeigst Interesse.\nDu fragst nach."));
    QCOMPARE(storedVariants(), kInteresse0);
}

void PhraseEditingTest::openEditIsStoredUnderItsOwnGroup()
{
    chooseAction(QStringLiteral("Liste änderbar"));
    ListBox* list = window()->SentenceListBox();
    auto* cells = qobject_cast<CellEditDelegate*>(list->itemDelegate());
    const QPoint row0 = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row0);
    QLineEdit* editor = cells->editorOf(list->model()->index(0, 0));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Neu gefasst."));

    // A click on another section ends the edit first: it is stored in section 0, and
    // section 1 comes up unchanged.
    clickRow(window()->SubCatSectionListBox(), 1);
    QTRY_COMPARE(storedVariants("0"), QStringLiteral("Neu gefasst.\n_ arbeitet gern mit.\n#Er/Sie# fragt nach."));
    QCOMPARE(storedVariants("1"), QStringLiteral("#Er/Sie# zeigt wenig Interesse."));
    QCOMPARE(rowTexts(list).first(), QStringLiteral("#Er/Sie# zeigt wenig Interesse."));

    // A reload by the program ends an open edit the same way.
    chooseAction(QStringLiteral("Liste änderbar"));
    list->editItem(list->item(0));
    editor = cells->editorOf(list->model()->index(0, 0));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Auch neu."));
    window()->getContent(1);
    QCOMPARE(storedVariants("1"), QStringLiteral("Auch neu."));
    QCOMPARE(storedVariants("0"), QStringLiteral("Neu gefasst.\n_ arbeitet gern mit.\n#Er/Sie# fragt nach."));

    QCOMPARE(library().PutSentences2Category(QStringLiteral("Arbeitsverhalten"), QStringLiteral("Lernbereitschaft"),
                                             QStringLiteral("Interesse"), QStringLiteral("0"), 1, false, kInteresse0),
             PutSentencesResult::Stored);
}

void PhraseEditingTest::failedSaveIsReported()
{
    // A second phrase group under the same keys: which one the list belongs to is unclear.
    QVERIFY(library().InsertDBRec(QStringLiteral("Sozialverhalten"), QStringLiteral("Kooperation"),
                                  QStringLiteral("Konflikte"), 1, 1, 4, 13, QStringLiteral("_ streitet nie."),
                                  QString()));
    clickRow(window()->SuperCatListBox(), 1);
    clickRow(window()->MainCatListBox(), 1);
    clickRow(window()->SubCatListBox(), 1);
    QCOMPARE(window()->pCurrCategory, QStringLiteral("Kooperation : Konflikte"));
    chooseAction(QStringLiteral("Liste änderbar"));
    editRow(0, QStringLiteral("_ schlichtet jeden Streit."));
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().first().kind, QStringLiteral("ok"));
    QCOMPARE(messages().first().header, QStringLiteral("Änderung nicht gesichert!"));
    QVERIFY(messages().first().text.contains(QStringLiteral("mehrere Satzgruppen")));
    QCOMPARE(library().GetSentences2Category(QStringLiteral("Sozialverhalten"), QStringLiteral("Kooperation"),
                                             QStringLiteral("Konflikte"), QStringLiteral("1"), 1, false, false),
             QStringLiteral("_ löst Streit friedlich."));

    // The database gone from under the window.
    messages().clear();
    const QString file = library().pSentenceDB.DatabaseFile();
    library().pSentenceDB.Close();
    editRow(1, QStringLiteral("_ hilft beim Schlichten."));
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().first().header, QStringLiteral("Änderung nicht gesichert!"));
    QVERIFY(messages().first().text.contains(QStringLiteral("nicht angenommen")));
    QVERIFY(library().OpenSentenceDBwithName(file));
}

void PhraseEditingTest::printItemOpensThePrintWindow()
{
    // Fetched in the "Du" form, then the preferences changed back: the list's form counts.
    m_fixture.app().pPrefs->SetUseDu(true);
    clickRow(window()->SubCatSectionListBox(), 1);
    m_fixture.app().pPrefs->SetUseDu(false);
    QVERIFY(window()->pCurrUseDu);

    QAction* item = Menu::instance()->item(QStringLiteral("PrintSentenceListItem"));
    Menu::instance()->updateEnabledStates();
    QVERIFY(item->isEnabled());
    item->trigger();
    QPointer<PrintSentencesWindow> printWindow = PrintSentencesWindow::instance();
    QVERIFY(printWindow->isVisible());
    QVERIFY(printWindow->pUseDuSentences);

    // Chosen again while it is open: the same window, the form set anew.
    window()->pCurrUseDu = false;
    QVERIFY(!window()->menuAction(QStringLiteral("PrintSentenceListItem")));
    QCOMPARE(PrintSentencesWindow::instance(), printWindow.data());
    QVERIFY(!printWindow->pUseDuSentences);
    printWindow->close();
    QTRY_VERIFY(!printWindow);

    // No other window answers the item.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    Menu::instance()->updateEnabledStates();
    QVERIFY(!item->isEnabled());
}

void PhraseEditingTest::readOnlyDatabaseOffersToQuit()
{
    const QString file = library().pSentenceDB.DatabaseFile();
    library().pSentenceDB.Close();
    QVERIFY(!library().SentenceDBisEditable());

    // "Weiter": nothing changes.
    m_fixture.doubles().messages.answers.enqueue(0);
    chooseAction(QStringLiteral("Liste änderbar"));
    QCOMPARE(messages().size(), 1);
    const ShownMessage& message = messages().first();
    QCOMPARE(message.kind, QStringLiteral("message"));
    QCOMPARE(message.header, QStringLiteral("Formulierungshilfen-Datenbank schreibgeschützt!"));
    QCOMPARE(message.text,
             QStringLiteral("Formulierungshilfen-Datenbank ist schreibgeschützt! Änderungen in den "
                            "Formulierungshilfen und Kopfnotenkriterien (Gewichtungen) können nicht gesichert "
                            "werden! \nSoll das Programm jetzt beendet werden, damit Sie der "
                            "Formulierungshilfen-Datenbank die notwendigen Schreib-/Leserechte geben können?"));
    QCOMPARE(message.buttons, (QStringList{"Beenden", "Weiter", ""}));
    QVERIFY(!window()->phraseEditor().IsSentenceListEditable());
    QVERIFY(window()->ClassesPopupMenu()->isEnabled());
    QCOMPARE(markedEntry(), QStringLiteral("Liste nicht änderbar"));

    // "Beenden": the program's own quit, which closes the windows for good.
    QPointer<SentenceWindow> phraseWindow = window();
    m_fixture.doubles().messages.answers.enqueue(1);
    chooseAction(QStringLiteral("Liste änderbar"));
    QVERIFY(m_fixture.app().pAppIsQuitting);
    QTRY_VERIFY(!phraseWindow);
    Q_UNUSED(file);
}

QObject* makePhraseEditingTest()
{
    return new PhraseEditingTest;
}

#include "PhraseEditingTest.moc"
