/*
 * Tests the phrase-building window against one window built once over the small phrase database
 * above, recording what it transfers and drags. initTestCase builds the window and installs a drag
 * hook. init then resets the fixture and the window size before each test, so any test may change
 * class level, name, gender, tab or size freely. cleanupTestCase removes the hook and tears
 * everything down. The tests cover layout and resizing, closing as minimising, the category
 * cascade per class level, composing a phrase for the pupil, and each way text is transferred or
 * dragged. Slots run in declaration order, so the quit test, which destroys the window, is
 * declared last.
 */
#include "MouseDrag.h"
#include "PhraseGroups.h"
#include "PhraseWindowFixture.h"
#include "app/App.h"
#include "browser/ListBox.h"
#include "browser/OutlineListBox.h"
#include "browser/SentenceWindow.h"
#include "controls/ExtendedEditField.h"
#include "controls/Menu.h"
#include "controls/TextDrag.h"
#include "controls/TransferButton.h"
#include "foundation/PreferencesClass.h"
#include "foundation/VersionInfo.h"

#include <QDrag>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>

namespace {

// The phrase groups of the fixture database. Class level 1 sees groups 1, 2, 4 and 5,
// level 5 groups 3 to 6, level 10 none. One main category holds " : " itself.
const QList<PhraseGroup> kGroups = {
    {"Arbeitsverhalten", "Lernbereitschaft", "Interesse", 0, 1, 4, 1,
     "#Er/Sie# zeigt Interesse, _ lernt gern. Über _s Fleiß freuen wir uns.\r_ arbeitet gern mit.\r"
     "#Er/Sie# fragt nach.",
     "Du zeigst Interesse."},
    {"Arbeitsverhalten", "Lernbereitschaft", "Interesse", 1, 1, 4, 2, "#Er/Sie# zeigt wenig Interesse.", ""},
    {"Arbeitsverhalten", "Lernbereitschaft", "Ausdauer", 0, 3, 9, 3, "_ arbeitet ausdauernd.", ""},
    {"Arbeitsverhalten", "Sorgfalt : Ordnung", "Heftführung", 0, 1, 9, 4, "#Sein/Ihr# Heft ist ordentlich.", ""},
    {"Arbeitsverhalten", "Sorgfalt : Ordnung", "Heftführung", 3, 1, 9, 5, "Das Heft ist unvollständig.", ""},
    {"Sozialverhalten", "Kooperation", "Gruppenarbeit", 0, 5, 9, 6, "_ hilft anderen.", ""},
};

// The phrases of a fetched group as the list shows them: as stored, then five blank rows.
QStringList withBlankRows(QStringList phrases)
{
    // Appends five null strings, so a group with one stored phrase is expected as six rows: the
    // phrase, then the five blank rows the list adds below.
    for (int blank = 0; blank < 5; ++blank)
        phrases.append(QString());
    return phrases;
}

} // namespace

// One window serves every test. Only init's reset and resize separate one test from the next, so
// any state a test leaves elsewhere carries over.
class SentenceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void controlsAsLaidOut_data();
    void controlsAsLaidOut();
    void windowFrame();
    void lockedEdgesFollowTheWindow_data();
    void lockedEdgesFollowTheWindow();
    void closingMinimisesAndKeepsEverything();

    void cascadeOfAClassLevel_data();
    void cascadeOfAClassLevel();
    void choiceRefillsOnlyTheLevelsBelow();
    void levelWithoutPhrasesEmptiesTheCascade();
    void startUpGuardOfThePopups();

    void selectionComposesForThePupil_data();
    void selectionComposesForThePupil();
    void modifierClickCollects_data();
    void modifierClickCollects();
    void stripedRowsFillTheList();
    void doubleClickTransfersTheComposedRow();
    void menuTransferWorksFromTextFields_data();
    void menuTransferWorksFromTextFields();
    void transferTextOfEachTab_data();
    void transferTextOfEachTab();
    void draggedRowCarriesTheComposedPhrase();
    void holdingTheTransferButtonDragsTheTransferText();
    void windowServices();

    void quitClosesTheWindowForGood();

private:
    App& app() { return m_fixture.app(); }
    SentenceWindow* window() const { return m_fixture.window(); }
    QString lastTransfer() const { return m_fixture.lastTransfer(); }
    // The tab widget's parent is the content area that every control sits on, tab controls
    // included, so geometries are compared in its coordinates rather than the window's.
    QWidget* content() const { return window()->TabPanel1()->parentWidget(); }

    // Supplies the app, the window and the record of transfers used by every test.
    PhraseWindowFixture m_fixture;
    // The size right after creation; init restores it so that resizing tests do not shift the
    // geometry expected by later ones.
    QSize m_designWindowSize;
    // The text of each drag started while the hook is installed, in order; cleared by init.
    QStringList m_dragged;
};

void SentenceWindowTest::initTestCase()
{
    // A failure here aborts the whole test case, since every test needs the window.
    QVERIFY(m_fixture.create(kGroups));
    m_designWindowSize = window()->size();
    // The hook receives each drag the controls start, and keeps its text for the drag tests to
    // compare.
    setTextDragHook([this](const QDrag& drag) { m_dragged.append(drag.mimeData()->text()); });
}

void SentenceWindowTest::init()
{
    // The window must still exist: reset and resize below act on it.
    QVERIFY(window());
    m_fixture.reset();
    window()->resize(m_designWindowSize);
    m_dragged.clear();
}

void SentenceWindowTest::cleanupTestCase()
{
    // The hook is cleared before the fixture goes, because the installed lambda refers to this
    // object and appends to its list.
    setTextDragHook({});
    m_fixture.destroy();
}

// --- Layout and lifetime ---

void SentenceWindowTest::controlsAsLaidOut_data()
{
    QTest::addColumn<int>("tab"); // -1: on the window itself
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text"); // caption, text or items ("|"); null: a list, not compared

    // A null QString, unlike "", skips the text comparison. Rows that give "" still require the
    // control to show no text.
    const QString list;
    // Each data tag is the object name of the control; controlsAsLaidOut looks the widget up by
    // it.
    QTest::newRow("TabPanel1") << -1 << QRect(4, 36, 702, 303)
                               << "Satzliste|Nummerneingabe|Nummernliste|Orientierungsentwurf|Standardisierte Form";
    QTest::newRow("SuperCatListBox") << 0 << QRect(13, 66, 140, 81) << list;
    QTest::newRow("MainCatListBox") << 0 << QRect(152, 66, 186, 81) << list;
    QTest::newRow("SubCatListBox") << 0 << QRect(337, 66, 327, 81) << list;
    QTest::newRow("SubCatSectionListBox") << 0 << QRect(663, 66, 35, 81) << list;
    QTest::newRow("SentenceListBox") << 0 << QRect(13, 146, 685, 130) << list;
    QTest::newRow("StaticText2") << 1 << QRect(13, 70, 77, 16) << "Satznummer:";
    QTest::newRow("SentenceEditField") << 1 << QRect(13, 94, 686, 237) << "";
    QTest::newRow("NumListEditField") << 2 << QRect(13, 98, 680, 235) << " ";
    QTest::newRow("StaticText6") << 2 << QRect(15, 66, 678, 26)
                                 << "Bitte geben Sie die gewünschten Satznummern durch Komma getrennt ein "
                                    "(Beispiel: 1-2, 3-2, 10-9....):";
    QTest::newRow("OrientingListBox") << 3 << QRect(14, 66, 687, 230) << list;
    QTest::newRow("StaticText8") << 3 << QRect(15, 299, 684, 38)
                                 << "Handhabung:\nKriterium anklicken und Beurteilungsstufe eintippen. "
                                    "Pfeiltasten um nach oben/unten zu wechseln.";
    QTest::newRow("SentenceFromListField") << 0 << QRect(13, 281, 685, 50) << "";
    QTest::newRow("StaticText9") << 4 << QRect(18, 67, 54, 16) << "Kriterium:";
    QTest::newRow("StdCategoriesPopupMenu") << 4 << QRect(83, 67, 226, 18) << list;
    QTest::newRow("StandardSentencesListBox") << 4 << QRect(18, 109, 678, 65) << list;
    QTest::newRow("StandardAppendicesListBox") << 4 << QRect(18, 198, 678, 52) << list;
    QTest::newRow("LittleArrows1") << 1 << QRect(177, 68, 13, 23) << list;
    QTest::newRow("StaticText10") << 4 << QRect(18, 90, 168, 16) << "Standardisierte Form:";
    QTest::newRow("StaticText11") << 4 << QRect(18, 180, 300, 16) << "Standardisierte Form mit Ergänzung (optional):";
    QTest::newRow("CompleteStdSentenceEditField") << 4 << QRect(19, 261, 677, 72) << "";
    QTest::newRow("Label1") << 1 << QRect(129, 68, 8, 20) << "-";
    QTest::newRow("CatNoEditField") << 1 << QRect(94, 67, 33, 22) << "";
    QTest::newRow("SubNoEditField") << 1 << QRect(140, 67, 33, 22) << "";
    QTest::newRow("PrenameEditField") << -1 << QRect(65, 10, 124, 20) << "";
    QTest::newRow("StaticText1") << -1 << QRect(10, 10, 58, 18) << "Vorname:";
    QTest::newRow("SexPopupMenu") << -1 << QRect(278, 5, 57, 24) << "m|w";
    QTest::newRow("StaticText3") << -1 << QRect(191, 10, 78, 18) << "Geschlecht:";
    QTest::newRow("StaticText4") << -1 << QRect(338, 10, 48, 18) << "Klasse:";
    QTest::newRow("StaticText7") << -1 << QRect(139, 348, 76, 16) << "in Anwendung:";
    QTest::newRow("TargetProcNameField") << -1 << QRect(236, 348, 435, 16) << "Mousepad";
    QTest::newRow("ClassesPopupMenu") << -1 << QRect(393, 5, 47, 24) << "1|2|3|4|5|6|7|8|9|10";
    QTest::newRow("LockBevelButton") << -1 << QRect(671, 343, 26, 26) << "";
    QTest::newRow("TransferNumListButton") << -1 << QRect(5, 343, 135, 26) << "Übernehmen";
    QTest::newRow("ActionsButton") << -1 << QRect(665, 8, 32, 20) << "";
}

void SentenceWindowTest::controlsAsLaidOut()
{
    QFETCH(int, tab);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    // The data tag doubles as the object name; the tags are plain ASCII, so fromLatin1 reads them
    // unchanged.
    auto* control = window()->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    // Tab controls are children of the content area too, not of a tab page, yet they must still
    // appear and disappear with their tab, as checked at the end.
    QCOMPARE(control->parentWidget(), content());
    QCOMPARE(control->geometry(), geometry);

    // The first matching type decides which text is read. A control of none of these types leaves
    // shown empty, so it can only match a "" row.
    if (!text.isNull()) {
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = button->text();
        else if (auto* area = qobject_cast<QTextEdit*>(control))
            shown = area->toPlainText();
        else if (auto* field = qobject_cast<QLineEdit*>(control))
            shown = field->text();
        else if (auto* popup = qobject_cast<QComboBox*>(control)) {
            QStringList items;
            for (int i = 0; i < popup->count(); ++i)
                items.append(popup->itemText(i));
            // Items are joined with "|" to match data such as "m|w" or the ten class levels.
            shown = items.join(u'|');
        } else if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
            QStringList captions;
            for (int i = 0; i < tabs->count(); ++i)
                captions.append(tabs->tabText(i));
            shown = captions.join(u'|');
        }
        QCOMPARE(shown, text);
    }

    // A control of a tab is seen with its tab only.
    window()->TabPanel1()->setCurrentIndex(tab < 0 ? 0 : tab);
    QVERIFY(control->isVisible());
    // A window control (tab -1) is checked on tab 0, then on tab 4, and must stay visible. A tab
    // control is checked on its own tab, then on the next tab modulo 5, and must then be hidden;
    // e.g. tab 4 switches to tab 0.
    window()->TabPanel1()->setCurrentIndex(tab < 0 ? 4 : (tab + 1) % 5);
    QCOMPARE(control->isVisible(), tab < 0);
}

void SentenceWindowTest::windowFrame()
{
    QCOMPARE(window()->objectName(), QStringLiteral("SentenceWindow"));
    QCOMPARE(window()->windowTitle(), QStringLiteral("Kobalund - Satzbausteine"));
    QCOMPARE(content()->size(), QSize(710, 376));
    QVERIFY(window()->findChild<QMenuBar*>());
    QCOMPARE(window()->CatNoEditField()->maxLength(), 3);
    QCOMPARE(window()->SubNoEditField()->maxLength(), 2);
    QVERIFY(qobject_cast<ExtendedEditField*>(window()->PrenameEditField()));
    QVERIFY(window()->LockBevelButton()->isCheckable());
    QCOMPARE(window()->TargetProcNameField()->font().bold(), true);
    QCOMPARE(window()->SexPopupMenu()->toolTip(),
             QStringLiteral("Menü zur Auswahl des Geschlechtes (männlich/weiblich)"));
    QCOMPARE(window()->SentenceFromListField()->toolTip(),
             QStringLiteral("Übernahme-Text. \nDer Text kann hier vor der Übernahme noch modifiziert werden."));
    QCOMPARE(window()->OrientingListBox()->headerItem()->text(2), QStringLiteral("Stufe"));
    // With NoFocus, clicking these buttons leaves keyboard focus in the text field the user was
    // typing in.
    for (QWidget* button : {static_cast<QWidget*>(window()->LockBevelButton()),
                            static_cast<QWidget*>(window()->TransferNumListButton()),
                            static_cast<QWidget*>(window()->ActionsButton())})
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void SentenceWindowTest::lockedEdgesFollowTheWindow_data()
{
    QTest::addColumn<QSize>("growth");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");

    // Each row adds growth to the design size. A control tied to the right or bottom edge moves by
    // it, one stretched between two edges grows by it, and one tied to the top left keeps its
    // rectangle. E.g. 100 wider gives SubCatListBox a width of 327 + 100 = 427 and moves the
    // sections from x 663 to 763.
    const QSize wider(100, 0);
    QTest::newRow("wider: sub categories grow") << wider << "SubCatListBox" << QRect(337, 66, 427, 81);
    QTest::newRow("wider: sections move") << wider << "SubCatSectionListBox" << QRect(763, 66, 35, 81);
    QTest::newRow("wider: main categories stay") << wider << "MainCatListBox" << QRect(152, 66, 186, 81);
    QTest::newRow("wider: lock button moves") << wider << "LockBevelButton" << QRect(771, 343, 26, 26);
    const QSize higher(0, 100);
    QTest::newRow("higher: phrase list grows") << higher << "SentenceListBox" << QRect(13, 146, 685, 230);
    QTest::newRow("higher: transfer text moves") << higher << "SentenceFromListField" << QRect(13, 381, 685, 50);
    QTest::newRow("higher: transfer button moves") << higher << "TransferNumListButton" << QRect(5, 443, 135, 26);
    QTest::newRow("higher: categories stay") << higher << "SuperCatListBox" << QRect(13, 66, 140, 81);
    QTest::newRow("higher: standard form field grows")
        << higher << "CompleteStdSentenceEditField" << QRect(19, 261, 677, 172);
    // Narrower than the minimum width of 520 stops there; the borders still meet.
    const QSize narrowest(-300, 0);
    // The design content is 710 wide and the minimum is 520, so -300 is cut to -190: sub category
    // width 327 - 190 = 137, section x 663 - 190 = 473, lock button x 671 - 190 = 481, target name
    // width 435 - 190 = 245.
    QTest::newRow("narrowest: sub categories") << narrowest << "SubCatListBox" << QRect(337, 66, 137, 81);
    QTest::newRow("narrowest: sections") << narrowest << "SubCatSectionListBox" << QRect(473, 66, 35, 81);
    QTest::newRow("narrowest: target name") << narrowest << "TargetProcNameField" << QRect(236, 348, 245, 16);
    QTest::newRow("narrowest: lock button") << narrowest << "LockBevelButton" << QRect(481, 343, 26, 26);
}

void SentenceWindowTest::lockedEdgesFollowTheWindow()
{
    QFETCH(QSize, growth);
    QFETCH(QString, control);
    QFETCH(QRect, geometry);

    window()->resize(m_designWindowSize + growth);
    auto* widget = window()->findChild<QWidget*>(control);
    QVERIFY(widget);
    // Polled while events are processed, since the new geometry may only be in place after the
    // resize has been handled.
    QTRY_COMPARE(widget->geometry(), geometry);
}

void SentenceWindowTest::closingMinimisesAndKeepsEverything()
{
    window()->activateWindow();
    // The window is made active and this is awaited before the menu item is triggered.
    QVERIFY(QTest::qWaitForWindowActive(window()));
    // Four pieces of state are set that must all survive the minimising: the name, class index 4,
    // the transfer text and tab 2.
    window()->PrenameEditField()->setText(QStringLiteral("Anna"));
    window()->ClassesPopupMenu()->setCurrentIndex(4);
    window()->SentenceFromListField()->setPlainText(QStringLiteral("Sammeltext"));
    window()->TabPanel1()->setCurrentIndex(2);

    // "Schließen" passes the window's own handler on to the application's close.
    Menu::instance()->item(QStringLiteral("kFileMenuClose"))->trigger();
    QTRY_VERIFY(window()->isMinimized());
    // The object is not deleted; it stays the instance the class hands out.
    QVERIFY(window());
    QCOMPARE(SentenceWindow::instance(), window());

    window()->Show();
    QTRY_VERIFY(!window()->isMinimized());
    QVERIFY(window()->isVisible());
    QCOMPARE(window()->PrenameEditField()->text(), QStringLiteral("Anna"));
    // Index 4 reads back as class "5", since the popup items run from 1 to 10.
    QCOMPARE(window()->getClass(), QStringLiteral("5"));
    QCOMPARE(window()->SentenceFromListField()->toPlainText(), QStringLiteral("Sammeltext"));
    QCOMPARE(window()->TabPanel1()->currentIndex(), 2);

    // The close box does the same.
    QVERIFY(!window()->close());
    QTRY_VERIFY(window()->isMinimized());
    QCOMPARE(SentenceWindow::instance(), window());
}

// --- Category cascade ---

void SentenceWindowTest::cascadeOfAClassLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("superCategories");
    QTest::addColumn<QStringList>("mainCategories");
    QTest::addColumn<QStringList>("subCategories");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("phrases");

    // Level 1 excludes group 3, so there is one super category. Groups 1 and 2 share Interesse,
    // giving sections 0 and 1. The first group's stored text is split at each \r into three phrase
    // rows, with the # and _ placeholders left as stored.
    QTest::newRow("level 1") << 1 << QStringList{"Arbeitsverhalten"}
                             << QStringList{"Lernbereitschaft", "Sorgfalt : Ordnung"} << QStringList{"Interesse"}
                             << QStringList{"0", "1"}
                             << withBlankRows({"#Er/Sie# zeigt Interesse, _ lernt gern. Über _s Fleiß freuen wir uns.",
                                               "_ arbeitet gern mit.", "#Er/Sie# fragt nach."});
    // Level 5 adds Sozialverhalten, but the lower lists follow the first row of each level: under
    // Lernbereitschaft only Ausdauer remains, with its one section.
    QTest::newRow("level 5") << 5 << QStringList{"Arbeitsverhalten", "Sozialverhalten"}
                             << QStringList{"Lernbereitschaft", "Sorgfalt : Ordnung"} << QStringList{"Ausdauer"}
                             << QStringList{"0"} << withBlankRows({"_ arbeitet ausdauernd."});
}

void SentenceWindowTest::cascadeOfAClassLevel()
{
    QFETCH(int, level);
    QFETCH(QStringList, superCategories);
    QFETCH(QStringList, mainCategories);
    QFETCH(QStringList, subCategories);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, phrases);

    // The index is the level minus one. A single change both stores the level in the preferences
    // and refills the whole cascade.
    window()->ClassesPopupMenu()->setCurrentIndex(level - 1);
    QCOMPARE(app().pPrefs->GetLastClass(), level);
    QCOMPARE(rowTexts(window()->SuperCatListBox()), superCategories);
    QCOMPARE(rowTexts(window()->MainCatListBox()), mainCategories);
    QCOMPARE(rowTexts(window()->SubCatListBox()), subCategories);
    QCOMPARE(rowTexts(window()->SubCatSectionListBox()), sections);
    QCOMPARE(rowTexts(window()->SentenceListBox()), phrases);
    // The first row of every level is chosen; no phrase is.
    for (ListBox* list : {window()->SuperCatListBox(), window()->MainCatListBox(), window()->SubCatListBox(),
                          window()->SubCatSectionListBox()})
        QCOMPARE(list->currentRow(), 0);
    QVERIFY(window()->SentenceListBox()->selectedItems().isEmpty());
    QCOMPARE(window()->pCurrClass, level);
    // The combined key joins the first main and sub category with " : ", e.g. "Lernbereitschaft :
    // Interesse" at level 1.
    QCOMPARE(window()->pCurrCategory, mainCategories.first() + " : " + subCategories.first());
}

void SentenceWindowTest::choiceRefillsOnlyTheLevelsBelow()
{
    window()->SentenceFromListField()->setPlainText(QStringLiteral("bleibt"));
    // The main category with " : " in its name is queried under its own name.
    clickRow(window()->MainCatListBox(), 1);
    // The name is returned whole, its own " : " included, even though the combined key below uses
    // the same separator.
    QCOMPARE(window()->getCurrMainCategory(), QStringLiteral("Sorgfalt : Ordnung"));
    QCOMPARE(rowTexts(window()->SubCatListBox()), QStringList{"Heftführung"});
    QCOMPARE(rowTexts(window()->SubCatSectionListBox()), (QStringList{"0", "3"}));
    QCOMPARE(rowTexts(window()->SentenceListBox()), withBlankRows({"#Sein/Ihr# Heft ist ordentlich."}));
    QCOMPARE(window()->pCurrCategory, QStringLiteral("Sorgfalt : Ordnung : Heftführung"));
    // The section rows are held joined by newlines, here "0" and "3".
    QCOMPARE(window()->pQXSubCatSections, QStringLiteral("0\n3"));

    // Choosing a section refills only the phrase list. The levels above keep their rows and
    // current row, and text typed into the transfer field is untouched.
    clickRow(window()->SubCatSectionListBox(), 1);
    QCOMPARE(rowTexts(window()->SentenceListBox()), withBlankRows({"Das Heft ist unvollständig."}));
    QCOMPARE(window()->pCurrCatSection, QStringLiteral("3"));
    QCOMPARE(window()->MainCatListBox()->currentRow(), 1);
    QCOMPARE(rowTexts(window()->SuperCatListBox()), QStringList{"Arbeitsverhalten"});
    QCOMPARE(window()->SentenceFromListField()->toPlainText(), QStringLiteral("bleibt"));

    // The "Du" form is read at the choice; a section without it shows the notice.
    app().pPrefs->SetUseDu(true);
    clickRow(window()->SubCatSectionListBox(), 0);
    // The preference was switched on after the sections were filled, yet the click picks it up;
    // Heftführung section 0 has no such text stored, so the notice row appears.
    QVERIFY(window()->pCurrUseDu);
    QCOMPARE(rowTexts(window()->SentenceListBox()),
             withBlankRows({"*** Keine Formulierungen zu diesem Kriterium vorhanden! Sie haben bei den "
                            "Voreinstellungen die Du-Form eingestellt! ***"}));
}

void SentenceWindowTest::levelWithoutPhrasesEmptiesTheCascade()
{
    // Level 5 first, to record its phrases for comparison once the empty level is chosen.
    window()->ClassesPopupMenu()->setCurrentIndex(4);
    const QStringList phrasesOfLevel5 = rowTexts(window()->SentenceListBox());

    // Index 9 is level 10, which no group covers.
    window()->ClassesPopupMenu()->setCurrentIndex(9);
    for (ListBox* list : {window()->SuperCatListBox(), window()->MainCatListBox(), window()->SubCatListBox(),
                          window()->SubCatSectionListBox()}) {
        QCOMPARE(list->count(), 0);
        // -1: an empty list has no current row.
        QCOMPARE(list->currentRow(), -1);
    }
    QVERIFY(window()->pQXMainCategories.isEmpty());
    QVERIFY(window()->pQXSubCatSections.isEmpty());
    QCOMPARE(window()->getCurrSection(), QString());
    // The cascade itself leaves the phrase list alone.
    QCOMPARE(rowTexts(window()->SentenceListBox()), phrasesOfLevel5);
    // The class stays at 5, the last level that filled the phrase list, even though 10 is shown in
    // the popup.
    QCOMPARE(window()->pCurrClass, 5);
    QVERIFY(window()->getContent(10));
}

void SentenceWindowTest::startUpGuardOfThePopups()
{
    clickRow(window()->SentenceListBox(), 1);
    QCOMPARE(window()->SentenceFromListField()->toPlainText(), QStringLiteral("_ arbeitet gern mit."));
    window()->SentenceFromListField()->setPlainText(QStringLiteral("von Hand"));

    // While the flag is set, both popups are ignored. The class change is neither stored nor
    // applied, and the gender change does not recompose the hand-edited transfer text.
    app().pIsStartingUp = true;
    window()->ClassesPopupMenu()->setCurrentIndex(4);
    window()->SexPopupMenu()->setCurrentIndex(1);
    QCOMPARE(app().pPrefs->GetLastClass(), 1);
    QCOMPARE(rowTexts(window()->SubCatListBox()), QStringList{"Interesse"});
    QCOMPARE(window()->SentenceFromListField()->toPlainText(), QStringLiteral("von Hand"));

    // Once the flag is cleared, the gender change recomposes from row 1, which is still selected,
    // and overwrites the hand edit.
    app().pIsStartingUp = false;
    window()->SexPopupMenu()->setCurrentIndex(0);
    QCOMPARE(window()->SentenceFromListField()->toPlainText(), QStringLiteral("_ arbeitet gern mit."));
    // Index 5 is level 6, which like level 5 shows Ausdauer first.
    window()->ClassesPopupMenu()->setCurrentIndex(5);
    QCOMPARE(app().pPrefs->GetLastClass(), 6);
    QCOMPARE(rowTexts(window()->SubCatListBox()), QStringList{"Ausdauer"});
}

// --- Phrase list and transfer ---

void SentenceWindowTest::selectionComposesForThePupil_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("composed");

    // #Er/Sie# follows the gender and _ becomes the name. _s becomes the genitive: "s" is
    // appended, or an apostrophe follows a name that ends in s, as in the third row.
    QTest::newRow("girl") << "Anna" << 1
                          << "Sie zeigt Interesse, Anna lernt gern. Über Annas Fleiß freuen wir uns.";
    QTest::newRow("boy") << "Paul" << 0 << "Er zeigt Interesse, Paul lernt gern. Über Pauls Fleiß freuen wir uns.";
    QTest::newRow("name ending in s") << "Jonas" << 0
                                      << "Er zeigt Interesse, Jonas lernt gern. Über Jonas' Fleiß freuen wir uns.";
    // With an empty name, _ and _s stay as they are; only the gender placeholder is replaced.
    QTest::newRow("no name: placeholders stay")
        << "" << 1 << "Sie zeigt Interesse, _ lernt gern. Über _s Fleiß freuen wir uns.";
    // Two blanks count as a name. ", _ lernt" becomes a comma and four blanks before "lernt", and
    // "Über _s" becomes "Über", three blanks, then "s".
    QTest::newRow("blanks are a name") << "  " << 0
                                       << "Er zeigt Interesse,    lernt gern. Über   s Fleiß freuen wir uns.";
}

void SentenceWindowTest::selectionComposesForThePupil()
{
    QFETCH(QString, name);
    QFETCH(int, sex);
    QFETCH(QString, composed);

    // Selected first: a later change of gender or name composes the phrase anew.
    clickRow(window()->SentenceListBox(), 0);
    // Gender, then name, each set after the row is selected; each change recomposes, so the last
    // one yields the full text.
    window()->SexPopupMenu()->setCurrentIndex(sex);
    window()->PrenameEditField()->setText(name);
    QCOMPARE(window()->SentenceFromListField()->toPlainText(), composed);

    // Chosen afresh, the same.
    window()->SentenceFromListField()->clear();
    window()->SentenceListBox()->clearSelection();
    clickRow(window()->SentenceListBox(), 0);
    QCOMPARE(window()->SentenceFromListField()->toPlainText(), composed);
}

void SentenceWindowTest::modifierClickCollects_data()
{
    QTest::addColumn<Qt::KeyboardModifier>("collectKey");
    QTest::newRow("Alt") << Qt::AltModifier;
    // Where the window manager takes Alt+click for itself.
    QTest::newRow("Shift") << Qt::ShiftModifier;
}

void SentenceWindowTest::modifierClickCollects()
{
    QFETCH(Qt::KeyboardModifier, collectKey);
    window()->PrenameEditField()->setText(QStringLiteral("Anna"));
    window()->SexPopupMenu()->setCurrentIndex(1);
    QTextEdit* field = window()->SentenceFromListField();

    // Row 1 alone replaces the field. Row 2 with the key is appended after one blank: "Anna
    // arbeitet gern mit." + " " + "Sie fragt nach.".
    clickRow(window()->SentenceListBox(), 1);
    clickRow(window()->SentenceListBox(), 2, collectKey);
    QCOMPARE(field->toPlainText(), QStringLiteral("Anna arbeitet gern mit. Sie fragt nach."));
    // A blank row adds one blank.
    clickRow(window()->SentenceListBox(), 4, collectKey);
    QCOMPARE(field->toPlainText(), QStringLiteral("Anna arbeitet gern mit. Sie fragt nach. "));
    // Without the key a phrase replaces the collection.
    clickRow(window()->SentenceListBox(), 1);
    QCOMPARE(field->toPlainText(), QStringLiteral("Anna arbeitet gern mit."));

    // Starting from an empty field, the first collected phrase follows a blank.
    field->clear();
    clickRow(window()->SentenceListBox(), 2, collectKey);
    QCOMPARE(field->toPlainText(), QStringLiteral(" Sie fragt nach."));
    // The list's tooltip names both keys, as both collect.
    QVERIFY(window()->SentenceListBox()->toolTip().contains(QStringLiteral("Alt- oder Umschalttaste")));
}

void SentenceWindowTest::stripedRowsFillTheList()
{
    // 100 higher makes the list 130 + 100 = 230 high, leaving empty space below the six rows.
    window()->resize(m_designWindowSize + QSize(0, 100));
    window()->ClassesPopupMenu()->setCurrentIndex(4); // one phrase and five blank rows
    ListBox* list = window()->SentenceListBox();
    QTRY_COMPARE(list->height(), 230);
    const QImage image = list->viewport()->grab().toImage();
    // Sampled near the right edge of the viewport, away from the row text.
    const int x = list->viewport()->width() - 4;
    const QRect lastRow = list->visualItemRect(list->item(list->count() - 1));
    const int rowHeight = lastRow.height();
    // Two row heights must fit below the last row, or the last two samples would fall outside the
    // image.
    QVERIFY(lastRow.bottom() + 2 * rowHeight < image.height());

    // Stripes alternate from yellow on row 0 and go on past the rows: row 5 is green, then the
    // empty space shows yellow, then green.
    const QColor yellow(250, 250, 230);
    const QColor green(230, 250, 230);
    QCOMPARE(image.pixelColor(x, list->visualItemRect(list->item(0)).center().y()), yellow);
    QCOMPARE(image.pixelColor(x, list->visualItemRect(list->item(1)).center().y()), green);
    QCOMPARE(image.pixelColor(x, lastRow.center().y()), green); // row 5
    QCOMPARE(image.pixelColor(x, lastRow.center().y() + rowHeight), yellow);
    QCOMPARE(image.pixelColor(x, lastRow.center().y() + 2 * rowHeight), green);
}

void SentenceWindowTest::doubleClickTransfersTheComposedRow()
{
    window()->PrenameEditField()->setText(QStringLiteral("Anna"));
    window()->SexPopupMenu()->setCurrentIndex(1);
    ListBox* list = window()->SentenceListBox();

    // A double click begins with a click that selects the row.
    clickRow(list, 2);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    // The row's composed text is what gets transferred: for Anna as a girl, "#Er/Sie# fragt nach."
    // becomes "Sie fragt nach.".
    QCOMPARE(lastTransfer(), QStringLiteral("Sie fragt nach."));
    QCOMPARE(m_fixture.transfers(), 1);

    // Row 5 is a blank row: the double click still transfers, with an empty text, as the second
    // transfer.
    clickRow(list, 5);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(5)).center());
    QCOMPARE(lastTransfer(), QString());
    QCOMPARE(m_fixture.transfers(), 2);
}

void SentenceWindowTest::menuTransferWorksFromTextFields_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("first-name field") << "PrenameEditField";
    QTest::newRow("transfer text area") << "SentenceFromListField";
    QTest::newRow("phrase list") << "SentenceListBox";
}

void SentenceWindowTest::menuTransferWorksFromTextFields()
{
    QFETCH(QString, focus);

    window()->activateWindow();
    // A window shortcut acts only while its window is active, so activation is awaited before the
    // key is sent.
    QVERIFY(QTest::qWaitForWindowActive(window()));
    window()->PrenameEditField()->setText(QStringLiteral("Anna"));
    // The _ placeholder stays in the transferred text, since the Satzliste tab transfers the field
    // as edited.
    window()->SentenceFromListField()->setPlainText(QStringLiteral("Mein eigener Text über _."));
    auto* focused = window()->findChild<QWidget*>(focus);
    focused->setFocus();
    // Polled, as focus arrives through events.
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    // Ctrl+U is "Übernehmen", not the deletion of the line.
    QTest::keyClick(focused, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(lastTransfer(), QStringLiteral("Mein eigener Text über _."));
    // The key changes neither the name field nor the transfer text, whichever of the three has
    // focus.
    QCOMPARE(window()->PrenameEditField()->text(), QStringLiteral("Anna"));
    QCOMPARE(window()->SentenceFromListField()->toPlainText(), QStringLiteral("Mein eigener Text über _."));
    QCOMPARE(m_fixture.transfers(), 1);
}

void SentenceWindowTest::transferTextOfEachTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("transferred");

    QTest::newRow("Satzliste: as edited") << 0 << "SentenceFromListField" << "#Er/Sie# mag _." << "#Er/Sie# mag _.";
    // The typed text is composed for Anna as a girl: #Er/Sie# becomes Sie and _s becomes Annas.
    QTest::newRow("Nummerneingabe: composed") << 1 << "SentenceEditField" << "#Er/Sie# liest _s Buch."
                                              << "Sie liest Annas Buch.";
    // Each pair names a group and a phrase in it, counted from 1: 1-2 is the second phrase of
    // group 1, and 4-1 is the first of group 4. Each phrase is composed and appended after a
    // blank, hence the leading blank.
    QTest::newRow("Nummernliste: looked up and composed") << 2 << "NumListEditField" << "1-2, 4-1"
                                                          << " Anna arbeitet gern mit. Ihr Heft ist ordentlich.";
    // No field to fill: the empty outline transfers an empty text and shows a message.
    QTest::newRow("Orientierungsentwurf: empty outline") << 3 << "" << "" << "";
    // Placeholders are not replaced on this tab.
    QTest::newRow("Standardisierte Form: as it stands") << 4 << "CompleteStdSentenceEditField" << "_ #Er/Sie#"
                                                        << "_ #Er/Sie#";
}

void SentenceWindowTest::transferTextOfEachTab()
{
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, transferred);

    window()->PrenameEditField()->setText(QStringLiteral("Anna"));
    window()->SexPopupMenu()->setCurrentIndex(1);
    // Class level 10 has no phrase groups: its outline has no rows.
    if (tab == 3)
        window()->ClassesPopupMenu()->setCurrentIndex(9);
    window()->TabPanel1()->setCurrentIndex(tab);
    // Tab 3 has no text field, so its empty name skips the filling.
    if (!field.isEmpty())
        window()->findChild<QTextEdit*>(field)->setPlainText(text);

    QTest::mouseClick(window()->TransferNumListButton(), Qt::LeftButton);
    QCOMPARE(lastTransfer(), transferred);
    QCOMPARE(m_fixture.transfers(), 1);
    // A click must start no drag; the short wait gives one time to show up in the hook.
    QTest::qWait(50);
    QVERIFY(m_dragged.isEmpty());
    // Only the outline tab warns, with one message about the empty list.
    if (tab == 3) {
        QCOMPARE(m_fixture.doubles().messages.shown.count(), 1);
        QCOMPARE(m_fixture.doubles().messages.shown.first().text, QStringLiteral("Die Liste ist leer!"));
    }
}

void SentenceWindowTest::draggedRowCarriesTheComposedPhrase()
{
    window()->PrenameEditField()->setText(QStringLiteral("Jonas"));
    // The field holds other text, to show that a row drag carries the row's own text and not the
    // field's.
    window()->SentenceFromListField()->setPlainText(QStringLiteral("bleibt"));
    ListBox* list = window()->SentenceListBox();
    dragFrom(list->viewport(), list->visualItemRect(list->item(0)).center());

    QCOMPARE(m_dragged,
             QStringList{"Er zeigt Interesse, Jonas lernt gern. Über Jonas' Fleiß freuen wir uns."});
    // The drag makes no script call; the fixture's script record stays empty.
    QVERIFY(m_fixture.doubles().scripts.calls.isEmpty());
}

void SentenceWindowTest::holdingTheTransferButtonDragsTheTransferText()
{
    window()->SentenceFromListField()->setPlainText(QStringLiteral("Über _ gibt es Gutes zu berichten."));
    TransferButton* button = window()->TransferNumListButton();
    QCursor::setPos(window()->mapToGlobal(QPoint(400, 200)));

    QTest::mousePress(button, Qt::LeftButton);
    // A held press alone starts the drag, awaited for up to two seconds, with no mouse move or
    // release sent.
    QTRY_COMPARE_WITH_TIMEOUT(m_dragged.count(), 1, 2000);
    // The drag carries the field's text as it stands, placeholder included.
    QCOMPARE(m_dragged.first(), QStringLiteral("Über _ gibt es Gutes zu berichten."));
    QVERIFY(m_fixture.doubles().scripts.calls.isEmpty());
    // Releasing after the drag causes no script call either.
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(m_fixture.doubles().scripts.calls.isEmpty());
}

void SentenceWindowTest::windowServices()
{
    PreferencesClass& prefs = *app().pPrefs;

    window()->ShowBusyGettingTargetName();
    QCOMPARE(window()->TargetProcNameField()->text(), QStringLiteral("Zielanwendung wird gesucht...."));
    // An empty stored process name shows as an empty field.
    prefs.SetTargetProcessname(QString());
    window()->ShowTargetProcessName();
    QCOMPARE(window()->TargetProcNameField()->text(), QString());
    prefs.SetTargetProcessname(QStringLiteral("Mousepad"));
    window()->ShowTargetProcessName();
    QCOMPARE(window()->TargetProcNameField()->text(), QStringLiteral("Mousepad"));

    // The list font reaches the seven lists and the transfer text, nothing else.
    const int standardListSize = window()->StandardSentencesListBox()->font().pixelSize();
    window()->SetListFont(QStringLiteral("DejaVu Serif"), 14);
    for (QWidget* list : {static_cast<QWidget*>(window()->SentenceListBox()),
                          static_cast<QWidget*>(window()->SentenceFromListField()),
                          static_cast<QWidget*>(window()->SuperCatListBox()),
                          static_cast<QWidget*>(window()->MainCatListBox()),
                          static_cast<QWidget*>(window()->SubCatListBox()),
                          static_cast<QWidget*>(window()->SubCatSectionListBox()),
                          static_cast<QWidget*>(window()->OrientingListBox())}) {
        QCOMPARE(list->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(list->font().pixelSize(), 14);
    }
    QCOMPARE(window()->StandardSentencesListBox()->font().pixelSize(), standardListSize);
    // UpdateListFont undoes the call above: the application's font family at pixel size 11.
    window()->UpdateListFont();
    QCOMPARE(window()->SentenceListBox()->font().family(), QApplication::font().family());
    QCOMPARE(window()->SentenceListBox()->font().pixelSize(), 11);

    // The lock button flips the stored lock and shows it.
    const bool locked = prefs.GetLinkLocked();
    // Each click flips both the stored lock and the button's checked state. Two clicks restore the
    // starting value, so later tests see it unchanged.
    QTest::mouseClick(window()->LockBevelButton(), Qt::LeftButton);
    QCOMPARE(prefs.GetLinkLocked(), !locked);
    QCOMPARE(window()->LockBevelButton()->isChecked(), !locked);
    QTest::mouseClick(window()->LockBevelButton(), Qt::LeftButton);
    QCOMPARE(prefs.GetLinkLocked(), locked);
}

void SentenceWindowTest::quitClosesTheWindowForGood()
{
    // Written into the preferences file at the quit; the Open event would have made it.
    app().pVersionInfo = std::make_unique<VersionInfo>();
    // requestQuit returns true when the quit goes ahead. window() then reads null, polled because
    // the deletion may come only after pending events.
    QVERIFY(app().requestQuit());
    QTRY_VERIFY(!window());
}

// Returns a new test object on the heap, typed as a plain QObject pointer.
QObject* makeSentenceWindowTest()
{
    return new SentenceWindowTest;
}

#include "SentenceWindowTest.moc"
