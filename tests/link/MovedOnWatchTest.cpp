#include "link/MovedOnWatch.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <memory>

// Which of the teacher's keys and clicks count as her working on in the program while a
// text waits for its paste keys.
class MovedOnWatchTest : public QObject {
    Q_OBJECT

private slots:
    void typingKeys_data();
    void typingKeys();
    void clicksIntoFields_data();
    void clicksIntoFields();
};

void MovedOnWatchTest::typingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typing");

    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "a" << true;
    QTest::newRow("a capital") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << true;
    QTest::newRow("AltGr's @") << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@" << true;
    QTest::newRow("the space bar") << int(Qt::Key_Space) << int(Qt::NoModifier) << " " << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "\b" << true;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "\x7f" << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << "\r" << true;
    QTest::newRow("a paste into the field") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << true;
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

void MovedOnWatchTest::clicksIntoFields_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("field");

    QTest::newRow("a name field") << "line" << true;
    QTest::newRow("a name field that is read only") << "read-only line" << false;
    QTest::newRow("a text area") << "area" << true;
    QTest::newRow("a text area that is read only") << "read-only area" << false;
    QTest::newRow("a text area's scroll bar") << "area's scroll bar" << false;
    QTest::newRow("a phrase in a list") << "list" << false;
    QTest::newRow("a button") << "button" << false;
    QTest::newRow("a pop-up menu") << "combo" << false;
    QTest::newRow("a pop-up menu taking text") << "editable combo" << true;
}

void MovedOnWatchTest::clicksIntoFields()
{
    QFETCH(QString, clicked);
    QFETCH(bool, field);
    QWidget window;
    QWidget* widget = nullptr;
    if (clicked.endsWith(QLatin1String("line"))) {
        auto* line = new QLineEdit(&window);
        line->setReadOnly(clicked.startsWith(QLatin1String("read-only")));
        widget = line;
    } else if (clicked.contains(QLatin1String("area"))) {
        auto* area = new QTextEdit(&window);
        area->setReadOnly(clicked.startsWith(QLatin1String("read-only")));
        widget = clicked.endsWith(QLatin1String("scroll bar")) ? static_cast<QWidget*>(area->verticalScrollBar())
                                                                : area->viewport();
    } else if (clicked == QLatin1String("list")) {
        auto* list = new QListWidget(&window);
        list->addItem(QStringLiteral("Lina liest gern."));
        widget = list->viewport();
    } else if (clicked == QLatin1String("button")) {
        widget = new QPushButton(QStringLiteral("Übernehmen"), &window);
    } else {
        auto* combo = new QComboBox(&window);
        combo->setEditable(clicked.startsWith(QLatin1String("editable")));
        widget = combo;
    }
    QCOMPARE(MovedOnWatch::isTextField(widget), field);
}

QObject* makeMovedOnWatchTest()
{
    return new MovedOnWatchTest;
}

#include "MovedOnWatchTest.moc"
