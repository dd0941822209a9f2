#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <future>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A start of the test program (StartProgram.cpp) in the runtime folder of the test.
class Start {
public:
    Start(const QString& runtime, const QStringList& arguments,
          const std::function<void(QProcessEnvironment&)>& adjust = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        if (adjust)
            adjust(environment);
        m_process.setProcessEnvironment(environment);
        const QStringList command = arguments;
        m_process.start(command.first(), command.mid(1));
    }
    ~Start()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // The first line: how the start went.
    QString outcome() { return nextLine(); }
    QString nextLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(5000))
                return QStringLiteral("(nothing: %1)").arg(QString::fromLocal8Bit(m_process.readAllStandardError()));
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    bool saysNothingWithin(int ms) { return !m_process.waitForReadyRead(ms) && !m_process.canReadLine(); }

    QProcess m_process;
};

QStringList command(const QStringList& arguments)
{
    return QStringList{QStringLiteral(START_PROGRAM)} + arguments;
}

// A connection to the socket that never sends anything; -1 when it cannot be made.
int silentConnection(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, name.constData(), sizeof(address.sun_path));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isRoot()
{
    return ::geteuid() == 0;
}

} // namespace

// One program per user, as the desktop starts it: simultaneous starts, documents that
// show a message, and connections that are not starts of this user.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void documentOpeningWithMessageSurvivesTheStartsEnd();
    void simultaneousStartsGiveOneProgram_data();
    void simultaneousStartsGiveOneProgram();
    void socketOnlyInFolderOfTheUser_data();
    void socketOnlyInFolderOfTheUser();
    void otherUserIsNotAnswered();
    void silentConnectionIsClosed();
    void silentConnectionsLeaveTheHandOverWorking_data();
    void silentConnectionsLeaveTheHandOverWorking();
    void oversizedMessageIsRefused();

private:
    QString socketPath() const { return QDir(m_runtime->path()).filePath(QStringLiteral("start.socket")); }

    std::unique_ptr<QTemporaryDir> m_runtime;
};

void SingleInstanceTest::initTestCase()
{
    // The connections of the flood below, on top of what the test has open.
    rlimit limit = {};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = limit.rlim_max;
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &limit), 0);
}

void SingleInstanceTest::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
}

void SingleInstanceTest::documentOpeningWithMessageSurvivesTheStartsEnd()
{
    // The running program opens the handed-over document and shows "Ungültiges Format"
    // in a modal loop, while the second start takes its answer and goes.
    SingleInstance running(QStringLiteral("start.socket"));
    QCOMPARE(running.start({}), SingleInstance::Start::Listening);
    std::future<bool> handedOver;
    bool answeredBeforeOpening = false;
    int connectionsOpenAtOpening = -1;
    QStringList opened;
    connect(&running, &SingleInstance::documentsHandedOver, this, [&](const QStringList& documents) {
        const QList<QLocalSocket*> sockets = running.findChildren<QLocalSocket*>();
        connectionsOpenAtOpening = int(std::count_if(sockets.begin(), sockets.end(), [](const QLocalSocket* socket) {
            return socket->state() == QLocalSocket::ConnectedState;
        }));
        if (handedOver.valid())
            answeredBeforeOpening = handedOver.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
        QEventLoop message;
        QTimer::singleShot(300, &message, &QEventLoop::quit);
        message.exec();
        opened += documents;
    });

    SingleInstance second(QStringLiteral("start.socket"));
    const QStringList documents{QStringLiteral("/home/lehrer/abgeschnitten.qxkopfnoten")};
    handedOver = std::async(std::launch::async, [&] { return second.handOver(documents); });
    QTRY_COMPARE(opened, documents);
    QVERIFY(handedOver.get());
    QVERIFY(answeredBeforeOpening);
    QCOMPARE(connectionsOpenAtOpening, 0);
    // The listener goes on answering.
    std::future<bool> again = std::async(std::launch::async, [&] { return second.handOver({}); });
    QTRY_VERIFY(again.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    QVERIFY(again.get());
}

void SingleInstanceTest::simultaneousStartsGiveOneProgram_data()
{
    QTest::addColumn<int>("starts");
    QTest::addColumn<bool>("folderInTheWay");
    QTest::newRow("two") << 2 << false;
    QTest::newRow("three") << 3 << false;
    QTest::newRow("folder at the socket's place") << 2 << true;
}

void SingleInstanceTest::simultaneousStartsGiveOneProgram()
{
    QFETCH(int, starts);
    QFETCH(bool, folderInTheWay);
    for (int round = 0; round < 8; ++round) {
        QFile::remove(socketPath()); // left by the previous round's listener, which was killed
        if (folderInTheWay)
            QVERIFY(QDir().mkpath(socketPath() + QStringLiteral("/inside")));
        std::vector<std::unique_ptr<Start>> programs;
        for (int i = 0; i < starts; ++i)
            programs.push_back(std::make_unique<Start>(
                m_runtime->path(), command({QStringLiteral("/tmp/Schüler %1.qxkopfnoten").arg(i)})));
        QStringList outcomes;
        Start* listener = nullptr;
        for (const auto& program : programs) {
            outcomes << program->outcome();
            if (outcomes.last() == QLatin1String("listening"))
                listener = program.get();
        }
        outcomes.sort();
        QStringList expected(starts - 1, QStringLiteral("handed-over"));
        expected << QStringLiteral("listening");
        QCOMPARE(outcomes, expected);
        for (int i = 1; i < starts; ++i)
            QVERIFY(listener->nextLine().startsWith(u"received /tmp/Schüler "));
    }
}

void SingleInstanceTest::socketOnlyInFolderOfTheUser_data()
{
    // What XDG_RUNTIME_DIR names, what is already at the place of the program's own
    // folder in the temporary folder, and where the socket must be.
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("socketIn");
    QTest::newRow("runtime folder") << "private" << "" << "runtime";
    QTest::newRow("none set: own folder made") << "" << "" << "fallback";
    QTest::newRow("runtime folder open to others") << "open" << "" << "fallback";
    QTest::newRow("own folder open to others") << "" << "open" << "";
    QTest::newRow("own folder's place taken by a link") << "" << "link" << "";
    QTest::newRow("own folder made by another user") << "" << "foreign" << "";
}

void SingleInstanceTest::socketOnlyInFolderOfTheUser()
{
    QFETCH(QString, runtime);
    QFETCH(QString, fallback);
    QFETCH(QString, socketIn);
    QTemporaryDir temp;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", previousTemp); });
    const QString runtimeFolder = m_runtime->path();
    if (runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else if (runtime == QLatin1String("open"))
        QVERIFY(::chmod(QFile::encodeName(runtimeFolder).constData(), 0755) == 0);
    const QString own = QDir(temp.path()).filePath(QCoreApplication::applicationName() + u'-'
                                                   + QString::number(::geteuid()));
    if (fallback == QLatin1String("open")) {
        QVERIFY(QDir().mkpath(own));
        QVERIFY(::chmod(QFile::encodeName(own).constData(), 0777) == 0);
    } else if (fallback == QLatin1String("link")) {
        QVERIFY(QFile::link(runtimeFolder, own));
    } else if (fallback == QLatin1String("foreign")) {
        if (!isRoot())
            QSKIP("a folder of another user is made as root only");
        QVERIFY(QDir().mkpath(own));
        QVERIFY(::chmod(QFile::encodeName(own).constData(), 0700) == 0);
        QVERIFY(::chown(QFile::encodeName(own).constData(), 65534, 65534) == 0);
    }

    SingleInstance instance(QStringLiteral("start.socket"));
    const SingleInstance::Start started = instance.start({});

    if (socketIn.isEmpty()) {
        QCOMPARE(started, SingleInstance::Start::Alone);
        QCOMPARE(instance.socketPath(), QString());
        QCOMPARE(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                 QStringList(QFileInfo(own).fileName()));
        QVERIFY(!QFileInfo::exists(QDir(runtimeFolder).filePath(QStringLiteral("start.socket"))));
        return;
    }
    QCOMPARE(started, SingleInstance::Start::Listening);
    const QString folder = socketIn == QLatin1String("runtime") ? runtimeFolder : own;
    QCOMPARE(instance.socketPath(), QDir(folder).filePath(QStringLiteral("start.socket")));
    struct stat info = {};
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0700));
    QCOMPARE(info.st_uid, ::geteuid());
}

void SingleInstanceTest::otherUserIsNotAnswered()
{
    // Root reaches every folder, past the folder's rights: the listener itself must
    // refuse the connection.
    if (!isRoot() || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to run the listener as another user");
    QTemporaryDir otherRuntime;
    QVERIFY(::chown(QFile::encodeName(otherRuntime.path()).constData(), 65534, 65534) == 0);
    Start other(otherRuntime.path(),
                {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), QStringLiteral(START_PROGRAM)});
    QCOMPARE(other.outcome(), QStringLiteral("listening"));
    QVERIFY(QFile::link(QDir(otherRuntime.path()).filePath(QStringLiteral("start.socket")), socketPath()));

    SingleInstance start(QStringLiteral("start.socket"));
    QVERIFY(!start.handOver({QStringLiteral("/home/lehrer/Geheim, Anna.qxkopfnoten")}, 1000));
    QVERIFY(other.saysNothingWithin(300));
}

void SingleInstanceTest::silentConnectionIsClosed()
{
    Start running(m_runtime->path(), command({}));
    QCOMPARE(running.outcome(), QStringLiteral("listening"));
    const int fd = silentConnection(socketPath());
    QVERIFY(fd >= 0);
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    timeval wait{4, 0};
    QCOMPARE(::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait)), 0);
    QElapsedTimer timer;
    timer.start();
    char byte;
    QCOMPARE(::read(fd, &byte, 1), ssize_t(0)); // the listener closed it
    QVERIFY(timer.elapsed() >= 1500);
}

void SingleInstanceTest::silentConnectionsLeaveTheHandOverWorking_data()
{
    // How many connections stay silent, how many files the listener may still open, and
    // how soon after them a start must be able to hand over.
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("spareFiles");
    QTest::addColumn<int>("withinMs");
    QTest::newRow("more than the file limit: at once") << 1100 << 1000 << 1;
    QTest::newRow("too many files for the next connection: after the silent ones") << 10 << 3 << 6000;
}

void SingleInstanceTest::silentConnectionsLeaveTheHandOverWorking()
{
    QFETCH(int, connections);
    QFETCH(int, spareFiles);
    QFETCH(int, withinMs);
    Start running(m_runtime->path(), command({QStringLiteral("--spare-files"), QString::number(spareFiles)}));
    QCOMPARE(running.outcome(), QStringLiteral("listening"));
    std::vector<int> silent;
    const auto closeAll = qScopeGuard([&] {
        for (int fd : silent)
            ::close(fd);
    });
    for (int i = 0; i < connections; ++i) {
        const int fd = silentConnection(socketPath());
        if (fd >= 0)
            silent.push_back(fd);
    }

    SingleInstance start(QStringLiteral("start.socket"));
    const QStringList documents{QStringLiteral("/home/lehrer/Müller, Anna.qxkopfnoten")};
    QTRY_VERIFY_WITH_TIMEOUT(start.handOver(documents, 500), withinMs);
    QCOMPARE(running.nextLine(), QStringLiteral("received /home/lehrer/Müller, Anna.qxkopfnoten"));
}

void SingleInstanceTest::oversizedMessageIsRefused()
{
    Start running(m_runtime->path(), command({}));
    QCOMPARE(running.outcome(), QStringLiteral("listening"));
    SingleInstance start(QStringLiteral("start.socket"));
    const QStringList huge(1200, QStringLiteral("/home/lehrer/") + QString(1000, u'x'));

    QVERIFY(!start.handOver(huge));
    QVERIFY(running.saysNothingWithin(200));
    QVERIFY(start.handOver({QStringLiteral("/home/lehrer/Anna.qxk")}));
    QCOMPARE(running.nextLine(), QStringLiteral("received /home/lehrer/Anna.qxk"));
}

QTEST_GUILESS_MAIN(SingleInstanceTest)

#include "SingleInstanceTest.moc"
