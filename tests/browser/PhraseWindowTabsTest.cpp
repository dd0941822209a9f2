/*
 * Drives the sentence window's tabs through real widget events: number entry, number list,
 * orientation outline and standard form. One fixture is built in `initTestCase` and shared by
 * every test. `init()` resets it and also clears the number fields, recorded messages and dragged
 * texts. The outline tests watch the please-wait panel through `PanelWatcher`, both to count
 * builds and to change the class level or tab while a build is still filling the list. Expected
 * texts follow from the fixture's phrase groups and standard sentences, composed with the first
 * name and gender set in each test.
 */
#include "MouseDrag.h"
#include "PhraseWindowFixture.h"
#include "app/App.h"
#include "browser/CellEditDelegate.h"
#include "browser/ListBox.h"
#include "browser/LittleArrows.h"
#include "browser/OrientationOutline.h"
#include "browser/OutlineListBox.h"
#include "browser/SentenceWindow.h"
#include "browser/StandardForm.h"
#include "controls/ExtendedEditField.h"
#include "controls/TextDrag.h"
#include "controls/TransferButton.h"
#include "controls/WaitMessagesWindow.h"
#include "foundation/PreferencesClass.h"
#include "phrases/PhraseLibrary.h"
#include "phrases/SentenceDatabase.h"

#include <QDrag>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Tab indices in the window's tab panel. Index 0 is the sentence list that `reset()` selects.
constexpr int kNumberEntryTab = 1;
constexpr int kNumberListTab = 2;
constexpr int kOutlineTab = 3;
constexpr int kStandardFormTab = 4;

// Counts how often the please-wait panel is shown, with the message it showed, and runs
// an action once when it is next shown.
class PanelWatcher : public QObject {
public:
    // The filter sits on the panel's shared instance. The destructor removes it, so a watcher that
    // has gone out of scope sees nothing from later tests.
    PanelWatcher() { WaitMessagesWindow::instance()->installEventFilter(this); }
    ~PanelWatcher() override { WaitMessagesWindow::instance()->removeEventFilter(this); }

    int shown = 0;
    QString text;
    std::function<void()> onShow;

protected:
    // Only Show events are counted, so a build that shows the panel once adds exactly one to
    // `shown`.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            ++shown;
            text = WaitMessagesWindow::instance()->MessageText()->text();
            // `std::exchange` empties `onShow` before the action runs. An action that starts
            // another build, and so shows the panel again, therefore does not run a second time.
            if (onShow)
                std::exchange(onShow, {})();
        }
        // Returning false lets the panel handle its Show event as usual.
        return false;
    }
};

// Runs the action when pending events have been handled this many times from now.
void afterEventRounds(int rounds, std::function<void()> action)
{
    // Each queued call posts itself again with one round fewer. With 3 rounds, the action runs in
    // the third pass over the queue after this call.
    QMetaObject::invokeMethod(
        qApp,
        [rounds, action] {
            if (rounds <= 1)
                action();
            else
                afterEventRounds(rounds - 1, action);
        },
        Qt::QueuedConnection);
}

// A build of the outline handles pending events twice once its panel is shown, and
// then after every fifth category line: the action runs there, after line four.
void whileTheNextBuildFillsTheList(PanelWatcher& panel, std::function<void()> action)
{
    // Set before the level change that starts the build; the watcher clears it once it has run.
    panel.onShow = [action] { afterEventRounds(3, action); };
}

QStringList outlineRow(const QTreeWidgetItem* row)
{
    QStringList texts;
    for (int column = 0; column < row->columnCount(); ++column)
        texts.append(row->text(column));
    return texts;
}

// One string list per top-level row, column by column, so whole outlines compare in one
// `QCOMPARE`.
QList<QStringList> outlineRows(const OutlineListBox* list)
{
    QList<QStringList> rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        rows.append(outlineRow(list->topLevelItem(row)));
    return rows;
}

// Columns are super category, main and sub category, level, lowest section and highest section.
// For example, groups 5 to 9 give "Mitarbeit : Beteiligung" sections 1 to 5, and group 10 alone
// gives 0 to 0.
const QList<QStringList> kLevel1Outline = {
    {"Arbeitsverhalten", "Lernbereitschaft : Interesse", "-", "0", "1"},
    {"Arbeitsverhalten", "Lernbereitschaft : Interesse", "-", "0", "1"},
    {"Arbeitsverhalten", "Sorgfalt : Ordnung : Heftführung", "-", "0", "3"},
    {"Sozialverhalten", "Mitarbeit : Beteiligung", "-", "1", "5"},
    {"Sozialverhalten", "Kooperation : Gruppenarbeit", "-", "0", "0"},
    {"Sozialverhalten", "Kooperation : Konflikte", "-", "1", "1"},
};

// At level 5 only groups 3 and 4 (levels 1 to 9) and group 11 (levels 5 to 9) remain, in two
// lines.
const QList<QStringList> kLevel5Outline = {
    {"Arbeitsverhalten", "Sorgfalt : Ordnung : Heftführung", "-", "0", "3"},
    {"Sozialverhalten", "Kooperation : Gruppenarbeit", "-", "0", "0"},
};

} // namespace

class PhraseWindowTabsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void numberEntryLooksThePhraseUp_data();
    void numberEntryLooksThePhraseUp();
    void arrowsStepTheVariant_data();
    void arrowsStepTheVariant();
    void returnAndTabInTheNumberFields();
    void pupilBarRecomposesEveryTab();

    void outlineIsBuiltWhenItsTabIsShown();
    void outlineRebuildsOnlyForNewContent();
    void outlineBuildStartedMeanwhileTakesOver();
    void levelTypedOnTheList_data();
    void levelTypedOnTheList();
    void levelEditedInItsCell_data();
    void levelEditedInItsCell();
    void outlineTransferFollowsTheRows();
    void outlineIsStriped();

    void standardFormChain();
    void standardFormWithoutSentences();
    void standardRowsAreTransferredAlone();

private:
    SentenceWindow* window() const { return m_fixture.window(); }
    OutlineListBox* outline() const { return window()->OrientingListBox(); }
    void typeNumber(const QString& groupNr, const QString& variantNr);
    QList<ShownMessage>& messages() { return m_fixture.doubles().messages.shown; }

    PhraseWindowFixture m_fixture;
    QStringList m_dragged;
};

// The window is created once, and each test works on it after `init()`. The drag hook records the
// text of every drag started, for `standardRowsAreTransferredAlone`.
void PhraseWindowTabsTest::initTestCase()
{
    QVERIFY(m_fixture.create());
    setTextDragHook([this](const QDrag& drag) { m_dragged.append(drag.mimeData()->text()); });
}

// `reset()` leaves the number entry fields alone, so they are cleared here along with the messages
// and drags of the previous test.
void PhraseWindowTabsTest::init()
{
    m_fixture.reset();
    window()->CatNoEditField()->clear();
    window()->SubNoEditField()->clear();
    messages().clear();
    m_dragged.clear();
}

void PhraseWindowTabsTest::cleanupTestCase()
{
    // The hook captures `this`, so it is removed before the fixture and test object go away.
    setTextDragHook({});
    m_fixture.destroy();
}

void PhraseWindowTabsTest::typeNumber(const QString& groupNr, const QString& variantNr)
{
    // The variant number last: only then are both numbers there to be looked up.
    window()->SubNoEditField()->clear();
    window()->CatNoEditField()->setText(groupNr);
    window()->SubNoEditField()->setText(variantNr);
}

// --- Number entry ---

void PhraseWindowTabsTest::numberEntryLooksThePhraseUp_data()
{
    QTest::addColumn<QString>("groupNr");
    QTest::addColumn<QString>("variantNr");
    QTest::addColumn<bool>("useDu");
    QTest::addColumn<QString>("shown");
    // Every lookup that finds nothing in either form expects exactly one sheet with the "Nummer
    // ungültig!" header.
    QTest::addColumn<QString>("message"); // empty: none

    const QString noPhrase = "Eine Formulierung mit dieser Nummer ist nicht vorhanden.";
    const QString normalInstead = "Eine „Du“-Formulierungen mit dieser Nummer ist nicht vorhanden. Die "
                                  "korrespondierende normale Formulierung wird verwendet.";
    const QString duInstead = "Eine Formulierungen mit dieser Nummer ist nicht vorhanden. Die "
                              "korrespondierende „Du“-Formulierung wird verwendet.";
    // Group 1 variant 2 is "_ arbeitet gern mit.", and "_" becomes the first name "Anna".
    QTest::newRow("found, composed") << "1" << "2" << false << "Anna arbeitet gern mit." << "";
    QTest::newRow("found in the Du form") << "1" << "1" << true << "Du zeigst Interesse." << "";
    QTest::newRow("no variant number yet") << "12" << "" << false << "" << "";
    QTest::newRow("group 0") << "0" << "1" << false << "" << "";
    QTest::newRow("negative group") << "-4" << "1" << false << "" << "";
    QTest::newRow("not a number") << "ab" << "1" << false << "" << "";
    // "1x" is read as group 1. Variant 3 is "#Er/Sie# fragt nach.", and gender index 1 gives
    // "Sie".
    QTest::newRow("leading number counts") << "1x" << "3" << false << "Sie fragt nach." << "";
    QTest::newRow("no such group") << "99" << "1" << false << "" << noPhrase;
    // Group 11 covers class levels 5 to 9, and the window stays on level 1.
    QTest::newRow("not for this class level") << "11" << "1" << false << "" << noPhrase;
    // Group 1 has three normal variants and one "Du" variant, so variant 4 exists in neither form.
    QTest::newRow("beyond the last variant in both forms") << "1" << "4" << true << "" << noPhrase;
    // With "Du" on, variant 3 has no "Du" text, so the normal one is shown and the message says
    // so.
    QTest::newRow("no Du variant: the normal one") << "1" << "3" << true << "Sie fragt nach." << normalInstead;
    // Group 10 has one normal variant but two "Du" variants, so variant 2 with "Du" off falls back
    // to the "Du" text.
    QTest::newRow("no normal variant: the Du one") << "10" << "2" << false << "Du teilst gern." << duInstead;
}

void PhraseWindowTabsTest::numberEntryLooksThePhraseUp()
{
    QFETCH(QString, groupNr);
    QFETCH(QString, variantNr);
    QFETCH(bool, useDu);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    m_fixture.app().pPrefs->SetUseDu(useDu);
    window()->PrenameEditField()->setText(QStringLiteral("Anna"));
    window()->SexPopupMenu()->setCurrentIndex(1);
    window()->TabPanel1()->setCurrentIndex(kNumberEntryTab);
    // The hand-written text must not survive any lookup: even the rows that expect "" show that it
    // was replaced.
    window()->SentenceEditField()->setPlainText(QStringLiteral("von Hand geschrieben"));
    // Messages raised by the setup are dropped so that only the lookup's own are counted.
    messages().clear();

    typeNumber(groupNr, variantNr);
    QCOMPARE(window()->SentenceEditField()->toPlainText(), shown);
    if (message.isEmpty()) {
        QVERIFY(messages().isEmpty());
    } else {
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().first().kind, QStringLiteral("sheet"));
        QCOMPARE(messages().first().header, QStringLiteral("Nummer ungültig!"));
        QCOMPARE(messages().first().text, message);
        QCOMPARE(messages().first().buttons, QStringList{"OK"});
    }
    // The field's text, composed once more, is the tab's transfer text.
    QCOMPARE(window()->GetTransferSentence(), shown);
}

void PhraseWindowTabsTest::arrowsStepTheVariant_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");

    // Up from an empty or non-number field starts at 1.
    QTest::newRow("up from empty") << "" << true << "1";
    QTest::newRow("up from 2") << "2" << true << "3";
    // 99 + 1 gives three characters, more than typing allows, as checked at the end.
    QTest::newRow("up from 99, beyond two digits") << "99" << true << "100";
    QTest::newRow("up from text") << "x" << true << "1";
    QTest::newRow("down from 3") << "3" << false << "2";
    // Down never goes below 1, and a 0, an empty field or text also end at 1.
    QTest::newRow("down from 1") << "1" << false << "1";
    QTest::newRow("down from 0") << "0" << false << "1";
    QTest::newRow("down from empty") << "" << false << "1";
    QTest::newRow("down from text") << "x" << false << "1";
}

void PhraseWindowTabsTest::arrowsStepTheVariant()
{
    QFETCH(QString, before);
    QFETCH(bool, up);
    QFETCH(QString, after);

    window()->TabPanel1()->setCurrentIndex(kNumberEntryTab);
    window()->CatNoEditField()->setText(QStringLiteral("1"));
    window()->SubNoEditField()->setText(before);
    messages().clear();
    // The arrow widget holds two buttons, the up arrow first and the down arrow second.
    const QList<QToolButton*> arrows = window()->LittleArrows1()->findChildren<QToolButton*>();
    QCOMPARE(arrows.size(), 2);
    QToolButton* arrow = up ? arrows[0] : arrows[1];
    QCOMPARE(arrow->arrowType(), up ? Qt::UpArrow : Qt::DownArrow);
    QTest::mouseClick(arrow, Qt::LeftButton);

    QCOMPARE(window()->SubNoEditField()->text(), after);
    // Each step looks the phrase up at once.
    const QString phrase =
        m_fixture.app().phrases().getSentence2Number(1, after.toInt(), QStringLiteral("1"), false);
    QCOMPARE(window()->SentenceEditField()->toPlainText(), window()->composeForPupil(phrase));
    QCOMPARE(messages().size(), phrase.isEmpty() ? 1 : 0);

    // Typing still stops at two characters, also after the arrows went beyond them.
    ExtendedEditField* field = window()->SubNoEditField();
    // The field needs focus for `keyClicks` to type into it.
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, QStringLiteral("123"));
    QCOMPARE(field->text(), QStringLiteral("12"));
}

void PhraseWindowTabsTest::returnAndTabInTheNumberFields()
{
    // Focus changes are only reported while the window is active, so the test waits for that
    // first.
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    window()->TabPanel1()->setCurrentIndex(kNumberEntryTab);
    ExtendedEditField* groupField = window()->CatNoEditField();
    ExtendedEditField* variantField = window()->SubNoEditField();

    groupField->setFocus();
    QTest::keyClick(groupField, Qt::Key_Return);
    // Return in the group field takes focus away from every widget.
    QCOMPARE(QApplication::focusWidget(), nullptr);

    // Return and Tab in the variant field both send focus back to the group field.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        variantField->setFocus();
        // Focus is set asynchronously, so the check retries until it arrives.
        QTRY_COMPARE(QApplication::focusWidget(), variantField);
        QTest::keyClick(variantField, key);
        QCOMPARE(QApplication::focusWidget(), groupField);
    }

    window()->TabPanel1()->setCurrentIndex(kNumberListTab);
    QTextEdit* list = window()->NumListEditField();
    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list);
    // Return in the number list also drops the focus instead of starting a new line.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

void PhraseWindowTabsTest::pupilBarRecomposesEveryTab()
{
    window()->CatNoEditField()->setText(QStringLiteral("1"));
    window()->SubNoEditField()->setText(QStringLiteral("1"));
    // Row 1 of the sentence list is group 1's second variant, which is why the name change below
    // shows "Lea arbeitet gern mit.".
    clickRow(window()->SentenceListBox(), 1);
    // The number-entry phrase is group 1 variant 1 with gender index 0, so "#Er/Sie#" becomes
    // "Er".
    QCOMPARE(window()->SentenceEditField()->toPlainText(), QStringLiteral("Er zeigt Interesse."));
    // Without a first name, "_" stays in the composed standard sentence, and a final period is
    // added.
    QCOMPARE(window()->CompleteStdSentenceEditField()->toPlainText(), QStringLiteral("_ arbeitet selbstständig."));

    // Hand edits give way to the freshly composed texts.
    window()->SentenceEditField()->setPlainText(QStringLiteral("von Hand"));
    window()->CompleteStdSentenceEditField()->setPlainText(QStringLiteral("von Hand"));
    window()->PrenameEditField()->setText(QStringLiteral("Lea"));
    // A new first name recomposes the list sentence, the number entry phrase and the standard
    // sentence, replacing both hand edits.
    QCOMPARE(window()->SentenceFromListField()->toPlainText(), QStringLiteral("Lea arbeitet gern mit."));
    QCOMPARE(window()->SentenceEditField()->toPlainText(), QStringLiteral("Er zeigt Interesse."));
    QCOMPARE(window()->CompleteStdSentenceEditField()->toPlainText(), QStringLiteral("Lea arbeitet selbstständig."));

    window()->SexPopupMenu()->setCurrentIndex(1);
    QCOMPARE(window()->SentenceEditField()->toPlainText(), QStringLiteral("Sie zeigt Interesse."));

    // While the program starts, a gender change composes only the standard sentence.
    window()->SentenceEditField()->setPlainText(QStringLiteral("von Hand"));
    window()->CompleteStdSentenceEditField()->setPlainText(QStringLiteral("von Hand"));
    // The start-up flag is set only around this one change, so later changes compose normally
    // again.
    m_fixture.app().pIsStartingUp = true;
    window()->SexPopupMenu()->setCurrentIndex(0);
    m_fixture.app().pIsStartingUp = false;
    QCOMPARE(window()->SentenceEditField()->toPlainText(), QStringLiteral("von Hand"));
    QCOMPARE(window()->CompleteStdSentenceEditField()->toPlainText(), QStringLiteral("Lea arbeitet selbstständig."));

    // A new class level alone leaves the number entry's phrase as it is.
    window()->ClassesPopupMenu()->setCurrentIndex(4);
    QCOMPARE(window()->SentenceEditField()->toPlainText(), QStringLiteral("von Hand"));
}

// --- Orientation outline ---

void PhraseWindowTabsTest::outlineIsBuiltWhenItsTabIsShown()
{
    // The watcher exists before the tab switch, so the build's panel is counted.
    PanelWatcher panel;
    window()->TabPanel1()->setCurrentIndex(kOutlineTab);
    QCOMPARE(panel.shown, 1);
    QCOMPARE(panel.text, QStringLiteral("Die Liste wird aufgebaut..."));
    // The build hides its panel again before the tab switch returns.
    QVERIFY(WaitMessagesWindow::instance()->isHidden());
    QVERIFY(!window()->pOrientingListBoxNeedsUpdate);

    QCOMPARE(outlineRows(outline()), kLevel1Outline);
    // After a build, the first row is the only one selected.
    QCOMPARE(outline()->selectedItems(), QList<QTreeWidgetItem*>{outline()->topLevelItem(0)});
    QCOMPARE(outline()->topLevelItem(0)->textAlignment(OrientationOutline::kLevelColumn), int(Qt::AlignCenter));

    // A row cannot be dropped into another one, and a click beside the rows keeps the
    // selected row.
    QVERIFY(!outline()->topLevelItem(0)->flags().testFlag(Qt::ItemIsDropEnabled));
    // Three pixels above the viewport's bottom edge lies below all six rows, as the next line
    // checks.
    const QPoint belowRows(10, outline()->viewport()->height() - 3);
    QVERIFY(!outline()->itemAt(belowRows));
    QTest::mouseClick(outline()->viewport(), Qt::LeftButton, {}, belowRows);
    QCOMPARE(outline()->selectedItems().size(), 1);

    // A class level without phrases: no rows, nothing selected, keys change nothing.
    window()->ClassesPopupMenu()->setCurrentIndex(9);
    QCOMPARE(panel.shown, 2);
    QCOMPARE(outline()->topLevelItemCount(), 0);
    // A digit on an empty outline has no current row to take a level.
    QTest::keyClick(outline(), Qt::Key_1);
    QCOMPARE(outline()->topLevelItemCount(), 0);
}

void PhraseWindowTabsTest::outlineRebuildsOnlyForNewContent()
{
    PanelWatcher panel;
    window()->TabPanel1()->setCurrentIndex(kOutlineTab);
    // The level is typed into row 3 (Beteiligung, sections 1 to 5) to show below whether a rebuild
    // wipes it.
    outline()->topLevelItem(3)->setText(OrientationOutline::kLevelColumn, QStringLiteral("4"));

    // Away and back, a new name: the typed level stays.
    window()->TabPanel1()->setCurrentIndex(kStandardFormTab);
    window()->PrenameEditField()->setText(QStringLiteral("Tom"));
    window()->TabPanel1()->setCurrentIndex(kOutlineTab);
    // The name change did not rebuild the outline: still one panel and the same typed level.
    QCOMPARE(panel.shown, 1);
    QCOMPARE(outline()->topLevelItem(3)->text(OrientationOutline::kLevelColumn), QStringLiteral("4"));

    // A new class level on another tab only marks the outline ...
    window()->TabPanel1()->setCurrentIndex(kStandardFormTab);
    window()->ClassesPopupMenu()->setCurrentIndex(4);
    QVERIFY(window()->pOrientingListBoxNeedsUpdate);
    QCOMPARE(panel.shown, 1);
    // The old level-1 rows stay until the tab is shown.
    QCOMPARE(outline()->topLevelItemCount(), kLevel1Outline.size());
    // ... which is built when its tab comes to the front; typed levels are gone.
    window()->TabPanel1()->setCurrentIndex(kOutlineTab);
    QCOMPARE(panel.shown, 2);
    QCOMPARE(outlineRows(outline()), kLevel5Outline);

    // On its own tab, a new class level rebuilds it at once.
    window()->ClassesPopupMenu()->setCurrentIndex(0);
    // The third build since this watcher was made.
    QCOMPARE(panel.shown, 3);
    QCOMPARE(outlineRows(outline()), kLevel1Outline);
}

void PhraseWindowTabsTest::outlineBuildStartedMeanwhileTakesOver()
{
    // Level 10 first leaves the outline empty, so the level-1 build below has rows to fill.
    window()->TabPanel1()->setCurrentIndex(kOutlineTab);
    window()->ClassesPopupMenu()->setCurrentIndex(9);
    QCOMPARE(outline()->topLevelItemCount(), 0);

    // Level 5 chosen while level 1 is being built: the list holds level 5 alone.
    PanelWatcher panel;
    // After line four of the level-1 build, index 4 (level 5) is chosen and its build takes over.
    whileTheNextBuildFillsTheList(panel, [this] { window()->ClassesPopupMenu()->setCurrentIndex(4); });
    window()->ClassesPopupMenu()->setCurrentIndex(0);
    QCOMPARE(window()->getClass(), QStringLiteral("5"));
    QCOMPARE(outlineRows(outline()), kLevel5Outline);
    QVERIFY(!window()->pOrientingListBoxNeedsUpdate);
    QVERIFY(WaitMessagesWindow::instance()->isHidden());

    // Another level loaded on another tab while level 1 is being built: the outline
    // stays marked and is built for that level when its tab is chosen again.
    whileTheNextBuildFillsTheList(panel, [this] {
        window()->TabPanel1()->setCurrentIndex(kStandardFormTab);
        window()->ClassesPopupMenu()->setCurrentIndex(9);
    });
    window()->ClassesPopupMenu()->setCurrentIndex(0);
    QCOMPARE(window()->TabPanel1()->currentIndex(), kStandardFormTab);
    QVERIFY(window()->pOrientingListBoxNeedsUpdate);
    window()->TabPanel1()->setCurrentIndex(kOutlineTab);
    // Built now for level 10, the level loaded on the other tab, so no rows.
    QCOMPARE(outline()->topLevelItemCount(), 0);
    QVERIFY(!window()->pOrientingListBoxNeedsUpdate);
}

void PhraseWindowTabsTest::levelTypedOnTheList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("level");

    // Row 3 goes from "1" to "5", row 4 from "0" to "0", row 5 has no sections here.
    QTest::newRow("within") << 3 << "3" << "3";
    QTest::newRow("lowest") << 3 << "1" << "1";
    // "7" lies above the row's highest section, 5.
    QTest::newRow("above bis") << 3 << "7" << "-";
    QTest::newRow("below von") << 3 << "0" << "-";
    QTest::newRow("a letter") << 3 << "a" << "-";
    QTest::newRow("only level") << 4 << "0" << "0";
}

void PhraseWindowTabsTest::levelTypedOnTheList()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, level);

    window()->TabPanel1()->setCurrentIndex(kOutlineTab);
    outline()->setCurrentItem(outline()->topLevelItem(row));
    // Keys typed on the list set the current row's level directly, with no cell editor opened.
    QTest::keyClicks(outline(), typed);
    QCOMPARE(outline()->topLevelItem(row)->text(OrientationOutline::kLevelColumn), level);
    QVERIFY(!outline()->findChild<QLineEdit*>());
    // The keys still move the selection.
    QTest::keyClick(outline(), Qt::Key_Up);
    QCOMPARE(outline()->selectedItems(), QList<QTreeWidgetItem*>{outline()->topLevelItem(row - 1)});
    QTest::keyClick(outline(), Qt::Key_Down);
    QCOMPARE(outline()->selectedItems(), QList<QTreeWidgetItem*>{outline()->topLevelItem(row)});
}

void PhraseWindowTabsTest::levelEditedInItsCell_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("level");

    // In the cell, the whole entered text is checked: "12" is two characters and above 5, so it
    // becomes "-".
    QTest::newRow("within") << 3 << "2" << "2";
    QTest::newRow("above bis") << 3 << "7" << "-";
    QTest::newRow("two characters") << 3 << "12" << "-";
    QTest::newRow("emptied") << 3 << "" << "-";
    // "-" sits below any digit and ends as "-", the same as an out-of-range level.
    QTest::newRow("a dash below a digit") << 3 << "-" << "-";
    // With its from and to columns emptied, row 5 keeps an empty level, and any digit gives "-".
    QTest::newRow("no sections: left empty") << 5 << "" << "";
    QTest::newRow("no sections: a digit") << 5 << "1" << "-";
}

void PhraseWindowTabsTest::levelEditedInItsCell()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, level);

    window()->TabPanel1()->setCurrentIndex(kOutlineTab);
    // A row whose sub category has no sections (a failed query) takes no level.
    if (row == 5) {
        outline()->topLevelItem(row)->setText(OrientationOutline::kFromColumn, QString());
        outline()->topLevelItem(row)->setText(OrientationOutline::kToColumn, QString());
    }

    QTreeWidgetItem* item = outline()->topLevelItem(row);
    outline()->setCurrentItem(item);
    // The edit key opens the row's level cell, whichever column is current.
    outline()->setFocus();
    // F2 opens the level cell even though the current column may be another one.
    QTest::keyClick(outline(), Qt::Key_F2);
    const QModelIndex cell = outline()->indexFromItem(item, OrientationOutline::kLevelColumn);
    // `editorOf` returns the open line edit for the cell, or null once it has closed.
    QLineEdit* editor = outline()->cellEditing()->editorOf(cell);
    QVERIFY(editor);
    // Typed over the selected text, as the teacher does; each change is checked.
    editor->selectAll();
    // Backspace removes the selected text, so an empty `typed` commits an empty cell.
    if (typed.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes after Return through the event loop, so the check retries.
    QTRY_VERIFY(!outline()->cellEditing()->editorOf(cell));
    QCOMPARE(item->text(OrientationOutline::kLevelColumn), level);

    // Only the level cell opens.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    outline()->editItem(item, OrientationOutline::kLineColumn);
    QVERIFY(!outline()->cellEditing()->editorOf(outline()->indexFromItem(item, OrientationOutline::kLineColumn)));
}

void PhraseWindowTabsTest::outlineTransferFollowsTheRows()
{
    window()->PrenameEditField()->setText(QStringLiteral("Tim"));
    window()->TabPanel1()->setCurrentIndex(kOutlineTab);
    // Setting the level text directly, without key events, skips the cell check.
    const auto setLevel = [this](int row, const char* level) {
        outline()->topLevelItem(row)->setText(OrientationOutline::kLevelColumn, QLatin1String(level));
    };
    // With every level still "-", nothing is drawn and no message appears.
    QCOMPARE(window()->GetTransferSentence(), QString());
    QVERIFY(messages().isEmpty());

    // The main category "Sorgfalt : Ordnung" holds " : " itself; its row still finds
    // its phrases.
    setLevel(2, "3");
    setLevel(3, "5");
    QCOMPARE(window()->GetTransferSentence(), QStringLiteral(" Das Heft von Tim ist unvollständig. Tim beteiligt "
                                                             "sich immer."));

    // Rows moved by the teacher: the text follows the shown order.
    QTreeWidgetItem* moved = outline()->takeTopLevelItem(3);
    outline()->insertTopLevelItem(0, moved);
    QCOMPARE(window()->GetTransferSentence(), QStringLiteral(" Tim beteiligt sich immer. Das Heft von Tim ist "
                                                             "unvollständig."));

    // The address form is read at the transfer; a section without "Du" phrases draws "".
    m_fixture.app().pPrefs->SetUseDu(true);
    setLevel(0, "1");
    QCOMPARE(window()->GetTransferSentence(), QStringLiteral(" Du beteiligst dich selten. "));

    // The transfer button sends the same text that `GetTransferSentence` built.
    QTest::mouseClick(window()->TransferNumListButton(), Qt::LeftButton);
    QCOMPARE(m_fixture.lastTransfer(), QStringLiteral(" Du beteiligst dich selten. "));
}

void PhraseWindowTabsTest::outlineIsStriped()
{
    window()->TabPanel1()->setCurrentIndex(kOutlineTab);
    outline()->setCurrentItem(outline()->topLevelItem(0));
    const QImage image = outline()->viewport()->grab().toImage();
    // Four pixels from the right edge lies beyond the row texts, where only the stripe colour
    // shows.
    const int x = outline()->viewport()->width() - 4;
    const QRect row1 = outline()->visualItemRect(outline()->topLevelItem(1));
    const QRect last = outline()->visualItemRect(outline()->topLevelItem(5));
    // Room for two empty row heights below the last row, so the stripes beyond the rows can be
    // checked.
    QVERIFY(last.bottom() + 2 * last.height() < image.height());
    // Odd rows are green and even rows yellow, also in the empty space: row 1 green, row 6 yellow,
    // row 7 green.
    QCOMPARE(image.pixelColor(x, row1.center().y()), QColor(230, 250, 230));
    QCOMPARE(image.pixelColor(x, last.center().y() + last.height()), QColor(250, 250, 230));
    QCOMPARE(image.pixelColor(x, last.center().y() + 2 * last.height()), QColor(230, 250, 230));

    // The columns take their shares of the list's width, also after a resize.
    const auto takeTheirShares = [this] {
        const int width = outline()->viewport()->width();
        // The share of each of the first four columns, in percent of the viewport width, within
        // one pixel. For example, a 500-pixel viewport gives column 1 a width of 260.
        const int percents[] = {20, 52, 15, 6};
        for (int column = 0; column < 4; ++column) {
            if (qAbs(outline()->columnWidth(column) - width * percents[column] / 100) > 1)
                return false;
        }
        return true;
    };
    QVERIFY(takeTheirShares());
    const QSize designSize = window()->size();
    const int narrowColumn = outline()->columnWidth(1);
    // 300 pixels wider must widen column 1, and going back to the design size must restore its
    // width exactly.
    window()->resize(designSize + QSize(300, 0));
    QTRY_VERIFY(outline()->columnWidth(1) > narrowColumn);
    QVERIFY(takeTheirShares());
    window()->resize(designSize);
    QTRY_COMPARE(outline()->columnWidth(1), narrowColumn);
}

// --- Standard form ---

void PhraseWindowTabsTest::standardFormChain()
{
    QComboBox* categories = window()->StdCategoriesPopupMenu();
    ListBox* sentences = window()->StandardSentencesListBox();
    ListBox* appendices = window()->StandardAppendicesListBox();
    QTextEdit* field = window()->CompleteStdSentenceEditField();
    window()->TabPanel1()->setCurrentIndex(kStandardFormTab);
    window()->SexPopupMenu()->setCurrentIndex(1);
    window()->PrenameEditField()->setText(QStringLiteral("Mia"));

    // Three categories ("Arbeitsweise", "Auftreten", "Leer"), the first one chosen. Its sentence
    // rows are shown raw, and its first row is current.
    QCOMPARE(categories->count(), 3);
    QCOMPARE(categories->currentText(), QStringLiteral("Arbeitsweise"));
    QCOMPARE(rowTexts(sentences), (QStringList{"_ arbeitet selbstständig", "#Er/Sie# arbeitet sorgfältig"}));
    QCOMPARE(sentences->currentRow(), 0);
    QVERIFY(appendices->selectedItems().isEmpty());
    // The composed sentence gets a final period when no appendix is chosen.
    QCOMPARE(field->toPlainText(), QStringLiteral("Mia arbeitet selbstständig."));

    clickRow(sentences, 1);
    QCOMPARE(rowTexts(appendices),
             (QStringList{"wenn #er/sie# sich Zeit nimmt", "", "besonders im Fach Deutsch"}));
    QVERIFY(appendices->selectedItems().isEmpty());
    QCOMPARE(field->toPlainText(), QStringLiteral("Sie arbeitet sorgfältig."));
    clickRow(appendices, 0);
    // An appendix is joined with ", " and the sentence then ends without a period.
    QCOMPARE(field->toPlainText(), QStringLiteral("Sie arbeitet sorgfältig, wenn sie sich Zeit nimmt"));
    QCOMPARE(window()->GetTransferSentence(), field->toPlainText());
    clickRow(appendices, 1); // an empty appendix counts as none
    QCOMPARE(field->toPlainText(), QStringLiteral("Sie arbeitet sorgfältig."));
    // Clearing the appendix selection returns to the sentence alone.
    clickRow(appendices, 2);
    appendices->clearSelection();
    QCOMPARE(field->toPlainText(), QStringLiteral("Sie arbeitet sorgfältig."));

    // The teacher's edit is the transfer text until something is chosen anew.
    field->setPlainText(QStringLiteral("Eigener Satz."));
    QCOMPARE(window()->GetTransferSentence(), QStringLiteral("Eigener Satz."));
    window()->PrenameEditField()->setText(QStringLiteral("Ida"));
    QCOMPARE(field->toPlainText(), QStringLiteral("Sie arbeitet sorgfältig."));

    // "Auftreten" has a single sentence and no appendices.
    categories->setCurrentIndex(1);
    QCOMPARE(rowTexts(sentences), QStringList{"_ tritt freundlich auf"});
    QCOMPARE(rowTexts(appendices), QStringList());
    QCOMPARE(field->toPlainText(), QStringLiteral("Ida tritt freundlich auf."));

    // A category with no sentence of its own lists none.
    categories->setCurrentIndex(2);
    QCOMPARE(rowTexts(sentences), QStringList());
    QCOMPARE(rowTexts(appendices), QStringList());
    QCOMPARE(field->toPlainText(), QString());
    QVERIFY(messages().isEmpty());

    // A new class level starts the tab over.
    window()->ClassesPopupMenu()->setCurrentIndex(2);
    QCOMPARE(categories->currentIndex(), 0);
    QCOMPARE(sentences->currentRow(), 0);
    QCOMPARE(field->toPlainText(), QStringLiteral("Ida arbeitet selbstständig."));
}

void PhraseWindowTabsTest::standardFormWithoutSentences()
{
    PhraseLibrary& library = m_fixture.app().phrases();
    // Deletes every standard sentence through SQL; the window sees the change only after
    // `getContent` reloads it.
    QVERIFY(library.pSentenceDB.SQLExecute("DELETE FROM Standardsaetze"));
    window()->getContent(1);
    QCOMPARE(window()->StdCategoriesPopupMenu()->count(), 0);
    QCOMPARE(window()->standardForm().getCategoryStd(), QString());
    QCOMPARE(window()->StandardSentencesListBox()->count(), 0);
    QCOMPARE(window()->StandardAppendicesListBox()->count(), 0);
    QCOMPARE(window()->CompleteStdSentenceEditField()->toPlainText(), QString());
    QVERIFY(messages().isEmpty());

    // Asked to fill without a category: the runtime report, and the lists stay.
    window()->standardForm().FillSentenceListBoxStd();
    window()->standardForm().FillSentenceListBoxStdAppendix();
    QCOMPARE(messages().size(), 2);
    QCOMPARE(messages()[0].text, QStringLiteral("Runtime ERROR: FillStdSentenceListBox"));
    QCOMPARE(messages()[1].text, QStringLiteral("Runtime ERROR: FillSentenceListBoxStdAppendix"));

    // The rows are put back because later tests share this database.
    QVERIFY(m_fixture.insertStandardSentences());
    window()->getContent(1);
    QCOMPARE(window()->StdCategoriesPopupMenu()->count(), 3);
}

void PhraseWindowTabsTest::standardRowsAreTransferredAlone()
{
    window()->TabPanel1()->setCurrentIndex(kStandardFormTab);
    window()->PrenameEditField()->setText(QStringLiteral("Max"));
    ListBox* sentences = window()->StandardSentencesListBox();
    ListBox* appendices = window()->StandardAppendicesListBox();
    // A double click begins with a click that selects the row.
    clickRow(sentences, 1);
    QTest::mouseDClick(sentences->viewport(), Qt::LeftButton, {},
                       sentences->visualItemRect(sentences->item(1)).center());
    // A double click transfers the row's sentence composed without a final period. Gender index 0
    // gives "Er".
    QCOMPARE(m_fixture.lastTransfer(), QStringLiteral("Er arbeitet sorgfältig"));
    clickRow(appendices, 0);
    QTest::mouseDClick(appendices->viewport(), Qt::LeftButton, {},
                       appendices->visualItemRect(appendices->item(0)).center());
    // An appendix row is transferred alone, composed the same way.
    QCOMPARE(m_fixture.lastTransfer(), QStringLiteral("wenn er sich Zeit nimmt"));

    // A dragged row carries its own sentence, composed.
    dragFrom(sentences->viewport(), sentences->visualItemRect(sentences->item(0)).center());
    QCOMPARE(m_dragged, QStringList{"Max arbeitet selbstständig"});
}

// The caller owns the returned test object.
QObject* makePhraseWindowTabsTest()
{
    return new PhraseWindowTabsTest;
}

#include "PhraseWindowTabsTest.moc"
