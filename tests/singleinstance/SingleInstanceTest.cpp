#include "platform/FileLock.h"
#include "platform/SingleInstance.h"
#include "platform/UserRuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <future>
#include <thread>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
// Debian 12's C library declares the pidfd functions without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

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
        // A group of its own: a stopped program in the test's group would get a SIGHUP
        // when that group is orphaned (the shell that started the tests in the
        // background has ended).
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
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
    // What a later start does says something about the hand-over only while this
    // program runs: one that something else ended (another test's signal to a reused
    // process id, say) fails with howItEnded(), not with that start's outcome.
    bool runs() { return m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(0); }
    QString howItEnded() const
    {
        return QStringLiteral("the program a later start depends on has ended (%1 %2) before that start was checked")
            .arg(m_process.exitStatus() == QProcess::CrashExit ? "by signal" : "with exit code")
            .arg(m_process.exitCode());
    }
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

sockaddr_un socketAddress(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
    return address;
}

// A connection to the socket that never sends anything; -1 when it cannot be made.
int silentConnection(const QString& path)
{
    sockaddr_un address = socketAddress(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A socket file that nobody listens on any more, as a crash leaves it.
bool deadSocket(const QString& path)
{
    sockaddr_un address = socketAddress(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// Whether a program listens on the socket at the path. Only an answer tells a program's
// socket from a dead one: the file system may hand a removed socket's number to the next.
bool answers(const QString& path)
{
    const int fd = silentConnection(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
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
    void busyProgramIsWaitedFor_data();
    void busyProgramIsWaitedFor();
    void lostSocketIsMadeAgain_data();
    void lostSocketIsMadeAgain();
    void lostFolderIsMadeAgainOnlyWhereFree_data();
    void lostFolderIsMadeAgainOnlyWhereFree();
    void onlyWhatNoProgramNeedsIsRemoved_data();
    void onlyWhatNoProgramNeedsIsRemoved();
    void socketOnlyInFolderOfTheUser_data();
    void socketOnlyInFolderOfTheUser();
    void longHomePath_data();
    void longHomePath();
    void otherUserIsNotAnswered();
    void silentConnectionIsClosed();
    void silentConnectionsLeaveTheHandOverWorking_data();
    void silentConnectionsLeaveTheHandOverWorking();
    void oversizedMessageIsRefused();

private:
    QString socketPath() const { return QDir(m_runtime->path()).filePath(QStringLiteral("start.socket")); }

    std::unique_ptr<QTemporaryDir> m_temp;
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void SingleInstanceTest::initTestCase()
{
    // Runs side by side never meet: each has a temporary folder of its own, short enough
    // for the socket paths below it, and where a row leaves the program only the system's
    // one ("/tmp"), a program name of its own there.
    m_temp = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/XXXXXX"));
    QVERIFY(m_temp->isValid());
    // Passable for the other user whose runtime folder lies below.
    QVERIFY(QFile::setPermissions(m_temp->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ExeGroup | QFile::ExeOther));
    qputenv("TMPDIR", QFile::encodeName(m_temp->path()));
    QCoreApplication::setApplicationName(QCoreApplication::applicationName() + u'-'
                                         + QString::number(QCoreApplication::applicationPid()));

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
    SingleInstance running(QStringLiteral("start"));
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

    SingleInstance second(QStringLiteral("start"));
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
    QTest::newRow("empty folder at the socket's place") << 2 << true;
}

void SingleInstanceTest::simultaneousStartsGiveOneProgram()
{
    QFETCH(int, starts);
    QFETCH(bool, folderInTheWay);
    for (int round = 0; round < 8; ++round) {
        QFile::remove(socketPath()); // left by the previous round's listener, which was killed
        if (folderInTheWay)
            QVERIFY(QDir().mkpath(socketPath()));
        std::vector<std::unique_ptr<Start>> programs;
        for (int i = 0; i < starts; ++i)
            programs.push_back(std::make_unique<Start>(
                m_runtime->path(), command({QStringLiteral("/tmp/Schüler %1.qxkopfnoten").arg(i)})));
        QStringList outcomes;
        std::vector<Start*> listeners;
        for (const auto& program : programs) {
            outcomes << program->outcome();
            if (outcomes.last() == QLatin1String("listening"))
                listeners.push_back(program.get());
        }
        for (Start* listener : listeners)
            QVERIFY2(listener->runs(), qPrintable(listener->howItEnded()));
        outcomes.sort();
        QStringList expected(starts - 1, QStringLiteral("handed-over"));
        expected << QStringLiteral("listening");
        QCOMPARE(outcomes, expected);
        for (int i = 1; i < starts; ++i)
            QVERIFY(listeners.front()->nextLine().startsWith(u"received /tmp/Schüler "));
    }
}

void SingleInstanceTest::busyProgramIsWaitedFor_data()
{
    // What keeps the program from answering, for how long, how long the start waits and
    // what it does. Only a refused connection or no socket would mean the program is gone.
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("busyMs");
    QTest::addColumn<int>("patienceMs");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("program stopped a while") << "stopped program" << 2500 << 6000 << "handed-over";
    QTest::newRow("program stopped beyond the patience") << "stopped program" << 4000 << 1000 << "unanswered";
    QTest::newRow("start stopped holding the lock a while") << "stopped start" << 1500 << 6000 << "handed-over";
    QTest::newRow("start stopped holding the lock beyond the patience")
        << "stopped start" << 4000 << 1000 << "unanswered";
    // Its question before the quit is open: the start opens the document itself once it ended.
    QTest::newRow("program ending") << "ending program" << 1500 << 6000 << "listening";
    // Its teacher is asked whether it ends, for longer than the start's patience: the
    // start waits for her answer.
    QTest::newRow("program asking, then running on") << "holding program" << 2500 << 1000 << "handed-over";
    QTest::newRow("program asking, then ending") << "holding, then ending program" << 2500 << 1000 << "listening";
}

void SingleInstanceTest::busyProgramIsWaitedFor()
{
    QFETCH(QString, obstacle);
    QFETCH(int, busyMs);
    QFETCH(int, patienceMs);
    QFETCH(QString, outcome);
    const bool holding = obstacle.startsWith(QLatin1String("holding"));
    const bool ending = obstacle.endsWith(QLatin1String("ending program"));
    QStringList options;
    if (holding)
        options << QStringLiteral("--holding-for") << QString::number(busyMs);
    // Ends a moment after its teacher said so.
    if (ending)
        options << QStringLiteral("--ending-after") << QString::number(holding ? busyMs + 200 : busyMs);
    Start running(m_runtime->path(), command(options));
    QCOMPARE(running.outcome(), QStringLiteral("listening"));
    std::thread busy;
    if (obstacle == QLatin1String("stopped program")) {
        // Through a pidfd, which names this very program also once it has ended, so the
        // signal to go on never reaches a process that got its id later.
        const int program = ::pidfd_open(pid_t(running.m_process.processId()), 0);
        QVERIFY(program >= 0);
        QCOMPARE(::pidfd_send_signal(program, SIGSTOP, nullptr, 0), 0);
        busy = std::thread([program, busyMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(busyMs));
            ::pidfd_send_signal(program, SIGCONT, nullptr, 0);
            ::close(program);
        });
    } else if (obstacle == QLatin1String("stopped start")) {
        // The lock as a start holds it while it checks the socket.
        auto lock = std::make_shared<FileLock>(socketPath() + QStringLiteral(".lock"));
        QVERIFY(lock->isHeld());
        busy = std::thread([lock, busyMs]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(busyMs));
            lock.reset();
        });
    }
    const auto joinBusy = qScopeGuard([&busy] {
        if (busy.joinable())
            busy.join();
    });

    QElapsedTimer timer;
    timer.start();
    Start second(m_runtime->path(), command({QStringLiteral("--patience"), QString::number(patienceMs),
                                             QStringLiteral("/home/lehrer/Müller, Anna.qxkopfnoten")}));
    const QString secondOutcome = second.outcome();
    QVERIFY2(ending || running.runs(), qPrintable(running.howItEnded()));
    QCOMPARE(secondOutcome, outcome);
    // Told once that a start waits, however often it is told to wait on.
    if (holding)
        QCOMPARE(running.nextLine(), QStringLiteral("held"));
    if (outcome == QLatin1String("handed-over")) {
        QVERIFY(timer.elapsed() >= busyMs - 200);
        QCOMPARE(running.nextLine(), QStringLiteral("received /home/lehrer/Müller, Anna.qxkopfnoten"));
        return;
    }
    if (outcome == QLatin1String("listening")) {
        QVERIFY(running.m_process.waitForFinished(1000));
        QCOMPARE(running.m_process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.m_process.exitCode(), 0);
        QVERIFY(!running.m_process.readAllStandardOutput().contains("received"));
        QVERIFY(timer.elapsed() >= busyMs - 500);
        return;
    }
    QVERIFY(timer.elapsed() >= patienceMs - 100);
    QVERIFY(timer.elapsed() < busyMs);
    // Told that the program did not answer, the teacher does not find the document
    // opened later; the program that was busy still has its socket.
    busy.join();
    QVERIFY(running.saysNothingWithin(500));
    Start third(m_runtime->path(), command({QStringLiteral("/home/lehrer/Anna.qxk")}));
    const QString thirdOutcome = third.outcome();
    QVERIFY2(running.runs(), qPrintable(running.howItEnded()));
    QCOMPARE(thirdOutcome, QStringLiteral("handed-over"));
    QCOMPARE(running.nextLine(), QStringLiteral("received /home/lehrer/Anna.qxk"));
}

void SingleInstanceTest::lostSocketIsMadeAgain_data()
{
    // What a cleaner of the folder leaves at the place of the running program's socket.
    QTest::addColumn<QString>("left");
    QTest::newRow("nothing") << "";
    QTest::newRow("a dead socket") << "socket";
    QTest::newRow("an empty folder") << "folder";
}

void SingleInstanceTest::lostSocketIsMadeAgain()
{
    QFETCH(QString, left);
    Start running(m_runtime->path(), command({}));
    QCOMPARE(running.outcome(), QStringLiteral("listening"));
    QVERIFY(QFile::remove(socketPath()));
    if (left == QLatin1String("socket"))
        QVERIFY(deadSocket(socketPath()));
    else if (left == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(socketPath()));

    // The running program makes a socket of its own in the place, on its next look.
    QTRY_VERIFY_WITH_TIMEOUT(answers(socketPath()), 10000);
    Start second(m_runtime->path(), command({QStringLiteral("/home/lehrer/Anna.qxk")}));
    const QString secondOutcome = second.outcome();
    QVERIFY2(running.runs(), qPrintable(running.howItEnded()));
    QCOMPARE(secondOutcome, QStringLiteral("handed-over"));
    QCOMPARE(running.nextLine(), QStringLiteral("received /home/lehrer/Anna.qxk"));
}

void SingleInstanceTest::lostFolderIsMadeAgainOnlyWhereFree_data()
{
    // What stands at the place of the program's folder in the temporary folder once a
    // cleaner of old files has removed the folder with the socket in it, and whether the
    // running program listens there again.
    QTest::addColumn<QString>("madeThere");
    QTest::addColumn<bool>("listensAgain");
    QTest::newRow("nothing: the folder made anew") << "" << true;
    QTest::newRow("another user's folder open to all") << "foreign" << false;
    QTest::newRow("a link to a folder of the user's own") << "link" << false;
}

void SingleInstanceTest::lostFolderIsMadeAgainOnlyWhereFree()
{
    QFETCH(QString, madeThere);
    QFETCH(bool, listensAgain);
    if (madeThere == QLatin1String("foreign") && !isRoot())
        QSKIP("another user's folder is made as root only");
    const QTemporaryDir temp;
    const auto inTemp = [&temp](QProcessEnvironment& environment) {
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(temp.path()).filePath(QString(100, u'x')));
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
    };
    const QString program = QFileInfo(QStringLiteral(START_PROGRAM)).fileName();
    const QString folder = QDir(temp.path()).filePath(program + u'-' + QString::number(::geteuid()));
    const QString socket = QDir(folder).filePath(QStringLiteral("start.socket"));
    Start running(m_runtime->path(), command({}), inTemp);
    QCOMPARE(running.outcome(), QStringLiteral("listening"));
    // A second name of the program's socket, outside its folder: it answers for as long as
    // the program listens on that socket.
    const QString probe = QDir(temp.path()).filePath(QStringLiteral("probe.socket"));
    QCOMPARE(::link(QFile::encodeName(socket).constData(), QFile::encodeName(probe).constData()), 0);

    QVERIFY(QDir(folder).removeRecursively());
    const QString linked = QDir(temp.path()).filePath(QStringLiteral("Zeugnisse"));
    const QByteArray name = QFile::encodeName(folder);
    if (madeThere == QLatin1String("foreign")) {
        QCOMPARE(::mkdir(name.constData(), 0777), 0);
        QCOMPARE(::chmod(name.constData(), 0777), 0);
        QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
    } else if (madeThere == QLatin1String("link")) {
        // A folder that would pass every check, reached through a link.
        QCOMPARE(::mkdir(QFile::encodeName(linked).constData(), 0700), 0);
        QVERIFY(QFile::link(linked, folder));
    }
    const QString entered = madeThere == QLatin1String("link") ? linked : folder;
    const auto madeInside = [&entered] {
        return QDir(entered).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    };

    if (listensAgain) {
        QTRY_VERIFY_WITH_TIMEOUT(answers(socket), 10000);
        struct stat info = {};
        QCOMPARE(::lstat(name.constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
    } else {
        // The program has looked once it no longer listens on its old socket.
        QTRY_VERIFY_WITH_TIMEOUT(!answers(probe) || !madeInside().isEmpty(), 10000);
        QCOMPARE(madeInside(), QStringList());
    }
    Start second(m_runtime->path(), command({QStringLiteral("/home/lehrer/Anna.qxk")}), inTemp);
    const QString secondOutcome = second.outcome();
    QVERIFY2(running.runs(), qPrintable(running.howItEnded()));
    QCOMPARE(secondOutcome, listensAgain ? QStringLiteral("handed-over") : QStringLiteral("alone"));
    if (listensAgain)
        QCOMPARE(running.nextLine(), QStringLiteral("received /home/lehrer/Anna.qxk"));
    else
        QCOMPARE(madeInside(), QStringList());
}

void SingleInstanceTest::onlyWhatNoProgramNeedsIsRemoved_data()
{
    // What is at the socket's place when no program listens, and whether a start may
    // remove it and listen there. Whatever stays is left as it was, and so is what a link
    // points to.
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<bool>("removed");
    QTest::newRow("socket of a crashed program") << "socket" << true;
    QTest::newRow("empty folder") << "folder" << true;
    QTest::newRow("folder with files") << "full folder" << false;
    QTest::newRow("link to a folder with files") << "link to full folder" << false;
    QTest::newRow("link to a socket of a crashed program") << "link to socket" << false;
    QTest::newRow("ordinary file") << "file" << false;
}

void SingleInstanceTest::onlyWhatNoProgramNeedsIsRemoved()
{
    QFETCH(QString, inTheWay);
    QFETCH(bool, removed);
    QTemporaryDir elsewhere;
    const QString kept = QDir(elsewhere.path()).filePath(QStringLiteral("Zeugnisse"));
    QVERIFY(QDir().mkpath(kept + QStringLiteral("/4b")));
    QFile document(kept + QStringLiteral("/4b/Anna.qxk"));
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.close();
    const QString deadElsewhere = QDir(elsewhere.path()).filePath(QStringLiteral("dead.socket"));
    QVERIFY(deadSocket(deadElsewhere));
    if (inTheWay == QLatin1String("socket"))
        QVERIFY(deadSocket(socketPath()));
    else if (inTheWay == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(socketPath()));
    else if (inTheWay == QLatin1String("full folder"))
        QVERIFY(QDir().rename(kept, socketPath()));
    else if (inTheWay == QLatin1String("link to full folder"))
        QVERIFY(QFile::link(kept, socketPath()));
    else if (inTheWay == QLatin1String("link to socket"))
        QVERIFY(QFile::link(deadElsewhere, socketPath()));
    else if (inTheWay == QLatin1String("file"))
        QVERIFY(QFile(socketPath()).open(QIODevice::WriteOnly));
    struct stat before = {};
    QCOMPARE(::lstat(QFile::encodeName(socketPath()).constData(), &before), 0);

    Start start(m_runtime->path(), command({}));

    QCOMPARE(start.outcome(), removed ? QStringLiteral("listening") : QStringLiteral("alone"));
    struct stat after = {};
    QCOMPARE(::lstat(QFile::encodeName(socketPath()).constData(), &after), 0);
    if (removed) {
        // The file system may give the new socket the number of what it replaced, and a
        // crashed program's socket is a socket too: only an answer shows the new one.
        QVERIFY(S_ISSOCK(after.st_mode));
        const int connection = silentConnection(socketPath());
        QVERIFY(connection >= 0);
        ::close(connection);
    } else {
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
    }
    const QString folder = inTheWay == QLatin1String("full folder") ? socketPath() : kept;
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/4b/Anna.qxk")));
    QVERIFY(QFileInfo(deadElsewhere).exists());
}

void SingleInstanceTest::socketOnlyInFolderOfTheUser_data()
{
    // What XDG_RUNTIME_DIR names, what is at the places of the program's own folders in
    // the cache folder and in the temporary folder before the start, and where the socket
    // must be: "/tmp" for the system's temporary folder, none with the reason why.
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("inCache");
    QTest::addColumn<QString>("inTemp");
    QTest::addColumn<QString>("socketIn");
    QTest::addColumn<UserRuntimeFolder::Refusal>("refusal");
    using R = UserRuntimeFolder::Refusal;
    QTest::newRow("runtime folder") << "private" << "" << "" << "runtime" << R::None;
    QTest::newRow("runtime folder open to others") << "open" << "" << "" << "cache" << R::None;
    QTest::newRow("runtime folder too long for the socket") << "too long" << "" << "" << "cache" << R::None;
    QTest::newRow("none set: own folder made") << "" << "" << "" << "cache" << R::None;
    // A fresh account: nothing has made the cache folder yet.
    QTest::newRow("none set, no cache folder: both made") << "" << "no cache folder" << "" << "cache" << R::None;
    QTest::newRow("own folder open to others: closed") << "" << "open" << "" << "cache" << R::None;
    QTest::newRow("link made first in the temporary folder") << "" << "" << "link" << "cache" << R::None;
    QTest::newRow("folder made first in the temporary folder by another user")
        << "" << "" << "foreign" << "cache" << R::None;
    // A home path too long for a socket address, or a cache folder that cannot be had.
    QTest::newRow("cache too long: folder in the temporary folder") << "" << "too long" << "" << "temp" << R::None;
    QTest::newRow("own folder's place taken by a link") << "" << "link" << "" << "temp" << R::None;
    QTest::newRow("own folder made by another user") << "" << "foreign" << "" << "temp" << R::None;
    QTest::newRow("cache too long, folder in the temporary folder open to others: closed")
        << "" << "too long" << "open" << "temp" << R::None;
    QTest::newRow("cache too long, TMPDIR too long too") << "" << "too long" << "too long" << "/tmp" << R::None;
    QTest::newRow("cache too long, TMPDIR names no folder") << "" << "too long" << "missing" << "/tmp" << R::None;
    // Another user can make that name in the temporary folder first.
    QTest::newRow("cache too long, link made first in the temporary folder")
        << "" << "too long" << "link" << "" << R::Link;
    QTest::newRow("cache too long, folder open to all made first by another user")
        << "" << "too long" << "foreign" << "" << R::OtherUser;
    QTest::newRow("cache too long, own folder once open to all, with another user's file")
        << "" << "too long" << "foreign file" << "" << R::OtherUsersFiles;
    QTest::newRow("cache too long, file made first in the temporary folder")
        << "" << "too long" << "file" << "" << R::NotAFolder;
}

void SingleInstanceTest::socketOnlyInFolderOfTheUser()
{
    QFETCH(QString, runtime);
    QFETCH(QString, inCache);
    QFETCH(QString, inTemp);
    QFETCH(QString, socketIn);
    QFETCH(UserRuntimeFolder::Refusal, refusal);
    if ((inCache.startsWith(u"foreign") || inTemp.startsWith(u"foreign")) && !isRoot())
        QSKIP("another user's folder or file is made as root only");
    QTemporaryDir temp;
    // A short name: the socket's path below it, with the host's name in it, must fit a
    // socket address also under a long TMPDIR.
    QTemporaryDir cacheParent(QDir::tempPath() + QStringLiteral("/XXXXXX"));
    const QString tooLong(100, u'x');
    const QString cache = inCache == QLatin1String("too long") ? QDir(cacheParent.path()).filePath(tooLong)
                                                                : cacheParent.path();
    QString tempFolder = temp.path();
    if (inTemp == QLatin1String("too long")) {
        tempFolder = QDir(temp.path()).filePath(tooLong);
        QVERIFY(QDir().mkdir(tempFolder));
    } else if (inTemp == QLatin1String("missing")) {
        tempFolder = QDir(temp.path()).filePath(QStringLiteral("fehlt"));
    }
    const QByteArray previousTemp = qgetenv("TMPDIR");
    const QByteArray previousCache = qgetenv("XDG_CACHE_HOME");
    qputenv("TMPDIR", QFile::encodeName(tempFolder));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    const auto restore = qScopeGuard([&] {
        qputenv("TMPDIR", previousTemp);
        qputenv("XDG_CACHE_HOME", previousCache);
    });
    QString runtimeFolder = m_runtime->path();
    if (runtime.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else if (runtime == QLatin1String("open")) {
        QVERIFY(::chmod(QFile::encodeName(runtimeFolder).constData(), 0755) == 0);
    } else if (runtime == QLatin1String("too long")) {
        runtimeFolder = QDir(runtimeFolder).filePath(tooLong);
        QVERIFY(QDir().mkdir(runtimeFolder));
        QVERIFY(::chmod(QFile::encodeName(runtimeFolder).constData(), 0700) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
    }
    const QString program = QCoreApplication::applicationName();
    const QString own = QDir(cache).filePath(program + u'-' + QSysInfo::machineHostName());
    const QString user = u'-' + QString::number(::geteuid());
    const QString ownInTemp = QDir(tempFolder).filePath(program + user);
    const QString inSystemTemp = QStringLiteral("/tmp/") + program + user;
    // Made by the test, the system's temporary folder's one goes with it.
    const auto cleanSystemTemp = qScopeGuard(
        [inSystemTemp, made = socketIn == QLatin1String("/tmp") && !QFileInfo::exists(inSystemTemp)] {
            if (made)
                QDir(inSystemTemp).removeRecursively();
        });

    // What a row puts at a place: the user's own folder open to others, a link to a
    // folder that would pass every check, a file, another user's folder open to all, or
    // the user's own folder, once open to all, with another user's file in it.
    const auto put = [this](const QString& what, const QString& place) {
        const QByteArray name = QFile::encodeName(place);
        if (what == QLatin1String("open"))
            return QDir().mkpath(place) && ::chmod(name.constData(), 0755) == 0;
        if (what == QLatin1String("link"))
            return QFile::link(m_runtime->path(), place);
        if (what == QLatin1String("file"))
            return QFile(place).open(QIODevice::WriteOnly);
        if (what == QLatin1String("foreign"))
            return QDir().mkpath(place) && ::chmod(name.constData(), 0777) == 0
                && ::chown(name.constData(), 65534, 65534) == 0;
        if (what == QLatin1String("foreign file")) {
            const QString file = QDir(place).filePath(QStringLiteral("start.socket.lock"));
            return QDir().mkpath(place) && ::chmod(name.constData(), 0777) == 0
                && QFile(file).open(QIODevice::WriteOnly)
                && ::chown(QFile::encodeName(file).constData(), 65534, 65534) == 0;
        }
        return true;
    };
    if (inCache == QLatin1String("no cache folder"))
        QVERIFY(QDir(cache).removeRecursively());
    QVERIFY(put(inCache, own));
    QVERIFY(put(inTemp, ownInTemp));
    // What was made first and is not used stays as it was.
    struct Kept {
        QString place;
        struct stat before;
    };
    std::vector<Kept> kept;
    for (const QString& place : {own, ownInTemp}) {
        struct stat info = {};
        if (::lstat(QFile::encodeName(place).constData(), &info) == 0)
            kept.push_back({place, info});
    }

    SingleInstance instance(QStringLiteral("start"));
    const SingleInstance::Start started = instance.start({});

    QVERIFY(!QFileInfo::exists(QDir(runtimeFolder).filePath(QStringLiteral("start.socket")))
            || socketIn == QLatin1String("runtime"));
    QString folder;
    if (socketIn.isEmpty()) {
        QCOMPARE(started, SingleInstance::Start::Alone);
        QCOMPARE(instance.obstacle(), SingleInstance::Obstacle::NoFolder);
        QCOMPARE(instance.socketPath(), QString());
        QCOMPARE(instance.folder().refusal(), refusal);
        QCOMPARE(instance.folder().refusedPath(), ownInTemp);
    } else {
        QCOMPARE(started, SingleInstance::Start::Listening);
        folder = socketIn == QLatin1String("runtime") ? runtimeFolder
            : socketIn == QLatin1String("cache")      ? own
            : socketIn == QLatin1String("temp")       ? ownInTemp
                                                      : inSystemTemp;
        QCOMPARE(instance.socketPath(), QDir(folder).filePath(QStringLiteral("start.socket")));
        struct stat info = {};
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
        QCOMPARE(info.st_uid, ::geteuid());
    }
    for (const Kept& place : kept) {
        if (place.place == folder)
            continue;
        struct stat after = {};
        QCOMPARE(::lstat(QFile::encodeName(place.place).constData(), &after), 0);
        QCOMPARE(after.st_ino, place.before.st_ino);
        QCOMPARE(after.st_uid, place.before.st_uid);
        // The user's own folder is closed all the same.
        if (inTemp != QLatin1String("foreign file"))
            QCOMPARE(after.st_mode, place.before.st_mode);
    }
    // The temporary folder is only used for want of the cache folder.
    if (socketIn == QLatin1String("runtime") || socketIn == QLatin1String("cache"))
        QCOMPARE(QFileInfo::exists(ownInTemp), !inTemp.isEmpty());
}

void SingleInstanceTest::longHomePath_data()
{
    // How long the socket's path in the cache folder is (a network home named after the
    // school and the teacher), and where the socket of two starts without a runtime
    // folder is. A socket address holds 107 bytes and the closing zero.
    QTest::addColumn<int>("socketPathLength");
    QTest::addColumn<QString>("socketIn");
    QTest::newRow("107 characters: in the cache folder") << 107 << "cache";
    QTest::newRow("108 characters: in the temporary folder") << 108 << "temp";
    QTest::newRow("160 characters: in the temporary folder") << 160 << "temp";
}

void SingleInstanceTest::longHomePath()
{
    QFETCH(int, socketPathLength);
    QFETCH(QString, socketIn);
    const QString program = QFileInfo(QStringLiteral(START_PROGRAM)).fileName();
    const QString tail = u'/' + program + u'-' + QSysInfo::machineHostName() + QStringLiteral("/start.socket");
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/XXXXXX"));
    const qsizetype padding = socketPathLength - home.path().size() - 1 - tail.size();
    if (padding < 1)
        QSKIP("the temporary folder's path leaves no room for a socket path of this length");
    const QString cache = QDir(home.path()).filePath(QString(padding, u'x'));
    QCOMPARE(QFile::encodeName(cache + tail).size(), socketPathLength);
    const QTemporaryDir temp;
    const QString socket = socketIn == QLatin1String("cache")
        ? cache + tail
        : QDir(temp.path()).filePath(program + u'-' + QString::number(::geteuid()) + QStringLiteral("/start.socket"));
    const auto inCache = [&cache, &temp](QProcessEnvironment& environment) {
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
    };
    const QString document = QStringLiteral("/home/schule/lehrer/Müller, Anna.qxkopfnoten");

    Start first(m_runtime->path(), command({}), inCache);
    QCOMPARE(first.outcome(), QStringLiteral("listening"));
    Start second(m_runtime->path(), command({document}), inCache);
    const QString secondOutcome = second.outcome();
    QVERIFY2(first.runs(), qPrintable(first.howItEnded()));
    QCOMPARE(secondOutcome, QStringLiteral("handed-over"));
    QCOMPARE(first.nextLine(), QStringLiteral("received ") + document);
    struct stat info = {};
    QCOMPARE(::lstat(QFile::encodeName(socket).constData(), &info), 0);
    QVERIFY(S_ISSOCK(info.st_mode));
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
    // A start never follows a link to it, but root may connect to it directly.
    QLocalSocket start;
    start.connectToServer(QDir(otherRuntime.path()).filePath(QStringLiteral("start.socket")));
    QVERIFY(start.waitForConnected(1000));
    const QByteArray document = "/home/lehrer/Geheim, Anna.qxkopfnoten";
    QByteArray header(4, Qt::Uninitialized);
    qToBigEndian(quint32(document.size() + 1), header.data());
    start.write(header + document + '\0');
    QVERIFY(!start.waitForReadyRead(1000));
    QVERIFY2(other.runs(), qPrintable(other.howItEnded()));
    QCOMPARE(start.bytesAvailable(), qint64(0));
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
    const ssize_t read = ::read(fd, &byte, 1);
    QVERIFY2(running.runs(), qPrintable(running.howItEnded()));
    QCOMPARE(read, ssize_t(0)); // the listener closed it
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

    SingleInstance start(QStringLiteral("start"));
    const QStringList documents{QStringLiteral("/home/lehrer/Müller, Anna.qxkopfnoten")};
    const bool handedOver = QTest::qWaitFor([&] { return start.handOver(documents, 500); }, withinMs);
    QVERIFY2(running.runs(), qPrintable(running.howItEnded()));
    QVERIFY(handedOver);
    QCOMPARE(running.nextLine(), QStringLiteral("received /home/lehrer/Müller, Anna.qxkopfnoten"));
}

void SingleInstanceTest::oversizedMessageIsRefused()
{
    Start running(m_runtime->path(), command({}));
    QCOMPARE(running.outcome(), QStringLiteral("listening"));
    SingleInstance start(QStringLiteral("start"));
    const QStringList huge(1200, QStringLiteral("/home/lehrer/") + QString(1000, u'x'));

    QVERIFY(!start.handOver(huge));
    QVERIFY(running.saysNothingWithin(200));
    QVERIFY2(running.runs(), qPrintable(running.howItEnded()));
    QVERIFY(start.handOver({QStringLiteral("/home/lehrer/Anna.qxk")}));
    QCOMPARE(running.nextLine(), QStringLiteral("received /home/lehrer/Anna.qxk"));
}

QTEST_GUILESS_MAIN(SingleInstanceTest)

#include "SingleInstanceTest.moc"
