/*
 * Drives HeadRatingWindow through its widgets on a fresh TestApp per test, whose phrase database
 * init fills with kRows. The helpers find rows of the KopfnotenListBox by category name or SGN,
 * compute cell rectangles in viewport coordinates and send clicks, keys and drags there; each test
 * then checks what the input did to the record w->s, the shown results, the database, the
 * clipboard, files and the dirty flag. TestApp's doubles answer message boxes and save dialogs
 * from queues and log what was shown or proposed.
 */
#include "HeadRatingWindowTest.h"

#include "FileSizeLimit.h"
#include "HeadGradeRows.h"
#include "MouseDrag.h"
#include "TestApp.h"
#include "TextContrast.h"
#include "TransferWait.h"
#include "app/App.h"
#include "browser/ListBox.h"
#include "controls/ExtendedEditField.h"
#include "controls/Menu.h"
#include "controls/TextDrag.h"
#include "controls/TransferButton.h"
#include "foundation/PreferencesClass.h"
#include "headgrades/HeadRatingWindow.h"
#include "headgrades/KopfnotenListBox.h"
#include "headgrades/RatingCell.h"
#include "headgrades/RatingResultCell.h"
#include "phrases/PhraseLibrary.h"
#include "phrases/SentenceDatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {

const QString AV = QStringLiteral("Arbeitsverhalten");
const QString LB = QStringLiteral("Lernbereitschaft");
const QString SF = QStringLiteral("Sorgfalt");
const QString SV = QStringLiteral("Sozialverhalten");
const QString KO = QStringLiteral("Kooperation");

// Rows of the list after initListBox: Arbeitsverhalten (expanded), Lernbereitschaft
// (101, 102), Sorgfalt (103), Sozialverhalten (expanded), Kooperation (201).
const QList<HeadGradeRow> kRows = {
    {AV, LB, 101, 0, "arbeitet mit", "", 1, 0},
    {AV, LB, 102, 0, "zeigt Interesse", "", 2, 1},
    {AV, SF, 103, 0, "führt Hefte", "", 1, 1},
    {SV, KO, 201, 0, "hilft anderen", "", 1, 1},
    {AV, LB, 101, 1, "#Er/Sie# arbeitet immer mit.", "Du arbeitest immer mit.", 0, 0},
    {AV, LB, 101, 3, "_ arbeitet meist mit.", "Du arbeitest meist mit.", 0, 0},
    {AV, LB, 102, 2, "_ zeigt viel Interesse.", "Du zeigst viel Interesse.", 0, 0},
    {AV, SF, 103, 1, "#Seine/Ihre# Hefte sind tadellos.", "Deine Hefte sind tadellos.", 0, 0},
    {SV, KO, 201, 1, "_ hilft gern.", "Du hilfst gern.", 0, 0},
};

// The sub category's result for a weighted mean rating.
double result(double meanRating)
{
    // Maps a mean rating from 1 to 5 onto 1 to 4: mean 3 gives 2.5, mean 5 gives 4.
    return (meanRating - 1) * 3 / 4 + 1;
}

QTreeWidgetItem* rowNamed(KopfnotenListBox* list, const QString& text)
{
    // Only category rows carry a RatingResultCell in column 3, so a criterion with the same text
    // is never returned; nullptr when no such row is in the tree.
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
        if ((*it)->text(0) == text && dynamic_cast<RatingResultCell*>(list->cellTag(*it, 3)))
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem* criterionRow(KopfnotenListBox* list, const QString& sgn)
{
    // Criterion rows are told apart by the RatingCell in column 3 and matched on its SGN; the rows
    // of a collapsed sub category are not in the tree, so they are not found.
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
        if (auto* cell = dynamic_cast<RatingCell*>(list->cellTag(*it, 3)); cell && cell->pSGN == sgn)
            return *it;
    }
    return nullptr;
}

RatingCell* ratingCell(KopfnotenListBox* list, const QString& sgn)
{
    QTreeWidgetItem* row = criterionRow(list, sgn);
    return row ? dynamic_cast<RatingCell*>(list->cellTag(row, 3)) : nullptr;
}

double shownResult(KopfnotenListBox* list, const QString& category)
{
    // Returns -1 for a missing row, a value no shown result takes.
    QTreeWidgetItem* row = rowNamed(list, category);
    return row ? dynamic_cast<RatingResultCell*>(list->cellTag(row, 3))->getValue() : -1;
}

QStringList rowTexts(KopfnotenListBox* list)
{
    // Column-0 texts of every row now in the tree, in display order, so the expected lists also
    // show what is expanded.
    QStringList texts;
    for (QTreeWidgetItemIterator it(list); *it; ++it)
        texts.append((*it)->text(0));
    return texts;
}

QList<QTreeWidgetItem*> selectedRows(KopfnotenListBox* list)
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(list, QTreeWidgetItemIterator::Selected); *it; ++it)
        rows.append(*it);
    return rows;
}

void select(KopfnotenListBox* list, const QList<QTreeWidgetItem*>& rows)
{
    // The first row becomes current with NoUpdate so moving the current item does not alter the
    // selection; rows must not be empty.
    list->clearSelection();
    list->setCurrentItem(rows.first(), 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* row : rows)
        row->setSelected(true);
}

QRect cellRect(KopfnotenListBox* list, QTreeWidgetItem* row, int column)
{
    // Viewport rectangle of one cell, made from the row's top and height and the column's position
    // and width, for placing mouse events.
    const QRect rowRect = list->visualItemRect(row);
    return QRect(list->columnViewportPosition(column), rowRect.top(), list->columnWidth(column), rowRect.height());
}

QLineEdit* openEditor(KopfnotenListBox* list, QTreeWidgetItem* row, int column)
{
    // editItem opens no editor on a cell that may not be edited, so nullptr here means the cell
    // refused; the open editor is the visible line edit among the viewport's children.
    list->editItem(row, column);
    for (QLineEdit* editor : list->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// A click followed by the double click event, as the platform delivers them.
void doubleClick(QWidget* widget, const QPoint& pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QMouseEvent event(QEvent::MouseButtonDblClick, pos, widget->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// Types character by character, as a teacher would; keyClicks takes ASCII only.
void typeText(QLineEdit* editor, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QVariant databaseValue(const char* column, const QString& sgn)
{
    // Reads one column of a criterion row (Satznr 0) for an SGN: the weight as a real, any other
    // column as text, and an invalid QVariant when no row matches; the column name is part of the
    // statement text, the SGN a bound parameter.
    SentenceDatabase& db = AppServices::instance()->phrases().pSentenceDB;
    SqlQuery query =
        db.query(QByteArray("SELECT ") + column + " FROM Kopfnotensaetze WHERE Satzgruppennr = ?1 AND Satznr = 0");
    query.bind(1, sgn);
    if (!query.next())
        return {};
    return QString(column) == "Gewicht" ? QVariant(query.real(0)) : QVariant(query.text(0));
}

// A path that cannot be written: its folder is a plain file.
QString blockedPath(const QString& folder)
{
    // Creates an empty file named blocker in folder and returns a path below it; the file stays on
    // disk after the QFile goes out of scope.
    QFile blocker(folder + QStringLiteral("/blocker"));
    blocker.open(QIODevice::WriteOnly);
    return blocker.fileName() + QStringLiteral("/Muster, Jana.qxkopfnoten");
}

} // namespace

void HeadRatingWindowTest::init()
{
    // Each test gets its own TestApp and database, and the head-grade table is created and filled
    // before any window reads it.
    m_app = std::make_unique<TestApp>();
    QVERIFY(m_app->createDatabase());
    SentenceDatabase& db = m_app->app().phrases().pSentenceDB;
    QVERIFY(createHeadGradeTable(db));
    QVERIFY(insertHeadGradeRows(db, kRows));
    // newWindowShowsCategories expects this name in a new window's target process field.
    m_app->app().pPrefs->SetTargetProcessname(QStringLiteral("mousepad"));
}

void HeadRatingWindowTest::cleanup()
{
    // Collected first: a window takes its menus, top-level widgets too, along.
    QList<QPointer<HeadRatingWindow>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<HeadRatingWindow*>(widget))
            windows.append(window);
    }
    // A QPointer turns null once its window went down along with another, so no window is deleted
    // twice.
    for (HeadRatingWindow* window : windows) {
        if (window) {
            window->dirty = false;
            delete window;
        }
    }
    // Drag hooks capture locals of the finished test by reference, so the hook is reset before any
    // later drag could reach them.
    setTextDragHook({});
    // The app goes last, after every window that was built on it.
    m_app.reset();
}

HeadRatingWindow* HeadRatingWindowTest::openWindow()
{
    m_window = new HeadRatingWindow;
    m_window->show();
    // initListBox fills the list after show(); the wait lets clicks, grabs and visual rectangles
    // use the laid-out window, and a failed wait only warns.
    m_window->initListBox();
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning("window not exposed");
    return m_window;
}

void HeadRatingWindowTest::newWindowShowsCategories()
{
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();
    QVERIFY(!w->dirty);
    QCOMPARE(w->SexPopupMenu()->currentText(), QStringLiteral("m"));
    QCOMPARE(w->TargetProcNameField()->text(), QStringLiteral("mousepad"));
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Kriterium"));
    QCOMPARE(list->headerItem()->text(3), QStringLiteral("Bewertung"));
    QCOMPARE(list->headerItem()->text(4), QStringLiteral("Ü"));
    // At first only category rows exist: main categories expanded, sub categories collapsed.
    QCOMPARE(rowTexts(list), QStringList({AV, LB, SF, SV, KO}));
    QVERIFY(rowNamed(list, AV)->isExpanded());
    QVERIFY(!rowNamed(list, LB)->isExpanded());
    // A main category row lists its sub categories, comma-separated, in column 1.
    QCOMPARE(rowNamed(list, AV)->text(1), LB + QStringLiteral(",") + SF);
    QCOMPARE(shownResult(list, AV), 0.0);
    QCOMPARE(list->font().pixelSize(), 11);
}

void HeadRatingWindowTest::rowsReadableOnDarkDesktop_data()
{
    QTest::addColumn<QString>("row"); // a category's name or a criterion's number
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("result"); // shown on the row's result bar first; -1: left as it is
    QTest::addColumn<bool>("selected");

    // The category rows lie on the list's own background, the criterion rows on light grey,
    // a selected row on the selection's gradient.
    QTest::newRow("main category") << AV << 0 << -1.0 << false;
    QTest::newRow("sub category") << LB << 0 << -1.0 << false;
    QTest::newRow("criterion") << "101" << 0 << -1.0 << false;
    QTest::newRow("criterion's weight") << "101" << 2 << -1.0 << false;
    QTest::newRow("result labels") << SV << 3 << 0.0 << false;
    // 4.0 fills the bar and 2.0 half of it, so labels lie both on and beside the fill.
    QTest::newRow("result labels on the full bar") << LB << 3 << 4.0 << false;
    QTest::newRow("result labels, selected") << SV << 3 << 0.0 << true;
    QTest::newRow("result labels half on the bar, selected") << LB << 3 << 2.0 << true;
}

void HeadRatingWindowTest::rowsReadableOnDarkDesktop()
{
    QFETCH(QString, row);
    QFETCH(int, column);
    QFETCH(double, result);
    QFETCH(bool, selected);
    const DarkDesktop dark;
    KopfnotenListBox* list = openWindow()->KatListBox();
    // Expanding Lernbereitschaft puts 101 into the tree for criterionRow; a category name falls
    // through to rowNamed.
    list->expandItem(rowNamed(list, LB));
    QTreeWidgetItem* item = criterionRow(list, row);
    if (!item)
        item = rowNamed(list, row);
    QVERIFY(item);
    if (selected)
        select(list, {item});

    QList<QRect> texts;
    if (result < 0) {
        texts.append(list->visualRect(list->indexFromItem(item, column)).adjusted(2, 2, -2, -2));
    } else {
        dynamic_cast<RatingResultCell*>(list->cellTag(item, 3))->setValue(result);
        // Each of the four segments, inside its outline, where its label sits.
        const QRect cell = cellRect(list, item, column);
        // The cell width minus 9 pixels splits into four label segments: a 129-pixel cell gives
        // 30-pixel segments whose labels start 4, 34, 64 and 94 pixels in, each 28 wide.
        const int segment = (cell.width() - 9) / 4;
        for (int i = 0; i < 4; ++i)
            texts.append(QRect(cell.left() + segment * i + 4, cell.top() + 4, segment - 2, cell.height() - 8));
    }
    // The viewport is grabbed once after the value is set, and every label area must reach a
    // contrast of at least 4.5:1.
    const QImage image = list->viewport()->grab().toImage();
    for (const QRect& text : texts) {
        const double contrast = textContrast(image, text);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(contrast, 0, 'f', 2)));
    }
}

void HeadRatingWindowTest::namesAndGenderReachTheRecord()
{
    HeadRatingWindow* w = openWindow();
    // Each keystroke reaches the record at once, without leaving the field.
    QTest::keyClick(w->PrenameEditField(), 'J');
    QCOMPARE(w->s->getVorname(), QStringLiteral("J"));
    QTest::keyClick(w->PrenameEditField(), Qt::Key_Backspace);
    QCOMPARE(w->s->getVorname(), QString());
    QVERIFY(w->dirty);

    // Reset so the gender change must set dirty again on its own.
    w->dirty = false;
    w->SexPopupMenu()->setCurrentIndex(1);
    QCOMPARE(w->s->getGeschlecht(), 1);
    w->SexPopupMenu()->setCurrentIndex(0);
    QCOMPARE(w->s->getGeschlecht(), 0);
    QVERIFY(w->dirty);
}

void HeadRatingWindowTest::menuItemsWhileInFront()
{
    HeadRatingWindow* w = openWindow();
    // The menu states follow the active window, so the window is activated and waited for before
    // they are updated.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    Menu::instance()->updateEnabledStates();
    QVERIFY(Menu::instance()->item("TransferMenuItem")->isEnabled());
    QVERIFY(Menu::instance()->item("kFileMenuSchuelersichern")->isEnabled());
    QVERIFY(Menu::instance()->item("kFileMenuSchuelersichernunter")->isEnabled());
    QVERIFY(Menu::instance()->item("kFileMenuDrucken")->isEnabled());
    QVERIFY(Menu::instance()->item("kFileMenuLeerformulardrucken")->isEnabled());
}

void HeadRatingWindowTest::lockButtonTogglesEveryWindow()
{
    HeadRatingWindow* first = openWindow();
    // The second window is never shown; clicking its lock sets the preference, and the first
    // window's button must follow.
    auto* second = new HeadRatingWindow;
    QVERIFY(!first->LockBevelButton()->isChecked());

    QTest::mouseClick(second->LockBevelButton(), Qt::LeftButton);

    QVERIFY(m_app->app().pPrefs->GetLinkLocked());
    QVERIFY(first->LockBevelButton()->isChecked());
    QVERIFY(second->LockBevelButton()->isChecked());
}

void HeadRatingWindowTest::clickOnBoxRatesWithoutSelecting_data()
{
    // Box 0 clears and boxes 1 to 5 are the marks --, -, o, +, ++; lastPixel clicks a box's
    // rightmost pixel to check its boundary.
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("lastPixel");
    QTest::addColumn<double>("subResult");
    QTest::newRow("clear box") << 0 << false << 0.0;
    QTest::newRow("first pixel of --") << 1 << false << 1.0;
    QTest::newRow("last pixel of o") << 3 << true << 2.5;
    QTest::newRow("++") << 5 << false << 4.0;
}

void HeadRatingWindowTest::clickOnBoxRatesWithoutSelecting()
{
    QFETCH(int, box);
    QFETCH(bool, lastPixel);
    QFETCH(double, subResult);
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();
    // 101 starts at 2 so that clicking box 0 visibly clears it.
    w->s->setRating(AV, LB, "101", 2);
    list->expandItem(rowNamed(list, LB));
    // Sorgfalt is selected to show that a click on a rating box changes neither the selection nor
    // the current row.
    select(list, {rowNamed(list, SF)});
    list->viewport()->repaint();
    w->dirty = false;

    const QRect cell = cellRect(list, criterionRow(list, "101"), 3);
    // The cell width minus 9 pixels splits into six boxes starting 3 pixels in: a 129-pixel cell
    // gives 20-pixel boxes, and box 3's last pixel sits at 20*3 + 3 + 19 = 82.
    const int segW = (cell.width() - 9) / 6;
    const int x = segW * box + 3 + (lastPixel ? segW - 1 : 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + x, cell.center().y()));

    QCOMPARE(w->s->getRating(AV, LB, "101"), double(box));
    QCOMPARE(ratingCell(list, "101")->getRating(), double(box));
    // 101 is Lernbereitschaft's only rated criterion and Lernbereitschaft the only rated sub
    // category, so both rows show result(box), e.g. 2.5 for box 3.
    QCOMPARE(shownResult(list, LB), subResult);
    QCOMPARE(shownResult(list, AV), subResult);
    QCOMPARE(selectedRows(list), QList<QTreeWidgetItem*>{rowNamed(list, SF)});
    QCOMPARE(list->currentItem(), rowNamed(list, SF));
    QVERIFY(w->dirty);
}

void HeadRatingWindowTest::markKeysRateSelectedCriteria_data()
{
    // Digits 1 to 5 set ratings 5 to 1, 0 clears, and 7 is no mark, leaving the earlier 2.
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("rating");
    QTest::newRow("1 gives ++") << '1' << 5;
    QTest::newRow("3 gives o") << '3' << 3;
    QTest::newRow("5 gives --") << '5' << 1;
    QTest::newRow("0 clears") << '0' << 0;
    QTest::newRow("7 changes nothing") << '7' << 2;
}

void HeadRatingWindowTest::markKeysRateSelectedCriteria()
{
    QFETCH(char, key);
    QFETCH(int, rating);
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();
    w->s->setRating(AV, LB, "101", 2);
    w->s->setRating(AV, SF, "103", 2);
    list->expandItem(rowNamed(list, LB));
    list->expandItem(rowNamed(list, SF));
    // The selection mixes the Lernbereitschaft row with criteria of two sub categories; only the
    // criteria take the mark.
    const QList<QTreeWidgetItem*> chosen = {rowNamed(list, LB), criterionRow(list, "101"), criterionRow(list, "103")};
    select(list, chosen);
    QTreeWidgetItem* current = list->currentItem();

    QTest::keyClick(list, key);

    // Each sub category holds one rated criterion with this rating, so both and the main category
    // show result(rating), e.g. 2.5 for 3, or 0 when cleared.
    const double expected = rating > 0 ? result(rating) : 0.0;
    QCOMPARE(w->s->getRating(AV, LB, "101"), double(rating));
    QCOMPARE(w->s->getRating(AV, SF, "103"), double(rating));
    QCOMPARE(ratingCell(list, "103")->getRating(), double(rating));
    // The selected sub category row holds its result, not the rating.
    QCOMPARE(w->s->getRating(AV, LB, QString()), expected);
    QCOMPARE(shownResult(list, LB), expected);
    QCOMPARE(shownResult(list, SF), expected);
    QCOMPARE(shownResult(list, AV), expected);
    // The key leaves selection and current row as they were.
    QCOMPARE(selectedRows(list), chosen);
    QCOMPARE(list->currentItem(), current);
}

void HeadRatingWindowTest::keysAndDoubleClickExpandAndCollapse()
{
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();

    select(list, {rowNamed(list, LB)});
    // Right expands the selected sub category, showing its two criteria, and keeps the selection.
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(rowTexts(list), QStringList({AV, LB, "arbeitet mit", "zeigt Interesse", SF, SV, KO}));
    QCOMPARE(selectedRows(list), QList<QTreeWidgetItem*>{rowNamed(list, LB)});

    select(list, {rowNamed(list, AV), criterionRow(list, "101")});
    // Left collapses the selected Arbeitsverhalten, hiding its sub categories and criteria.
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(rowTexts(list), QStringList({AV, SV, KO}));

    select(list, {rowNamed(list, AV)});
    // Re-expanding brings the sub category rows back collapsed, and the current row stays on
    // Arbeitsverhalten.
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(rowTexts(list), QStringList({AV, LB, SF, SV, KO}));
    QCOMPARE(list->currentItem(), rowNamed(list, AV));

    // A double click toggles a folder, also one whose children were dropped on collapsing.
    doubleClick(list->viewport(), cellRect(list, rowNamed(list, SF), 0).center());
    QCOMPARE(rowTexts(list), QStringList({AV, LB, SF, "führt Hefte", SV, KO}));
    doubleClick(list->viewport(), cellRect(list, rowNamed(list, SF), 0).center());
    QCOMPARE(rowTexts(list), QStringList({AV, LB, SF, SV, KO}));
}

void HeadRatingWindowTest::rowsAreRebuiltFromTheRecord()
{
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();
    list->expandItem(rowNamed(list, LB));
    select(list, {criterionRow(list, "102")});
    // Key 2 gives 102 rating 4.
    QTest::keyClick(list, '2');
    w->s->setUebernahme(AV, LB, "101", false);
    w->s->setGewicht(AV, LB, "102", 2.5);

    // Collapsing drops the criterion rows; expanding builds them anew from the record, so the
    // take-over tick, the weight with its decimal comma and the rating follow the record.
    list->collapseItem(rowNamed(list, LB));
    QCOMPARE(rowNamed(list, LB)->childCount(), 0);
    list->expandItem(rowNamed(list, LB));
    QCOMPARE(criterionRow(list, "101")->checkState(4), Qt::Unchecked);
    QCOMPARE(criterionRow(list, "102")->checkState(4), Qt::Checked);
    QCOMPARE(criterionRow(list, "102")->text(2), QStringLiteral("2,5"));
    QCOMPARE(criterionRow(list, "101")->text(2), QStringLiteral("1"));
    QCOMPARE(ratingCell(list, "102")->getRating(), 4.0);

    // A result that changes while its row is hidden shows when the row comes back.
    list->collapseItem(rowNamed(list, AV));
    w->s->setRating(AV, SF, "103", 5);
    list->expandItem(rowNamed(list, AV));
    QCOMPARE(shownResult(list, SF), 4.0);
}

void HeadRatingWindowTest::weightEditReachesDatabase_data()
{
    // The weight field reads a decimal comma; an empty or non-numeric text counts as 0.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("weight");
    QTest::newRow("decimal comma") << "1,5" << 1.5;
    QTest::newRow("whole") << "3" << 3.0;
    QTest::newRow("cleared") << "" << 0.0;
    QTest::newRow("no number") << "viel" << 0.0;
}

void HeadRatingWindowTest::weightEditReachesDatabase()
{
    QFETCH(QString, typed);
    QFETCH(double, weight);
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();
    w->s->setRating(AV, LB, "101", 5);
    w->s->setRating(AV, LB, "102", 1);
    list->expandItem(rowNamed(list, LB));

    QLineEdit* editor = openEditor(list, criterionRow(list, "102"), 2);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    // No Enter is pressed, so the typing itself writes the weight through to the record and the
    // database.
    QTest::keyClicks(editor, typed);

    QCOMPARE(w->s->getGewicht(AV, LB, "102"), weight);
    QCOMPARE(databaseValue("Gewicht", "102").toDouble(), weight);
    QCOMPARE(criterionRow(list, "102")->text(2), typed);
    // Ratings 5 (weight 1) and 1 (the edited weight).
    const double expected = result((5 + weight) / (1 + weight));
    QCOMPARE(shownResult(list, LB), expected);
    QCOMPARE(shownResult(list, AV), expected);
    // No error message appears for any typed text.
    QVERIFY(m_app->doubles.messages.shown.isEmpty());
}

void HeadRatingWindowTest::criterionTextEditReachesDatabase_data()
{
    // Apostrophes, double quotes, semicolons and umlauts must reach the database unchanged.
    QTest::addColumn<QString>("typed");
    QTest::newRow("apostrophe") << "hilft's den anderen";
    QTest::newRow("quotes and umlauts") << "sagt \"Grüß Gott\" zu allen; O'Neill's Art";
}

void HeadRatingWindowTest::criterionTextEditReachesDatabase()
{
    QFETCH(QString, typed);
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();
    list->expandItem(rowNamed(list, KO));
    list->expandItem(rowNamed(list, LB));
    // 101's criterion text opens no editor; 201's does.
    QVERIFY2(!openEditor(list, criterionRow(list, "101"), 0), "a fixed criterion text cannot be edited");

    QLineEdit* editor = openEditor(list, criterionRow(list, "201"), 0);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    typeText(editor, typed);

    QCOMPARE(databaseValue("Satz", "201").toString(), typed);
    QVERIFY(m_app->doubles.messages.shown.isEmpty());
    QVERIFY(w->dirty);
    // A new window reads the criterion text from the database, so the edit outlives the window it
    // was made in.
    HeadRatingWindow later;
    QCOMPARE(later.s->getSatz2SGN("201"), typed);
    later.dirty = false;
}

void HeadRatingWindowTest::takeOverTickLeavesWindowClean()
{
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();
    w->PrenameEditField()->setText("Jana");
    w->s->setRating(AV, LB, "101", 5);
    w->s->setRating(AV, LB, "102", 4);
    list->expandItem(rowNamed(list, LB));
    w->dirty = false;

    const QRect box = cellRect(list, criterionRow(list, "101"), 4);
    // The check box sits at the cell's left, centred vertically.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));

    QCOMPARE(criterionRow(list, "101")->checkState(4), Qt::Unchecked);
    QVERIFY(!w->s->getUebernahme(AV, LB, "101"));
    // Unticking leaves the window clean, yet the transfer text now holds only 102's sentence:
    // rating 4 picks the sentence with 2 in its fourth field, and _ becomes the first name.
    QVERIFY(!w->dirty);
    QCOMPARE(w->getTransferSentences(rowNamed(list, LB)), QStringLiteral("Jana zeigt viel Interesse. "));
}

void HeadRatingWindowTest::transferOfSelectedRows_data()
{
    QTest::addColumn<bool>("useDu");
    QTest::addColumn<QString>("text");
    // Sentences end in one blank, rows in two.
    QTest::newRow("normal form") << false << "Sie arbeitet immer mit. Jana zeigt viel Interesse.  Jana hilft gern.  ";
    QTest::newRow("Du form") << true << "Du arbeitest immer mit. Du zeigst viel Interesse.  Du hilfst gern.  ";
}

void HeadRatingWindowTest::transferOfSelectedRows()
{
    QFETCH(bool, useDu);
    QFETCH(QString, text);
    m_app->app().pPrefs->SetUseDu(useDu);
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();
    w->PrenameEditField()->setText("Jana");
    w->SexPopupMenu()->setCurrentIndex(1);
    w->s->setRating(AV, LB, "101", 5);
    w->s->setRating(AV, LB, "102", 4);
    w->s->setRating(SV, KO, "201", 5);
    list->expandItem(rowNamed(list, KO));
    // Ratings 5 pick the sentences with 1 in the fourth field and 102's 4 the one with 2; with
    // gender index 1 #Er/Sie# becomes Sie. Lernbereitschaft is selected after 201 but its text
    // comes first, so the text follows list order.
    select(list, {criterionRow(list, "201"), rowNamed(list, LB)});

    QTest::mouseClick(w->TransferNumListButton(), Qt::LeftButton);
    QCOMPARE(m_app->doubles.clipboard.text(), text);
    // seeTransfersThrough lets the transfer finish, after which two script calls are expected.
    QVERIFY(seeTransfersThrough(m_app->app().link(), &m_app->doubles.scripts));
    QCOMPARE(m_app->doubles.scripts.calls.size(), 2);

    // The clipboard is emptied so the menu item must produce the same text itself.
    m_app->doubles.clipboard.setText(QString());
    QVERIFY(w->menuAction("TransferMenuItem"));
    QCOMPARE(m_app->doubles.clipboard.text(), text);
}

void HeadRatingWindowTest::draggedRowCarriesItsOwnText()
{
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();
    w->PrenameEditField()->setText("Jana");
    w->s->setRating(AV, LB, "101", 5);
    w->s->setRating(SV, KO, "201", 5);
    list->expandItem(rowNamed(list, KO));
    // Two rows are selected, but the drag starts on 201 and carries only 201's sentence, ending in
    // a single blank.
    select(list, {rowNamed(list, LB), criterionRow(list, "201")});
    QStringList dragged;
    setTextDragHook([&dragged](const QDrag& drag) { dragged.append(drag.mimeData()->text()); });

    dragFrom(list->viewport(), cellRect(list, criterionRow(list, "201"), 0).center());

    QCOMPARE(dragged, QStringList{"Jana hilft gern. "});
}

void HeadRatingWindowTest::dragsShowTheirPointer_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<DragCursor>("cursor");
    QTest::newRow("head-grade row: closed hand") << "row" << DragCursor::ClosedHand;
    QTest::newRow("head-grade transfer button: closed hand") << "button" << DragCursor::ClosedHand;
    // The phrase list and the standard-form lists are lists of this kind.
    QTest::newRow("phrase row: arrow") << "phrase row" << DragCursor::Arrow;
    QTest::newRow("phrase window's transfer button: the platform's") << "plain button" << DragCursor::Platform;
}

void HeadRatingWindowTest::dragsShowTheirPointer()
{
    QFETCH(QString, source);
    QFETCH(DragCursor, cursor);
    HeadRatingWindow* w = openWindow();
    QList<qint64> pictures;
    // The hook records the cursor picture for copy, move and ignore, so all three can be compared
    // with the expected one.
    setTextDragHook([&pictures](const QDrag& drag) {
        for (const Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction, Qt::IgnoreAction})
            pictures.append(drag.dragCursor(action).cacheKey());
    });
    ListBox phrases(w);
    phrases.addItem(QStringLiteral("_ lernt gern."));
    // A plain ListBox with drag text and a TransferButton outside the head-grade list serve as the
    // other drag sources.
    phrases.setDragText([&phrases](int row) { return phrases.item(row)->text(); });
    TransferButton plainButton(w);
    plainButton.setGeometry(0, 0, 135, 26);

    if (source == u"row") {
        KopfnotenListBox* list = w->KatListBox();
        dragFrom(list->viewport(), cellRect(list, rowNamed(list, LB), 0).center());
    } else if (source == u"phrase row") {
        phrases.setGeometry(0, 0, 300, 100);
        phrases.show();
        dragFrom(phrases.viewport(), phrases.visualItemRect(phrases.item(0)).center());
    } else {
        TransferButton* button = source == u"button" ? w->TransferNumListButton() : &plainButton;
        button->raise();
        button->show();
        QTest::mousePress(button, Qt::LeftButton);
        // The hook may run after mousePress returns, so the test polls for up to two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!pictures.isEmpty(), 2000);
    }

    const qint64 expected = dragCursorPicture(cursor).cacheKey();
    QCOMPARE(pictures, QList<qint64>(3, expected));
    // DragCursor::Platform has a null picture, leaving the pointer to the platform; the other
    // kinds have one.
    QCOMPARE(dragCursorPicture(cursor).isNull(), cursor == DragCursor::Platform);
}

void HeadRatingWindowTest::closeQuestion_data()
{
    // answer is what the message double returns: 1 Sichern, 0 Nicht sichern, -1 Abbrechen. An
    // empty saveTo queues no path, which the save dialog double answers as cancelled, and a
    // blocked path adds an ok message after the failed write.
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveTo"); // "", "file" or "blocked"
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("shown");
    const QStringList question = {"message"};
    QTest::newRow("unchanged: no question") << false << 1 << "" << true << QStringList();
    QTest::newRow("Abbrechen") << true << -1 << "file" << false << question;
    QTest::newRow("Nicht sichern") << true << 0 << "file" << true << question;
    QTest::newRow("Sichern, save dialog cancelled") << true << 1 << "" << false << question;
    QTest::newRow("Sichern") << true << 1 << "file" << true << question;
    QTest::newRow("Sichern, file not writable") << true << 1 << "blocked" << false << (question + QStringList{"ok"});
}

void HeadRatingWindowTest::closeQuestion()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, closes);
    QFETCH(QStringList, shown);
    const QString file = m_app->folder() + QStringLiteral("/jana.qxkopfnoten");
    HeadRatingWindow* w = openWindow();
    // Typing a last name makes the window dirty, which is what brings up the question.
    if (changed)
        w->NameEditField()->setText("Muster");
    m_app->doubles.messages.answers.enqueue(answer);
    if (saveTo == "file")
        m_app->doubles.files.saveAnswers.enqueue(file);
    else if (saveTo == "blocked")
        m_app->doubles.files.saveAnswers.enqueue(blockedPath(m_app->folder()));

    QCOMPARE(w->close(), closes);

    QStringList kinds;
    for (const ShownMessage& message : m_app->doubles.messages.shown)
        kinds.append(message.kind);
    QCOMPARE(kinds, shown);
    if (!shown.isEmpty())
        QCOMPARE(m_app->doubles.messages.shown.first().buttons,
                 QStringList({"Sichern", "Nicht sichern", "Abbrechen"}));
    // The file exists only when a changed pupil's window closed after Sichern.
    const bool written = closes && changed && answer == 1;
    QCOMPARE(QFileInfo::exists(file), written);
    if (!closes) {
        QVERIFY(w->isVisible());
        QVERIFY(w->dirty);
    }
}

void HeadRatingWindowTest::failedSaveStopsTheQuit_data()
{
    // Either the path's folder is a plain file, or a size limit makes the write over an existing
    // document fail.
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("path through a file") << false;
    QTest::newRow("disk full") << true;
}

void HeadRatingWindowTest::failedSaveStopsTheQuit()
{
    QFETCH(bool, diskFull);
    const QString path =
        diskFull ? m_app->folder() + QStringLiteral("/Muster.qxkopfnoten") : blockedPath(m_app->folder());
    const QByteArray oldDocument = "<KobalundKopfnoten/>";
    if (diskFull) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(oldDocument);
    }
    HeadRatingWindow* w = openWindow();
    w->NameEditField()->setText("Muster");
    w->f = path;
    m_app->doubles.messages.answers.enqueue(1);

    {
        // The limit is the old document's size, so writing the new one fails as on a full disk; it
        // is lifted at the end of the block.
        const FileSizeLimit limit(diskFull ? rlim_t(oldDocument.size()) : RLIM_INFINITY);
        // Sichern is answered, the save fails and the quit is refused.
        QVERIFY(!m_app->app().requestQuit());
    }

    QVERIFY(m_window);
    QVERIFY(w->isVisible());
    QVERIFY(w->dirty);
    QCOMPARE(m_app->doubles.messages.shown.size(), 2);
    QCOMPARE(m_app->doubles.messages.shown.last().kind, QStringLiteral("ok"));
    QCOMPARE(m_app->doubles.messages.shown.last().header, QStringLiteral("Schüler nicht gesichert"));
    // The file name stays as set, and the failed write leaves the existing document's bytes
    // untouched.
    QCOMPARE(w->f, path);
    if (diskFull) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), oldDocument);
    }
}

void HeadRatingWindowTest::savedDocumentOpensAgain()
{
    const QString file = m_app->folder() + QStringLiteral("/jana.qxkopfnoten");
    HeadRatingWindow* w = openWindow();
    KopfnotenListBox* list = w->KatListBox();
    w->PrenameEditField()->setText("Jana");
    w->NameEditField()->setText("Muster");
    w->SexPopupMenu()->setCurrentIndex(1);
    list->expandItem(rowNamed(list, LB));
    select(list, {criterionRow(list, "101")});
    // Key 1 gives 101 rating 5.
    QTest::keyClick(list, '1');
    m_app->doubles.files.saveAnswers.enqueue(file);

    QVERIFY(w->menuAction("kFileMenuSchuelersichern"));
    // The first save asks for a path, proposing last name, comma and first name as the file name.
    QCOMPARE(m_app->doubles.files.proposedPaths.size(), 1);
    QCOMPARE(QFileInfo(m_app->doubles.files.proposedPaths.first()).fileName(),
             QStringLiteral("Muster, Jana.qxkopfnoten"));
    QCOMPARE(w->f, file);
    QVERIFY(!w->dirty);

    // A second save goes to the same file without asking.
    select(list, {criterionRow(list, "102")});
    // Key 4 gives 102 rating 2, so the saved string becomes 1400: one digit per criterion of
    // kRows, with 103 and 201 unrated.
    QTest::keyClick(list, '4');
    QVERIFY(w->dirty);
    QVERIFY(w->menuAction("kFileMenuSchuelersichern"));
    QCOMPARE(m_app->doubles.files.proposedPaths.size(), 1);
    QVERIFY(!w->dirty);

    // "sichern unter..." always asks, proposing the name in the document's folder.
    const QString copy = m_app->folder() + QStringLiteral("/kopie.qxkopfnoten");
    m_app->doubles.files.saveAnswers.enqueue(copy);
    QVERIFY(w->menuAction("kFileMenuSchuelersichernunter"));
    QCOMPARE(m_app->doubles.files.proposedPaths.last(), m_app->folder() + QStringLiteral("/Muster, Jana.qxkopfnoten"));
    QCOMPARE(w->f, copy);
    QVERIFY(QFileInfo::exists(copy));

    auto* opened = new HeadRatingWindow;
    opened->f = file;
    opened->openDocument(file);
    QCOMPARE(opened->PrenameEditField()->text(), QStringLiteral("Jana"));
    QCOMPARE(opened->NameEditField()->text(), QStringLiteral("Muster"));
    QCOMPARE(opened->SexPopupMenu()->currentIndex(), 1);
    QCOMPARE(opened->s->getKopfnotenString(), QStringLiteral("1400"));
    QCOMPARE(rowTexts(opened->KatListBox()), QStringList({AV, LB, SF, SV, KO}));
    // The reopened window's main result equals the saving window's and is above 0 because the
    // ratings came back.
    QCOMPARE(shownResult(opened->KatListBox(), AV), w->s->getRating(AV, QString(), QString()));
    QVERIFY(shownResult(opened->KatListBox(), AV) > 0);
    QVERIFY(!opened->dirty);
    QCOMPARE(opened->f, file);
}

void HeadRatingWindowTest::rejectedDocumentDetachesTheFile_data()
{
    // An existing file with another root, no XML or no content is rejected as an invalid format; a
    // missing file gets its own header.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("header");
    const QString invalid = QStringLiteral("Ungültiges Format");
    QTest::newRow("another root") << true << QByteArray("<Fremd><Vorname>Jana</Vorname></Fremd>") << invalid;
    QTest::newRow("not XML") << true << QByteArray("Vorname=Jana\nKopfnoten=1200\n") << invalid;
    QTest::newRow("empty") << true << QByteArray() << invalid;
    QTest::newRow("missing") << false << QByteArray() << QStringLiteral("Schüler nicht geöffnet");
}

void HeadRatingWindowTest::rejectedDocumentDetachesTheFile()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, header);
    const QString file = m_app->folder() + QStringLiteral("/fremd.qxkopfnoten");
    if (exists) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    m_window = new HeadRatingWindow;
    HeadRatingWindow* w = m_window;
    // f is set before openDocument, as savedDocumentOpensAgain does, so its clearing on rejection
    // can be seen.
    w->f = file;
    w->openDocument(file);

    QCOMPARE(m_app->doubles.messages.shown.size(), 1);
    QCOMPARE(m_app->doubles.messages.shown.first().header, header);
    if (header == QStringLiteral("Ungültiges Format"))
        QCOMPARE(m_app->doubles.messages.shown.first().text, QStringLiteral("Dies ist kein gültiges Schülerdokument!"));
    // The rejected file is detached: no path, empty fields, the bare category rows and a clean
    // window.
    QVERIFY(w->f.isEmpty());
    QVERIFY(w->PrenameEditField()->text().isEmpty());
    QCOMPARE(rowTexts(w->KatListBox()), QStringList({AV, LB, SF, SV, KO}));
    QVERIFY(!w->dirty);

    // The next save asks for a file; cancelled, the rejected file stays as it was.
    w->NameEditField()->setText("Muster");
    QVERIFY(w->menuAction("kFileMenuSchuelersichern"));
    // No save path is queued, so the asked-for dialog counts as cancelled.
    QCOMPARE(m_app->doubles.files.proposedPaths.size(), 1);
    QCOMPARE(QFileInfo::exists(file), exists);
    if (exists) {
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), content);
    }
}
