/*
 * Checks, word for word, the German messages that StartMessages builds when a start cannot reach a
 * running program. unansweredStart covers a running program that does not answer, with the wording
 * chosen by how many documents the start carried. startAlone points XDG_RUNTIME_DIR, TMPDIR and
 * XDG_CACHE_HOME into a temporary folder and puts an obstacle where SingleInstance's hand-over
 * folder, lock or socket goes. It then expects start() to report Alone and compares
 * StartMessages::alone with a fixed lead, the case's reason with its paths filled in, and a fixed
 * closing. A scope guard restores the three variables after each row.
 */
#include "app/StartMessages.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// What a start tells the teacher when it cannot hand its documents over, word for word:
// the teacher acts on these sentences alone, and nothing else shows them.
class StartMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void unansweredStart_data();
    void unansweredStart();
    void startAlone_data();
    void startAlone();
};

// All rows share the lead; only the ending changes: no document asks to start again, one uses the
// singular "das Dokument", and two use the plural "die Dokumente".
void StartMessagesTest::unansweredStart_data()
{
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<QString>("message");
    const QString lead = QStringLiteral("Das Programm läuft bereits, antwortet aber nicht oder wird gerade beendet. "
                                        "Bitte warten Sie einen Moment und ");
    QTest::newRow("started without a document")
        << QStringList() << lead + QStringLiteral("starten Sie es dann noch einmal.");
    QTest::newRow("one document") << QStringList{QStringLiteral("/home/lehrer/Lea.qxk")}
                                  << lead + QStringLiteral("öffnen Sie das Dokument dann noch einmal.");
    QTest::newRow("two documents") << QStringList{QStringLiteral("/home/lehrer/Lea.qxk"),
                                                  QStringLiteral("/home/lehrer/Tom.qxk")}
                                   << lead + QStringLiteral("öffnen Sie die Dokumente dann noch einmal.");
}

void StartMessagesTest::unansweredStart()
{
    QFETCH(QStringList, documents);
    QFETCH(QString, message);
    QCOMPARE(StartMessages::unanswered(documents), message);
}

void StartMessagesTest::startAlone_data()
{
    // What is in the place of the folder for the hand-over (the cache folder's being
    // out of reach), or in the place of the socket in the runtime folder; and the reason
    // the message gives, %1 being that folder, %2 the socket in it, %3 the folder above.
    QTest::addColumn<QString>("inPlace");
    // The reasons are templates; startAlone fills in %1, %2 and %3 once the real paths are known.
    QTest::addColumn<QString>("reason");
    const QString through = QStringLiteral("Den Ordner „%1“, über den ein neuer Start das laufende Programm findet, ");
    // The %1 in this closing is filled in too, so it names the same folder as the reason before
    // it.
    const QString askToDelete = QStringLiteral(" Bitten Sie den Administrator des Computers, „%1“ zu löschen; danach "
                                               "findet jeder Start das laufende Programm wieder.");
    QTest::newRow("folder made first by another user")
        << "foreign folder" << through + QStringLiteral("hat ein anderer Benutzer angelegt.") + askToDelete;
    QTest::newRow("a link in the folder's place")
        << "link" << through + QStringLiteral("gibt es nicht: An seiner Stelle steht eine Verknüpfung.") + askToDelete;
    QTest::newRow("a file in the folder's place")
        << "file" << through + QStringLiteral("gibt es nicht: An seiner Stelle steht eine Datei.") + askToDelete;
    QTest::newRow("another user's file in the folder")
        << "foreign file"
        << QStringLiteral("Im Ordner „%1“, über den ein neuer Start das laufende Programm findet, liegen Dateien "
                          "eines anderen Benutzers.")
            + askToDelete;
    // Unlike the other folder cases, this one asks for the right to create folders in %3, the
    // folder above, instead of asking for a deletion.
    QTest::newRow("no folder can be made there")
        << "no making" << through + QStringLiteral("kann das Programm nicht anlegen. Bitten Sie den Administrator "
                                                   "des Computers, dafür zu sorgen, dass Sie im Ordner „%3“ Ordner "
                                                   "anlegen dürfen.");
    // %2 is the socket's full path inside the runtime folder.
    QTest::newRow("a file in the socket's place")
        << "socket's place taken"
        << QStringLiteral("An der Stelle „%2“, an der das laufende Programm auf neue Starts wartet, steht etwas "
                          "anderes. Löschen Sie „%2“, oder bitten Sie den Administrator des Computers darum; danach "
                          "findet jeder Start das laufende Programm wieder.");
    QTest::newRow("no socket can be made")
        << "no socket"
        << QStringLiteral("Im Ordner „%1“ kann das Programm nicht auf neue Starts warten. Bitte wenden Sie sich an "
                          "den Administrator des Computers.");
}

void StartMessagesTest::startAlone()
{
    QFETCH(QString, inPlace);
    QFETCH(QString, reason);
    // The foreign rows hand a folder or file to another user id with chown, which needs root, so
    // they are skipped otherwise.
    if (inPlace.startsWith(u"foreign") && ::geteuid() != 0)
        QSKIP("another user's folder or file is made as root only");
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QDir folder(temp.path());
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray previousTemp = qgetenv("TMPDIR");
    const QByteArray previousCache = qgetenv("XDG_CACHE_HOME");
    // The guard puts the variables back even when a QVERIFY returns early, so later rows and tests
    // see the original environment.
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
        qputenv("TMPDIR", previousTemp);
        qputenv("XDG_CACHE_HOME", previousCache);
    });
    QString place;
    // These two cases use a real runtime folder with mode 0700, and the place named in the message
    // is that folder.
    if (inPlace == QLatin1String("socket's place taken") || inPlace == QLatin1String("no socket")) {
        place = folder.filePath(QStringLiteral("runtime"));
        QVERIFY(folder.mkdir(QStringLiteral("runtime")));
        QVERIFY(::chmod(QFile::encodeName(place).constData(), 0700) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(place));
        // A file where the socket goes; a folder where the lock that lets starts take
        // turns goes.
        if (inPlace == QLatin1String("socket's place taken"))
            QVERIFY(QFile(QDir(place).filePath(QStringLiteral("start.socket"))).open(QIODevice::WriteOnly));
        else
            QVERIFY(QDir(place).mkdir(QStringLiteral("start.socket.lock")));
    } else {
        // No runtime folder, and a cache folder too deep for a socket: the temporary
        // folder holds the program's own; /proc takes no folder, not even the superuser's.
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.filePath(QString(100, u'x'))));
        const QString temporary = inPlace == QLatin1String("no making") ? QStringLiteral("/proc") : temp.path();
        qputenv("TMPDIR", QFile::encodeName(temporary));
        // The folder under TMPDIR named after the application and the user id; the expected
        // message names this path.
        place = QDir(temporary).filePath(QCoreApplication::applicationName() + u'-' + QString::number(::geteuid()));
        const QByteArray name = QFile::encodeName(place);
        // A link to an existing folder stands where the folder should be.
        if (inPlace == QLatin1String("link")) {
            QVERIFY(folder.mkdir(QStringLiteral("elsewhere")));
            QVERIFY(QFile::link(folder.filePath(QStringLiteral("elsewhere")), place));
        } else if (inPlace == QLatin1String("file")) {
            QVERIFY(QFile(place).open(QIODevice::WriteOnly));
        } else if (inPlace == QLatin1String("foreign folder")) {
            // Mode 0777 and another owner make a folder that exists but does not belong to the
            // user running the test.
            QVERIFY(QDir().mkdir(place) && ::chmod(name.constData(), 0777) == 0
                    && ::chown(name.constData(), 65534, 65534) == 0);
        } else if (inPlace == QLatin1String("foreign file")) {
            // Here the folder is the user's own, but the lock file inside it belongs to another
            // user.
            const QByteArray file = QFile::encodeName(QDir(place).filePath(QStringLiteral("start.socket.lock")));
            QVERIFY(QDir().mkdir(place) && QFile(QFile::decodeName(file)).open(QIODevice::WriteOnly)
                    && ::chown(file.constData(), 65534, 65534) == 0);
        }
    }

    // The name "start" gives the "start.socket" and "start.socket.lock" paths prepared above;
    // started with no documents, every row must come back Alone.
    SingleInstance instance(QStringLiteral("start"));
    QCOMPARE(instance.start({}), SingleInstance::Start::Alone);
    // replace returns the string itself, so the three placeholders are filled in one chain on
    // reason.
    reason.replace(QStringLiteral("%1"), place)
        .replace(QStringLiteral("%2"), QDir(place).filePath(QStringLiteral("start.socket")))
        .replace(QStringLiteral("%3"), QFileInfo(place).path());
    QCOMPARE(StartMessages::alone(instance),
             QStringLiteral("Das Programm kann nicht erkennen, ob es bereits läuft. ") + reason
                 + QStringLiteral(" Bis dahin öffnet jeder Start ein eigenes Programm, auch wenn Sie ein Dokument "
                                  "aus dem Dateimanager öffnen. Läuft es schon, beenden Sie bitte eines der beiden, "
                                  "damit keine Änderungen an Satzbausteinen oder Einstellungen verloren gehen."));
}

// Called by the shared test main under the name "StartMessagesTest".
int runStartMessagesTests(int argc, char** argv)
{
    StartMessagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartMessagesTest.moc"
