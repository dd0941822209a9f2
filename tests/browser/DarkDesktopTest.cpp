/*
 * Checks that the phrase windows stay readable on a dark desktop. initTestCase sets the dark
 * palette before the fixture creates the windows, selects rows, switches tabs and opens the print
 * window; everything stays open for all data rows and is torn down in cleanupTestCase. Each
 * row-text case finds a list by object name among all top-level windows, grabs its viewport and
 * requires 4.5:1 contrast inside the row. The actions-button case grabs the button with and
 * without its icon, requires 3:1 between the two, and sets the dark palette again afterwards.
 */
#include "PhraseWindowFixture.h"
#include "TextContrast.h"
#include "browser/ListBox.h"
#include "browser/PrintSentencesWindow.h"
#include "browser/SentenceWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Not a tab index: it marks lists in the print window, where no tab is switched.
constexpr int kPrintWindow = -1;
// Tab of TabPanel1 that holds the standard sentences and appendices.
constexpr int kStandardFormTab = 4;

// Looks through every top-level window, so lists in the print window are found too; the first
// match wins, and nullptr means none.
QAbstractItemView* listNamed(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* list = window->findChild<QAbstractItemView*>(name))
            return list;
    }
    return nullptr;
}

// The row across all its columns, less the margin where a focus frame may be drawn.
QRect rowArea(const QAbstractItemView* list, const QModelIndex& index)
{
    QRect area = list->visualRect(index);
    // Joins the rects of every column in the row; with one column the first rect stays as it is.
    for (int column = 1; column < list->model()->columnCount(index.parent()); ++column)
        area |= list->visualRect(index.siblingAtColumn(column));
    // Trims 2 pixels on each side, so a 200x20 row becomes 196x16.
    return area.adjusted(2, 2, -2, -2);
}

} // namespace

// Every list of the phrase windows on a dark desktop: the text of each row stands out
// from what is drawn behind it, the light stripes included; and so does the picture of
// the actions button from the button's face.
class DarkDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowTextIsReadable_data();
    void rowTextIsReadable();
    void actionsPictureStandsOut_data();
    void actionsPictureStandsOut();

private:
    SentenceWindow* window() const { return m_fixture.window(); }

    // Lives for the whole test case and is released last, after the windows are gone.
    std::unique_ptr<DarkDesktop> m_dark;
    PhraseWindowFixture m_fixture;
};

void DarkDesktopTest::initTestCase()
{
    m_dark = std::make_unique<DarkDesktop>();
    QVERIFY(m_fixture.create());
    m_fixture.reset();
    // Row 2 selected: the "phrases, selected" data row.
    clickRow(window()->SentenceListBox(), 2);
    window()->TabPanel1()->setCurrentIndex(kStandardFormTab);
    // Row 1 selected: the "standard sentences, selected" data row.
    clickRow(window()->StandardSentencesListBox(), 1);
    // Opens the print window through the menu; it stays open for the print-section data rows.
    window()->menuAction(QStringLiteral("PrintSentenceListItem"));
    QVERIFY(PrintSentencesWindow::instance());
    QVERIFY(QTest::qWaitForWindowExposed(PrintSentencesWindow::instance()));
}

void DarkDesktopTest::cleanupTestCase()
{
    // The print window is deleted before the fixture destroys the phrase window.
    delete PrintSentencesWindow::instance();
    m_fixture.destroy();
    m_dark.reset();
}

void DarkDesktopTest::rowTextIsReadable_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");

    // Columns: object name of the list, the tab to show (or kPrintWindow), and the row to measure.
    QTest::newRow("categories, selected") << "SuperCatListBox" << 0 << 0;
    QTest::newRow("categories") << "SuperCatListBox" << 0 << 1;
    QTest::newRow("criteria, selected") << "MainCatListBox" << 0 << 0;
    QTest::newRow("sub criteria, selected") << "SubCatListBox" << 0 << 0;
    QTest::newRow("sections, selected") << "SubCatSectionListBox" << 0 << 0;
    QTest::newRow("sections") << "SubCatSectionListBox" << 0 << 1;
    QTest::newRow("phrases, yellow stripe") << "SentenceListBox" << 0 << 0;
    QTest::newRow("phrases, green stripe") << "SentenceListBox" << 0 << 1;
    QTest::newRow("phrases, selected") << "SentenceListBox" << 0 << 2;
    QTest::newRow("outline, selected") << "OrientingListBox" << 3 << 0;
    QTest::newRow("outline, green stripe") << "OrientingListBox" << 3 << 1;
    QTest::newRow("outline, yellow stripe") << "OrientingListBox" << 3 << 2;
    QTest::newRow("standard sentences") << "StandardSentencesListBox" << kStandardFormTab << 0;
    QTest::newRow("standard sentences, selected") << "StandardSentencesListBox" << kStandardFormTab << 1;
    QTest::newRow("appendices") << "StandardAppendicesListBox" << kStandardFormTab << 0;
    QTest::newRow("print sections, yellow stripe") << "CatListBox" << kPrintWindow << 0;
    QTest::newRow("print sections, green stripe") << "CatListBox" << kPrintWindow << 1;
}

void DarkDesktopTest::rowTextIsReadable()
{
    QFETCH(QString, list);
    QFETCH(int, tab);
    QFETCH(int, row);
    if (tab != kPrintWindow)
        window()->TabPanel1()->setCurrentIndex(tab);
    QAbstractItemView* view = listNamed(list);
    QVERIFY(view);
    // Retried until the list is shown and holds the row, because tab switches and loading may take
    // effect later.
    QTRY_VERIFY(view->isVisible() && view->model()->rowCount() > row);
    const QModelIndex index = view->model()->index(row, 0);
    // An empty row would leave no text in the measured area.
    QVERIFY(!index.data().toString().isEmpty());

    // The viewport is grabbed because visualRect gives viewport coordinates, so the rect lines up
    // with the image.
    const double contrast = textContrast(view->viewport()->grab().toImage(), rowArea(view, index));
    // On failure the message shows the value to two decimals, for example "contrast 3.20:1".
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(contrast, 0, 'f', 2)));
}

void DarkDesktopTest::actionsPictureStandsOut_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark desktop") << true;
    // Turned for a dark desktop only: on a light one the grey gear stays as it is drawn.
    QTest::newRow("light desktop") << false;
}

void DarkDesktopTest::actionsPictureStandsOut()
{
    QFETCH(bool, dark);
    if (!dark)
        QApplication::setPalette(QApplication::style()->standardPalette());
    // The guard sets the dark palette again on every exit, a failed check included, so later tests
    // still run dark.
    const auto darkAgain = qScopeGuard([] { QApplication::setPalette(darkPalette()); });
    QToolButton* button = window()->ActionsButton();
    // The windows take the desktop's new colours from the event loop.
    QTRY_COMPARE(button->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button));
    const QIcon picture = button->icon();

    // Grabbed with and without the icon, so the only difference between the two images is the
    // picture; the icon is put back afterwards.
    const QImage drawn = button->grab().toImage();
    button->setIcon(QIcon());
    const QImage bare = button->grab().toImage();
    button->setIcon(picture);

    // Pictures that carry meaning need 3:1.
    const double contrast = pictureContrast(drawn, bare);
    // The message reports the value to two decimals, as in the row-text test.
    QVERIFY2(contrast >= 3, qPrintable(QStringLiteral("contrast %1:1").arg(contrast, 0, 'f', 2)));
}

QObject* makeDarkDesktopTest()
{
    // Returns a new test object that the caller owns.
    return new DarkDesktopTest;
}

#include "DarkDesktopTest.moc"
