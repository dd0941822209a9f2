/*
 * Checks that failed file operations are reported with the program's own German reasons, never
 * with the system's error text. The first test passes each error number through failureKindOfErrno
 * and failureReason. The second test causes a real failure of each Mishap kind in a fresh
 * temporary folder that holds only Brief.txt. It then checks the reason, checks that Brief.txt
 * still holds its old text, and checks that nothing else is left in the folder.
 * runFailureReasonTests runs both tests under QTest.
 */
#include "FileSizeLimit.h"
#include "foundation/FailureReason.h"
#include "foundation/SaveFileCommit.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <locale.h>
#include <unistd.h>

namespace {

// The system's own text for an error number, as it reads untranslated. A German
// session's text may say what our German reason says ("keine Berechtigung"), so only the
// untranslated one shows that the system's text was passed through.
QString untranslatedSystemText(int errorNumber)
{
    // The lookup uses its own "C" locale, so the process's global locale is left alone. The text
    // is copied into a QString before freelocale, because POSIX lets the string from strerror_l
    // become invalid once its locale is freed.
    const locale_t untranslated = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QString text = QString::fromLocal8Bit(strerror_l(errorNumber, untranslated));
    freelocale(untranslated);
    return text;
}

// How a file operation goes wrong in the real cases.
enum class Mishap { ParentIsAFile, FolderMissing, ReadMissingFile, FolderInTheWay, WriteProtectedFile, DiskFull };

} // namespace

class FailureReasonTest : public QObject {
    Q_OBJECT

private slots:
    void reasonOfErrorNumber_data();
    void reasonOfErrorNumber();
    void reasonOfRealFailure_data();
    void reasonOfRealFailure();
};

void FailureReasonTest::reasonOfErrorNumber_data()
{
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QString>("reason");
    // Each row pairs an error number with a fragment of the expected reason, and the check only
    // asks whether the reason contains it. ENOSPC and EDQUOT share one reason, as do EACCES and
    // EPERM, and EBUSY and ETXTBSY.
    QTest::newRow("disk full") << ENOSPC << QStringLiteral("kein Platz mehr frei");
    QTest::newRow("quota used up") << EDQUOT << QStringLiteral("kein Platz mehr frei");
    QTest::newRow("file size limit") << EFBIG << QStringLiteral("zu groß");
    QTest::newRow("no access") << EACCES << QStringLiteral("keine Berechtigung");
    QTest::newRow("not permitted") << EPERM << QStringLiteral("keine Berechtigung");
    QTest::newRow("missing") << ENOENT << QStringLiteral("nicht vorhanden");
    QTest::newRow("not a folder") << ENOTDIR << QStringLiteral("kein Ordner");
    QTest::newRow("a folder") << EISDIR << QStringLiteral("liegt ein Ordner");
    QTest::newRow("busy") << EBUSY << QStringLiteral("von einem anderen Programm benutzt");
    QTest::newRow("program file in use") << ETXTBSY << QStringLiteral("von einem anderen Programm benutzt");
    QTest::newRow("read-only file system") << EROFS << QStringLiteral("Datenträger ist schreibgeschützt");
    QTest::newRow("too many open files") << EMFILE << QStringLiteral("zu viele Dateien");
    QTest::newRow("name too long") << ENAMETOOLONG << QStringLiteral("zu lang");
    QTest::newRow("device error") << EIO << QStringLiteral("Lese- oder Schreibfehler");
    // EXDEV stands for any error number without a reason of its own, which must fall back to the
    // unknown-error text.
    QTest::newRow("anything else") << EXDEV << QStringLiteral("unbekannten Fehler");
}

void FailureReasonTest::reasonOfErrorNumber()
{
    QFETCH(int, errorNumber);
    QFETCH(QString, reason);
    const QString shown = failureReason(failureKindOfErrno(errorNumber));
    // The reason actually shown is printed when the check fails, so the wrong wording can be seen.
    QVERIFY2(shown.contains(reason), qPrintable(shown));
    // The comparison ignores case, so a system text passed through with different capitals is
    // still caught.
    QVERIFY(!shown.contains(untranslatedSystemText(errorNumber), Qt::CaseInsensitive));
}

void FailureReasonTest::reasonOfRealFailure_data()
{
    QTest::addColumn<int>("mishap");
    QTest::addColumn<QString>("reason");
    // Mishap travels through the data column as an int and is cast back in the test. The expected
    // fragments are those of the first table, so a real failure must come out as the same kind as
    // its error number.
    QTest::newRow("parent is a file") << int(Mishap::ParentIsAFile) << QStringLiteral("kein Ordner");
    QTest::newRow("folder missing") << int(Mishap::FolderMissing) << QStringLiteral("nicht vorhanden");
    QTest::newRow("reading a missing file") << int(Mishap::ReadMissingFile) << QStringLiteral("nicht vorhanden");
    QTest::newRow("folder in the way") << int(Mishap::FolderInTheWay) << QStringLiteral("liegt ein Ordner");
    QTest::newRow("write-protected file") << int(Mishap::WriteProtectedFile) << QStringLiteral("keine Berechtigung");
    // This row expects the same fragment as the EFBIG row, not the ENOSPC one.
    QTest::newRow("disk full while committing") << int(Mishap::DiskFull) << QStringLiteral("zu groß");
}

void FailureReasonTest::reasonOfRealFailure()
{
    QFETCH(int, mishap);
    QFETCH(QString, reason);
    // Each row gets its own empty folder, removed when dir goes out of scope. The folder then gets
    // Brief.txt with oldText, which the final checks compare against.
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString letter = folder.filePath(QStringLiteral("Brief.txt"));
    const QByteArray oldText = "der alte Brief\n";
    QFile old(letter);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(oldText);
    old.close();

    QString shown;
    switch (Mishap(mishap)) {
    case Mishap::ParentIsAFile:
    case Mishap::FolderMissing:
    case Mishap::FolderInTheWay: {
        // ParentIsAFile puts a name under Brief.txt as if it were a folder. FolderMissing puts it
        // under a subfolder that was never made. FolderInTheWay tries to open the temporary folder
        // itself as a file.
        const QString path = Mishap(mishap) == Mishap::ParentIsAFile ? letter + QStringLiteral("/neu.txt")
            : Mishap(mishap) == Mishap::FolderMissing                ? folder.filePath(QStringLiteral("fehlt/neu.txt"))
                                                                     : dir.path();
        QSaveFile file(path);
        QVERIFY(!file.open(QIODevice::WriteOnly));
        // The reason is taken from the failed QSaveFile object itself rather than from an error
        // number.
        shown = failureReason(file);
        break;
    }
    case Mishap::ReadMissingFile: {
        QFile file(folder.filePath(QStringLiteral("fehlt.txt")));
        QVERIFY(!file.open(QIODevice::ReadOnly));
        shown = failureReason(file);
        break;
    }
    case Mishap::WriteProtectedFile: {
        // Only the owner may read, so a write open should be refused. access() reports whether
        // this process can write anyway, and if so the case cannot fail and is skipped.
        QFile::setPermissions(letter, QFile::ReadOwner);
        if (::access(QFile::encodeName(letter).constData(), W_OK) == 0)
            QSKIP("the superuser may write into any file");
        QSaveFile file(letter);
        QVERIFY(!file.open(QIODevice::WriteOnly));
        shown = failureReason(file);
        break;
    }
    case Mishap::DiskFull: {
        // Here the open and the write succeed, so the failure must come at commit: 200 bytes
        // against a limit of oldText's size, which is 15 bytes.
        QSaveFile file(letter);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(200, 'x'));
        // The limit object lives until the end of this case block, so it spans the commit call and
        // is gone before the old file is read back.
        const FileSizeLimit limit(static_cast<rlim_t>(oldText.size()));
        // commitSaveFile reports failure by returning false and writes its reason into shown.
        QVERIFY(!commitSaveFile(file, &shown));
        break;
    }
    }
    QVERIFY2(shown.contains(reason), qPrintable(shown));
    // Whatever failed, the old file is as it was and nothing is left beside it.
    QFile::setPermissions(letter, QFile::ReadOwner | QFile::WriteOwner);
    // old was closed after writing, so this opens Brief.txt afresh and reads what is on disk now.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), oldText);
    // Only Brief.txt may remain: no temporary file from QSaveFile and no file under any failed
    // path.
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Brief.txt")});
}

int runFailureReasonTests(int argc, char** argv)
{
    FailureReasonTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FailureReasonTest.moc"
