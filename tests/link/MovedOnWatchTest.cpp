/*
 * Checks, as data-driven Qt tests, how MovedOnWatch and CountedKeys sort the teacher's keys: which
 * Qt key events count as typing, which X keysyms count with or without Control, that a press also
 * told as a key given to a message is not counted, and which widgets count as answering a message.
 * Each test slot reads its row with QFETCH and compares the result of one call with the expected
 * flag. makeMovedOnWatchTest hands out a new instance to the caller.
 */
#include "link/MovedOnWatch.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Which of the teacher's keys count as her working on while a text waits for its paste
// keys.
class MovedOnWatchTest : public QObject {
    Q_OBJECT

private slots:
    void typingKeys_data();
    void typingKeys();
    void keysThatCount_data();
    void keysThatCount();
    void answersToMessagesDoNotCount_data();
    void answersToMessagesDoNotCount();
    void keyReceivers_data();
    void keyReceivers();
};

void MovedOnWatchTest::typingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typing");

    // Each row gives the text that a real press would carry, since the key event built from it
    // holds key, modifiers and text together.
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "a" << true;
    QTest::newRow("a capital") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << true;
    QTest::newRow("AltGr's @") << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@" << true;
    QTest::newRow("the space bar") << int(Qt::Key_Space) << int(Qt::NoModifier) << " " << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "\b" << true;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "\x7f" << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << "\r" << true;
    // Ctrl+V is expected to count, unlike the Ctrl+U and Ctrl+Q shortcuts below, even though all
    // three carry a control character as text.
    QTest::newRow("a paste into the field") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << true;
    // Modifiers pressed alone carry empty text and are expected not to count, as are the program's
    // own shortcuts, a menu's Alt letter, Tab, arrows and Escape.
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << false;
    QTest::newRow("Control alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "" << false;
    QTest::newRow("\"Übernehmen\", Ctrl+U") << int(Qt::Key_U) << int(Qt::ControlModifier) << "\x15" << false;
    QTest::newRow("\"Beenden\", Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "\x11" << false;
    QTest::newRow("a menu's letter, Alt+D") << int(Qt::Key_D) << int(Qt::AltModifier) << "d" << false;
    QTest::newRow("Tab to the next field") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "\t" << false;
    QTest::newRow("an arrow key") << int(Qt::Key_Down) << int(Qt::NoModifier) << "" << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "\x1b" << false;
}

void MovedOnWatchTest::typingKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, typing);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(MovedOnWatch::isTyping(event), typing);
}

void MovedOnWatchTest::keysThatCount_data()
{
    // Keysyms as the X server numbers them, and whether a Control key was held.
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("counts");

    // Keysyms for Latin-1 letters equal their character codes, so 'a' is the a key.
    QTest::newRow("a letter") << quint32('a') << false << true;
    QTest::newRow("u without Control") << quint32('u') << false << true;
    // é and ô on a German keyboard start with a dead key.
    QTest::newRow("a dead key") << quint32(0xfe51) << false << true;
    QTest::newRow("Return") << quint32(0xff0d) << false << true;
    // Keysym 0, a key that has no symbol, is expected to count.
    QTest::newRow("a key with no symbol") << quint32(0) << false << true;
    // With Control held, c still counts, while u and q, the program's own shortcuts below, do not.
    QTest::newRow("a copy, Ctrl+C") << quint32('c') << true << true;
    // Modifier and lock keys are expected not to count.
    QTest::newRow("Shift") << quint32(0xffe1) << false << false;
    QTest::newRow("right Control") << quint32(0xffe4) << false << false;
    QTest::newRow("Caps Lock") << quint32(0xffe5) << false << false;
    QTest::newRow("Alt") << quint32(0xffe9) << false << false;
    QTest::newRow("Super") << quint32(0xffeb) << false << false;
    QTest::newRow("AltGr") << quint32(0xfe03) << false << false;
    QTest::newRow("Mode switch") << quint32(0xff7e) << false << false;
    QTest::newRow("Num Lock") << quint32(0xff7f) << false << false;
    QTest::newRow("\"Übernehmen\", Ctrl+U") << quint32('u') << true << false;
    QTest::newRow("\"Beenden\", Ctrl+Q") << quint32('q') << true << false;
}

void MovedOnWatchTest::keysThatCount()
{
    QFETCH(quint32, keysym);
    QFETCH(bool, control);
    QFETCH(bool, counts);
    QCOMPARE(CountedKeys::counts(keysym, control), counts);
}

void MovedOnWatchTest::answersToMessagesDoNotCount_data()
{
    // The raw press and the key Qt gave a message: the server tells them apart to each
    // client, in either order; time and key code name the one press.
    QTest::addColumn<bool>("answerFirst");
    QTest::addColumn<quint32>("answeredTime");
    QTest::addColumn<quint32>("answeredKeycode");
    QTest::addColumn<bool>("counted");

    // Both calls name the same press, time 5000 and keycode 36, so it is expected not to count
    // whichever of them comes first.
    QTest::newRow("the press told first") << false << quint32(5000) << quint32(36) << false;
    QTest::newRow("the answer told first") << true << quint32(5000) << quint32(36) << false;
    // A different keycode or time names another press, so the raw press at 5000 with keycode 36
    // stays counted.
    QTest::newRow("another key at the same time") << true << quint32(5000) << quint32(65) << true;
    QTest::newRow("the same key at another time") << false << quint32(5001) << quint32(36) << true;
}

void MovedOnWatchTest::answersToMessagesDoNotCount()
{
    QFETCH(bool, answerFirst);
    QFETCH(quint32, answeredTime);
    QFETCH(quint32, answeredKeycode);
    QFETCH(bool, counted);
    CountedKeys keys;
    if (answerFirst)
        keys.answered(answeredTime, answeredKeycode);
    // The raw press is always at time 5000 with keycode 36; the row only decides whether the
    // answer is told before it or after it.
    keys.pressed(5000, 36);
    if (!answerFirst)
        keys.answered(answeredTime, answeredKeycode);
    QCOMPARE(keys.any(), counted);
    // any() and anyWithin(1000) are expected to agree on every row.
    QCOMPARE(keys.anyWithin(1000), counted);
}

void MovedOnWatchTest::keyReceivers_data()
{
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<bool>("answers");

    QTest::newRow("a message's button") << "message" << true;
    QTest::newRow("a field inside the transfer notice") << "notice" << true;
    QTest::newRow("a field of a window") << "window" << false;
}

void MovedOnWatchTest::keyReceivers()
{
    QFETCH(QString, receiver);
    QFETCH(bool, answers);
    // The message box and window live on the stack, so every widget made below as their child is
    // freed with them when the slot ends.
    QMessageBox message;
    QWidget window;
    auto* notice = new QWidget(&window);
    notice->setObjectName(QStringLiteral("TransferNotice"));
    // By default the receiver is a line edit placed directly in window, outside the notice; the
    // other rows replace it with the message's Ok button or with a line edit inside the widget
    // named TransferNotice.
    QWidget* widget = new QLineEdit(&window);
    if (receiver == QLatin1String("message"))
        widget = message.addButton(QMessageBox::Ok);
    else if (receiver == QLatin1String("notice"))
        widget = new QLineEdit(notice);
    QCOMPARE(MovedOnWatch::answersMessage(widget), answers);
}

QObject* makeMovedOnWatchTest()
{
    // The caller takes ownership of the returned object.
    return new MovedOnWatchTest;
}

#include "MovedOnWatchTest.moc"
