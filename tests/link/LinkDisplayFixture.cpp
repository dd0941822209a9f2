/*
 * Implements the helpers that the link's end-to-end tests use on a real X display: a script runner
 * that counts starts and answers around the real one, line-reading clients of the test's own
 * helper programs, clipboard and typing probes built on xclip and xdotool, the expected German
 * report texts, and the teacher's moves between windows. Most waits poll with QTest::qWait so that
 * the event loop keeps running, which lets this program go on serving the clipboard it owns while
 * a helper asks it. TeacherAtTheDisplay needs setUpDisplay first, since its other moves use the
 * started editor and the shown own window.
 */
#include "LinkDisplayFixture.h"

#include "TransferWait.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

QString AnsweringScripts::run(const QString& name, const QStringList& arguments, const QByteArray& input)
{
    // The answer is counted only after the real run has returned, so answered() never runs ahead
    // of what the test could have seen.
    const QString answer = m_real.run(name, arguments, input);
    ++m_answered[name];
    return answer;
}

std::unique_ptr<RunningScript> AnsweringScripts::start(const QString& name, const QStringList& arguments,
                                                       std::function<void(const QString&)> whenDone)
{
    // Counted at the start, while the answer is counted in the wrapped callback, so started minus
    // answered is the number of runs still out; the callback captures this, so the runner must
    // outlive any script still running.
    ++m_started[name];
    return m_real.start(name, arguments, [this, name, whenDone](const QString& answer) {
        ++m_answered[name];
        whenDone(answer);
    });
}

void lockTo(RealLink& real, const QString& program, const QString& creator, const QString& connection)
{
    real.prefs.SetTargetProcessname(program);
    real.prefs.SetTargetProcessCreator(creator);
    real.prefs.SetConnectionType(connection);
    real.prefs.SetLinkLocked(true);
}

QString clipboardAs(const QString& target)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                 target});
    // Polling with qWait rather than waitForFinished keeps the event loop running, which this
    // program needs in order to answer xclip's request while it owns the clipboard; if xclip is
    // still running after 5 s it is killed and the marker text is returned instead.
    const QDeadlineTimer deadline(5000);
    while (xclip.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        return QStringLiteral("<no answer>");
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

LineClient::LineClient(const QString& program, const QStringList& arguments)
{
    m_process.start(program, arguments);
}

LineClient::~LineClient()
{
    // Closing the standard input first lets a helper that runs until its input closes end on its
    // own; one still running after 3 s is killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000))
        m_process.kill();
}

QString LineClient::nextLine(QDeadlineTimer deadline)
{
    // If the deadline passes before a whole line arrives, readLine returns whatever partial bytes
    // are buffered, or nothing, so the result may be empty.
    while (!m_process.canReadLine() && !deadline.hasExpired())
        QTest::qWait(10);
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

namespace {
QString textOf(const QString& word, const QString& line)
{
    // A line that does not start with the word and a space comes back in angle brackets, e.g. word
    // "text" and line "timeout" give "<timeout>", so a comparison with the expected text fails and
    // shows what was printed.
    if (!line.startsWith(word + QLatin1Char(' ')))
        return QStringLiteral("<%1>").arg(line);
    // For word "text" and line "text 6869", the part after "text " is hex-decoded to the bytes
    // "hi" and read as UTF-8.
    return QString::fromUtf8(QByteArray::fromHex(line.mid(word.size() + 1).toLatin1()));
}
} // namespace

QString LineClient::nextText(const QString& word, QDeadlineTimer deadline)
{
    return textOf(word, nextLine(deadline));
}

QString LineClient::textByNow(const QString& word)
{
    // Straight from the pipe: the event loop may not have run since the line came.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(0)) {
    }
    // If no whole line was buffered, readLine returns the partial bytes or nothing, and textOf
    // shows that in angle brackets.
    return textOf(word, QString::fromUtf8(m_process.readLine()).trimmed());
}

PasteWindow::PasteWindow(const QString& windowClass, const QString& mode)
    : LineClient(QStringLiteral(PASTE_WINDOW), {windowClass, mode})
{
}

bool PasteWindow::isShown()
{
    // Waits up to 5 s for the helper's first line and keeps it as the window id; it counts as
    // shown only when that line starts with 0x, so an error line or silence gives false.
    m_window = nextLine(QDeadlineTimer(5000));
    return m_window.startsWith(QLatin1String("0x"));
}

ForeignCopy::ForeignCopy(const QString& mode, const QString& text, const QStringList& formats)
    : LineClient(QStringLiteral(CLIPBOARD_OWNER), QStringList{mode, text} + formats)
{
}

const QString kFourLines = QStringLiteral("Lina liest\tgern vor.\nSie schreibt  sauber.\n\nTom rechnet.");

const QString kOnClipboard =
    QStringLiteral(" Der Text liegt in der Zwischenablage; fügen Sie ihn im Dokument mit Strg+V ein.");

const QString kOffClipboard = QStringLiteral(
    " Der Text liegt nicht mehr in der Zwischenablage; seither wurde etwas anderes kopiert. Mit „Text in die "
    "Zwischenablage“ legen Sie ihn hinein und fügen ihn dann im Dokument mit Strg+V ein.");

const QStringList kRichFormats = {QStringLiteral("text/html"), QStringLiteral("UTF8_STRING")};

const QString kTakenHeader = QStringLiteral("Text vielleicht nicht übernommen");

// kOnClipboard starts with a space, so it reads as the next sentence of the same paragraph.
QString unfetchedMessage(const QString& target)
{
    return QStringLiteral("Die Zielanwendung „%1“ hat den Text nicht übernommen; sie nimmt an dieser Stelle "
                          "offenbar keinen Text an.")
               .arg(target)
        + kOnClipboard;
}

QString takenMessage(const QString& target)
{
    return QStringLiteral("Während der Übergabe hat ein anderes Programm die Zwischenablage übernommen. Bitte "
                          "prüfen Sie das Dokument in „%1“: Der Text kann dort angekommen sein, aber auch der "
                          "Inhalt des anderen Programms.")
               .arg(target)
        + kOffClipboard;
}

namespace {
QString notInserted(const QString& why, const QString& target, int texts)
{
    // One text gets the short sentence plus kOnClipboard; any other count, zero included, gets the
    // plural sentence with the count, e.g. a count of 3 and target "Editor" give "…; die 3 Texte
    // wurden deshalb nicht in „Editor“ eingefügt. …".
    if (texts == 1)
        return QStringLiteral("%1; der Text wurde deshalb nicht in „%2“ eingefügt.").arg(why, target) + kOnClipboard;
    return QStringLiteral("%1; die %2 Texte wurden deshalb nicht in „%3“ eingefügt. Sie liegen in der Reihenfolge "
                          "ihrer Übernahme in der Zwischenablage; fügen Sie sie im Dokument mit Strg+V ein.")
        .arg(why)
        .arg(texts)
        .arg(target);
}
} // namespace

QString movedOnMessage(const QString& target, int texts)
{
    return notInserted(QStringLiteral("Sie haben während der Übergabe weitergearbeitet"), target, texts);
}

QString elsewhereMessage(const QString& target, int texts)
{
    return notInserted(
        QStringLiteral("Während der Übergabe stand ein anderes Fenster vorn, etwa weil Sie hineingeklickt haben"), target,
        texts);
}

Typist::Typist(const QString& text, int delayMs)
{
    // The constructor returns at once while xdotool types the whole text into the focused window
    // with delayMs between keys; done() is what waits.
    m_xdotool.start(QStringLiteral("xdotool"),
                    {QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}

bool Typist::done(QDeadlineTimer deadline)
{
    while (m_xdotool.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    // True only if xdotool ended by the deadline and exited with 0, so a timeout and a failed run
    // both give false.
    return m_xdotool.state() == QProcess::NotRunning && m_xdotool.exitCode() == 0;
}

QString typedInto(LineClient& window)
{
    QString typed;
    // Reads lines until one does not start with "typed " or none comes within 500 ms; that last
    // line is consumed. For example, "typed H", "typed space" and "typed i" give "H i".
    for (QString line = window.nextLine(QDeadlineTimer(500)); line.startsWith(QLatin1String("typed "));
         line = window.nextLine(QDeadlineTimer(500))) {
        const QString key = line.mid(6);
        typed += key == QLatin1String("space") ? QStringLiteral(" ") : key;
    }
    return typed;
}

bool noModifierHeld()
{
    return QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier;
}

void pasteArrives(RealLink& real, PasteWindow& target, const QString& text)
{
    // The order of the reads matters: the target prints "keys" before the pasted text, within 10 s
    // and 5 s respectively.
    QCOMPARE(real.link.TransferSentence(text), 0);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    // After the paste, the transfers must finish, no modifier may stay held and the program must
    // have shown no message.
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(noModifierHeld());
    QVERIFY(real.test.messages.shown.isEmpty());
}

QString shippedScript(TargetEditor& tools, const QString& name, const QStringList& arguments)
{
    // The script is resolved as name plus .sh among the application's resource files and run
    // through the editor's tool with a 10 s deadline.
    return tools.tool(AppPaths::resourceFile(name + QStringLiteral(".sh")), arguments, QDeadlineTimer(10000));
}

QWidget* openNoticeWindow()
{
    // Only a visible top-level widget named TransferNotice counts; a hidden one is passed over.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("TransferNotice") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QString activeWindow(TargetEditor& tools)
{
    const QString active =
        tools.tool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, QDeadlineTimer(5000));
    // xdotool prints the id in decimal; it is rewritten in the 0x form that PasteWindow::isShown
    // checks for, e.g. 23068673 becomes 0x1600001.
    return QStringLiteral("0x%1").arg(active.toULong(), 0, 16);
}

void TeacherAtTheDisplay::setUpDisplay()
{
    // The xdotool and xclip moves work only on X, so the test fails at once on any other Qt
    // platform.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    // This program's windows carry the class that the creator table knows as 'QXMb'.
    QCoreApplication::setApplicationName(QStringLiteral("zarazavur"));
    QString error;
    // If the editor does not start, the test stops here with the editor's error text.
    QVERIFY2(m_editor.start(&error), qPrintable(error));
    m_ownWindow.resize(300, 40);
    m_ownWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_ownWindow));
}

void TeacherAtTheDisplay::activateOwnWindow()
{
    // With --sync, xdotool returns only after the window has been activated; the test then still
    // waits for Qt to see the window as active.
    m_editor.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_ownWindow.winId())});
    QVERIFY(QTest::qWaitForWindowActive(&m_ownWindow));
}

void TeacherAtTheDisplay::typeIntoOwnWindow(const QString& text)
{
    // Waits up to 5 s for the own window to be active, so the typed keys cannot land in another
    // window.
    QTRY_VERIFY_WITH_TIMEOUT(m_ownWindow.isActiveWindow(), 5000);
    // A Control left held would make the letters shortcuts.
    QVERIFY(noModifierHeld());
    m_editor.xdotool({QStringLiteral("type"), text});
}

void TeacherAtTheDisplay::activateOtherWindow(const QString& window)
{
    m_editor.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    // The program sees that it was left before the teacher comes back, as she would
    // have worked there a while.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::applicationState(), Qt::ApplicationInactive, 5000);
}

void TeacherAtTheDisplay::clickInto(const QString& window)
{
    activateOtherWindow(window);
    // The click lands 20 pixels right and down from the window's corner, inside its page, after
    // the window has already been activated.
    m_editor.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("20"),
                      QStringLiteral("20"), QStringLiteral("click"), QStringLiteral("1")});
}

void TeacherAtTheDisplay::clickIntoOwnWindow()
{
    // No windowactivate comes first here, unlike clickInto: the click alone must make the window
    // active within 5 s.
    m_editor.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(m_ownWindow.winId()),
                      QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("click"), QStringLiteral("1")});
    QTRY_VERIFY_WITH_TIMEOUT(m_ownWindow.isActiveWindow(), 5000);
}

void TeacherAtTheDisplay::clickOnOwnTitleBar()
{
    const QRect frame = m_ownWindow.frameGeometry();
    const QRect inside = m_ownWindow.geometry();
    // Without a frame above the client area there is no title bar to click, so the test fails with
    // this message.
    QVERIFY2(inside.top() > frame.top(), "the window manager drew no title bar");
    m_editor.xdotool({QStringLiteral("mousemove"), QString::number(inside.center().x()),
                      QString::number((frame.top() + inside.top()) / 2), QStringLiteral("click"), QStringLiteral("1")});
    QTRY_VERIFY_WITH_TIMEOUT(m_ownWindow.isActiveWindow(), 5000);
}

void TeacherAtTheDisplay::leaveForOwnWindow(const QString& target)
{
    // activateOtherWindow waits until this program is inactive, so the coming back is a separate
    // step that the program can tell apart.
    activateOtherWindow(target);
    activateOwnWindow();
}
