/*
 * Tests the transfer button and the list box on their own, outside the phrase window. Before each
 * test, init builds a fresh window with a button whose text source counts its builds, and installs
 * a drag hook that records the text of each drag the button starts. cleanup removes the hook and
 * deletes the window again. The tests cover a short click, a hold that ends away from the button,
 * a hold that ends over it, the UTF-8 mime data, and when a list lets a click clear its selection.
 */
#include "browser/ListBox.h"
#include "controls/TextDrag.h"
#include "controls/TransferButton.h"

#include <QDrag>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

// The phrase window's own controls, on their own.
class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shortClickTransfers();
    void holdDragsTheTextBuiltAtThePress();
    void holdReleasedOverTheButtonTransfers();
    void dragCarriesUtf8Text();
    void selectionKeptUnlessTheUserMayClearIt_data();
    void selectionKeptUnlessTheUserMayClearIt();

private:
    QWidget* m_window = nullptr;
    TransferButton* m_button = nullptr;
    int m_textBuilds = 0;
    QStringList m_dragged;
};

void ControlsTest::init()
{
    m_window = new QWidget;
    m_window->resize(300, 200);
    m_button = new TransferButton(m_window);
    m_button->setGeometry(10, 10, 135, 26);
    m_textBuilds = 0;
    // Each build raises the counter, so the first text is "Text 1" and a test can tell how often,
    // and when, the text was built.
    m_button->setTextSource([this] { return QStringLiteral("Text %1").arg(++m_textBuilds); });
    m_dragged.clear();
    // Every drag the button starts adds its text here, so tests check both the number of drags and
    // what they carried.
    setTextDragHook([this](const QDrag& drag) { m_dragged.append(drag.mimeData()->text()); });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void ControlsTest::cleanup()
{
    // The hook captures this test object; clearing it leaves nothing pointing into the test once
    // it ends.
    setTextDragHook({});
    // Qt parent ownership makes this delete the button and any list box created on the window as
    // well.
    delete m_window;
}

void ControlsTest::shortClickTransfers()
{
    QSignalSpy transfers(m_button, &TransferButton::transferRequested);
    QTest::mouseClick(m_button, Qt::LeftButton);
    QCOMPARE(transfers.count(), 1);
    // After the wait the count is still 1 and no drag appeared, so a finished click neither starts
    // a drag later nor transfers twice.
    QTest::qWait(600);
    QCOMPARE(transfers.count(), 1);
    QVERIFY(m_dragged.isEmpty());
    QVERIFY(!m_button->isDown());

    // A release away from the button completes no click.
    QTest::mousePress(m_button, Qt::LeftButton);
    // x = 200 lies past the button's 135-pixel width, so the release happens off the button.
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(200, 13));
    QTest::qWait(600);
    QCOMPARE(transfers.count(), 1);
    QVERIFY(m_dragged.isEmpty());
}

void ControlsTest::holdDragsTheTextBuiltAtThePress()
{
    QSignalSpy transfers(m_button, &TransferButton::transferRequested);
    // Window point (280, 180) is outside the button's area (10..145, 10..36), so the drag ends
    // away from it.
    QCursor::setPos(m_window->mapToGlobal(QPoint(280, 180)));
    QTest::mousePress(m_button, Qt::LeftButton);
    QVERIFY(m_button->isDown());
    // Holding alone starts the drag, with no mouse movement; the wait allows up to 2000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(m_dragged.count(), 1, 2000);
    // Dropped elsewhere: the text went with the drag, nothing is transferred.
    QCOMPARE(m_dragged.first(), QStringLiteral("Text 1"));
    // A single build shows the text was made once, at the press, and not again when the drag ran.
    QCOMPARE(m_textBuilds, 1);
    QCOMPARE(transfers.count(), 0);
    QVERIFY(!m_button->isDown());
    // The drag took the release; a late one changes nothing.
    QTest::mouseRelease(m_button, Qt::LeftButton);
    QCOMPARE(transfers.count(), 0);
}

void ControlsTest::holdReleasedOverTheButtonTransfers()
{
    QSignalSpy transfers(m_button, &TransferButton::transferRequested);
    // (60, 13) lies inside the 135x26 button, so the held press ends over the button and counts as
    // a transfer.
    QCursor::setPos(m_button->mapToGlobal(QPoint(60, 13)));
    QTest::mousePress(m_button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_dragged.count(), 1, 2000);
    QCOMPARE(transfers.count(), 1);
}

void ControlsTest::dragCarriesUtf8Text()
{
    const QString text = QStringLiteral("Über Jürgens Fleiß freuen wir uns.");
    // The unique_ptr deletes the returned mime data when the test ends.
    const std::unique_ptr<QMimeData> data(textMimeData(text));
    QCOMPARE(data->text(), text);
    // The text/plain bytes are UTF-8, so Ü, ü and ß come through as multi-byte sequences.
    QCOMPARE(data->data(QStringLiteral("text/plain")), text.toUtf8());
}

void ControlsTest::selectionKeptUnlessTheUserMayClearIt_data()
{
    QTest::addColumn<bool>("userCanClear");
    QTest::addColumn<bool>("besideTheRows");
    QTest::addColumn<bool>("stillSelected");

    // Columns: whether the user may clear, whether the second click misses the rows, and the
    // expected selection of row 1.
    QTest::newRow("category list, click beside the rows") << false << true << true;
    QTest::newRow("category list, Ctrl+click on the row") << false << false << true;
    QTest::newRow("phrase list, Ctrl+click on the row") << true << false << false;
}

void ControlsTest::selectionKeptUnlessTheUserMayClearIt()
{
    QFETCH(bool, userCanClear);
    QFETCH(bool, besideTheRows);
    QFETCH(bool, stillSelected);

    // Parented to m_window, so cleanup deletes it.
    auto* list = new ListBox(m_window);
    list->setGeometry(10, 50, 200, 120);
    list->setUserCanClearSelection(userCanClear);
    list->addItems({QStringLiteral("eins"), QStringLiteral("zwei")});
    list->show();
    // Row 1 is selected first so the second click has a selection it could clear.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(list->item(1)->isSelected());

    if (besideTheRows)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 110));
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(1)).center());
    // Only the list that allows clearing loses the selection; the Ctrl+click toggles it off there.
    QCOMPARE(list->item(1)->isSelected(), stillSelected);
}

QObject* makeControlsTest()
{
    return new ControlsTest;
}

#include "ControlsTest.moc"
