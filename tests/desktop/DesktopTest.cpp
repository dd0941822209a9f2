/*
 * Tests how the program fits into the desktop: Qt's standard button texts read German once the
 * translation is installed, the open-file dialog shows a given title, prompt and start folder, a
 * desktop entry yields a program name, and a second start hands its documents to the first over a
 * local socket. initTestCase must run first, since it sets XDG_RUNTIME_DIR to a temporary folder
 * and installs the German texts that later tests compare against. Each test function builds its
 * SingleInstance objects from an instance name of its own.
 */
#include "ModalDriver.h"
#include "link/DesktopEntry.h"
#include "platform/GermanQtTexts.h"
#include "platform/QtFileDialogs.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The program among the desktop's programs: German standard dialogs, file dialogs that
// say what they ask for, desktop entries as target programs, one program per user.
class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void standardTextsAreGerman_data();
    void standardTextsAreGerman();
    void openDialogShowsTitlePromptAndFolder_data();
    void openDialogShowsTitlePromptAndFolder();
    void desktopEntryNamesItsProgram_data();
    void desktopEntryNamesItsProgram();
    void secondStartHandsItsDocumentsOver();
    void socketOfCrashedProgramIsReplaced();
    void programThatDoesNotAnswerKeepsItsSocket();

private:
    // Built from the running test function's name, e.g. test-secondStartHandsItsDocumentsOver, so
    // no two test functions share an instance name.
    QString instanceName() const { return QStringLiteral("test-%1").arg(QTest::currentTestFunction()); }

    // A member, so the folder set as XDG_RUNTIME_DIR in initTestCase stays until the test object
    // is destroyed after all tests.
    QTemporaryDir m_runtime;
};

void DesktopTest::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // Set before any test function creates a SingleInstance.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    // Stops the whole run with the package hint when the German Qt translation cannot be
    // installed, since the German text comparisons depend on it.
    QVERIFY2(GermanQtTexts::install(*qApp), "qtbase_de is missing (qt6-translations-l10n)");
}

void DesktopTest::standardTextsAreGerman_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("cancel") << QDialogButtonBox::Cancel << "Abbrechen";
    QTest::newRow("save") << QDialogButtonBox::Save << "Speichern";
    QTest::newRow("open") << QDialogButtonBox::Open << "Öffnen";
}

void DesktopTest::standardTextsAreGerman()
{
    QFETCH(QDialogButtonBox::StandardButton, button);
    QFETCH(QString, text);
    QDialogButtonBox box(button);
    // Mnemonic ampersands are stripped, so a translation written as "&Speichern" still matches
    // "Speichern".
    QCOMPARE(box.button(button)->text().remove(u'&'), text);
}

void DesktopTest::openDialogShowsTitlePromptAndFolder_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("target choice") << "Zielanwendung wählen..."
                                   << "Bitte wählen Sie das Programm aus, mit welchem Sie die Zeugnisse schreiben:"
                                   << "Zielanwendung wählen...";
    // The pupil dialog has neither of its own: Qt's German title stands.
    QTest::newRow("pupil document") << QString() << QString() << "Öffnen";
}

void DesktopTest::openDialogShowsTitlePromptAndFolder()
{
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(QString, shownTitle);
    QTemporaryDir folder;
    QString seenTitle;
    QString seenPrompt;
    QString seenFolder;
    QStringList buttons;
    bool promptOnTop = false;
    // Armed before the dialog opens, since the open call below does not return while its modal
    // dialog is showing; the callback records what the dialog shows and then rejects it.
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Any other modal window is ignored and leaves the recorded values empty.
        if (!dialog)
            return;
        seenTitle = dialog->windowTitle();
        seenFolder = dialog->directory().absolutePath();
        const auto* label = dialog->findChild<QLabel*>(QStringLiteral("prompt"));
        const auto* files = dialog->findChild<QListView*>(QStringLiteral("listView"));
        // The prompt is only read when both the prompt label and the file list exist; otherwise
        // promptOnTop stays false, which is what the row without a prompt expects.
        if (label && files) {
            seenPrompt = label->text();
            // Both positions are mapped into dialog coordinates, so widgets under different
            // parents still compare; a smaller y means higher up.
            promptOnTop = label->mapTo(dialog, QPoint()).y() < files->mapTo(dialog, QPoint()).y();
        }
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons.append(button->text().remove(u'&'));
        dialog->reject();
    });

    QtFileDialogs dialogs;
    // The rejected dialog must give back an empty file name.
    QCOMPARE(dialogs.getOpenFileName({title, prompt, folder.path(), QStringLiteral("Programme (*.desktop)")}),
             QString());

    QCOMPARE(seenTitle, shownTitle);
    QCOMPARE(seenPrompt, prompt);
    // A prompt above the file list is expected exactly when one was given.
    QCOMPARE(promptOnTop, !prompt.isEmpty());
    QCOMPARE(seenFolder, QDir(folder.path()).absolutePath());
    // On failure the message lists every button text seen, showing what the dialog offered
    // instead.
    QVERIFY2(buttons.contains(QStringLiteral("Abbrechen")), qPrintable(buttons.join(u',')));
}

void DesktopTest::desktopEntryNamesItsProgram_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("program");
    QTest::newRow("window class named") << QByteArray("[Desktop Entry]\nExec=lowriter %U\nStartupWMClass=libreoffice-writer\n")
                                        << "libreoffice-writer";
    QTest::newRow("program of Exec, as X names its class") << QByteArray("[Desktop Entry]\nExec=mousepad %U\n")
                                                           << "Mousepad";
    QTest::newRow("program given by path") << QByteArray("[Desktop Entry]\nExec=/opt/abiword/bin/abiword --nosplash\n")
                                           << "Abiword";
    QTest::newRow("quoted program with a blank")
        << QByteArray("[Desktop Entry]\nExec=\"/opt/Text Maker/textmaker\" %F\n") << "Textmaker";
    // The leading env and its NAME=value settings are passed over to reach the program itself.
    QTest::newRow("program after env settings")
        << QByteArray("[Desktop Entry]\nExec=env LANG=de_DE.UTF-8 GTK_THEME=Adwaita gedit %U\n") << "Gedit";
    // Keys may be indented and spaced around '=', and lines starting with # are comments, so the
    // commented StartupWMClass has no effect.
    QTest::newRow("blanks around the sign, comments")
        << QByteArray("# made by hand\n[Desktop Entry]\n  Exec = kwrite %U\n# StartupWMClass=no\n") << "Kwrite";
    // \s in a value stands for a blank, as the desktop entry format escapes it.
    QTest::newRow("escaped blank in a value") << QByteArray("[Desktop Entry]\nStartupWMClass=Word\\sProcessor\n")
                                              << "Word Processor";
    // Only keys of the [Desktop Entry] group count, and the localised StartupWMClass[de] is not
    // taken for the plain key, so that group's Exec decides.
    QTest::newRow("localised and other groups left out")
        << QByteArray("[Desktop Action new]\nExec=other --new\n[Desktop Entry]\nStartupWMClass[de]=Falsch\n"
                      "Exec=focuswriter\n[Desktop Action print]\nStartupWMClass=printer\n")
        << "Focuswriter";
    QTest::newRow("neither") << QByteArray("[Desktop Entry]\nName=Link\nType=Link\n") << QString();
}

void DesktopTest::desktopEntryNamesItsProgram()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, program);
    // A StartupWMClass of the [Desktop Entry] group gives the name as written; otherwise the base
    // name of the Exec program is used with its first letter in upper case; with neither, the name
    // is empty.
    QCOMPARE(DesktopEntry::parse(entry).programName(), program);
}

void DesktopTest::secondStartHandsItsDocumentsOver()
{
    // The running program answers from its own event loop while the second start waits.
    QThread thread;
    thread.start();
    auto* running = new SingleInstance(instanceName());
    // After the move, the instance's socket work runs on that thread; the lambda connected with
    // this as context runs in the test thread whenever it processes events, as QTRY_COMPARE does
    // while waiting.
    running->moveToThread(&thread);
    QStringList received;
    int handOvers = 0;
    connect(running, &SingleInstance::documentsHandedOver, this, [&](const QStringList& documents) {
        received = documents;
        ++handOvers;
    });
    SingleInstance second(instanceName());
    // Before start() nobody listens, so handing over fails.
    QVERIFY(!second.handOver({QStringLiteral("/nobody/listens.qxk")}));
    bool listening = false;
    // start() runs on the instance's own thread while the test thread blocks until it returns, so
    // listening is set before it is checked.
    QMetaObject::invokeMethod(
        running, [&] { listening = running->start({}) == SingleInstance::Start::Listening; },
        Qt::BlockingQueuedConnection);
    QVERIFY(listening);

    const QStringList documents{QStringLiteral("/home/lehrer/Klasse 4b/Müller, Anna.qxkopfnoten"),
                                QStringLiteral("/home/lehrer/Alt.qxk")};
    // Paths with blanks, commas and umlauts must arrive unchanged and in order.
    QVERIFY(second.handOver(documents));
    QTRY_COMPARE(received, documents);
    // A start without documents only brings the running program to the front.
    QVERIFY(second.handOver({}));
    QTRY_COMPARE(handOvers, 2);
    // The empty hand-over still emits the signal, and its empty list replaces the documents
    // received before.
    QCOMPARE(received, QStringList());

    // The instance is destroyed in the thread that owns it, before that thread's loop is stopped.
    QMetaObject::invokeMethod(running, [running] { delete running; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    // With the listener gone, handing over fails again.
    QVERIFY(!second.handOver(documents));
}

void DesktopTest::socketOfCrashedProgramIsReplaced()
{
    SingleInstance start(instanceName());
    // A socket file that nobody listens on any more, as a crash leaves it.
    const QByteArray path = start.socketPath().toLocal8Bit();
    // Binds a raw Unix socket to the instance path and closes it without listen(); the socket file
    // stays behind but refuses connections.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed char array, so the path plus its terminating zero must fit before
    // qstrcpy copies it.
    QVERIFY(size_t(path.size()) < sizeof(address.sun_path));
    qstrcpy(address.sun_path, path.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(start.socketPath()));

    QElapsedTimer timer;
    timer.start();
    QVERIFY(!start.handOver({QStringLiteral("/tmp/Anna.qxkopfnoten")}));
    // A refused connection must fail within a second instead of running out a timeout.
    QVERIFY(timer.elapsed() < 1000);
    // start() must take over the path of the stale file and listen, given 300 ms to find that
    // nobody answers.
    QCOMPARE(start.start({}, 300), SingleInstance::Start::Listening);
}

void DesktopTest::programThatDoesNotAnswerKeepsItsSocket()
{
    SingleInstance start(instanceName());
    // Its socket accepts, but the program never gets to read: this thread waits.
    QLocalServer hanging;
    // Listens on the instance's own socket path, so handOver and start reach this server.
    QVERIFY(hanging.listen(start.socketPath()));

    QElapsedTimer timer;
    timer.start();
    QVERIFY(!start.handOver({QStringLiteral("/tmp/Anna.qxkopfnoten")}, 300));
    // The 300 ms wait must be used up before giving up; 250 leaves slack for timer coarseness.
    QVERIFY(timer.elapsed() >= 250);
    // A socket that accepts but never answers counts as Unanswered, and start() must not take it
    // over.
    QCOMPARE(start.start({}, 300), SingleInstance::Start::Unanswered);
    QVERIFY(hanging.isListening());
    // A fresh connection within 100 ms shows the socket path still leads to the hanging server.
    QLocalSocket stillThere;
    stillThere.connectToServer(start.socketPath());
    QVERIFY(stillThere.waitForConnected(100));
}

QTEST_MAIN(DesktopTest)

#include "DesktopTest.moc"
