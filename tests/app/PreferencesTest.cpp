/*
 * Runs Qt Test cases against PreferencesFile, which reads and saves a PreferencesClass as
 * key=value text lines in a given folder, and against VersionInfo's parsing of version texts.
 * Helpers write raw bytes into a temporary folder, read files back, and map a key name from the
 * file to its getter, so data rows for int, bool and string settings can share one QVariant
 * column. The cases cover line-parsing rules, the exact saved layout, a save-then-read round trip,
 * first-launch detection through an empty file, the fallback to a previous version's file, line
 * breaks inside values, and failed saves that must leave the old file untouched.
 */
#include "FileSizeLimit.h"
#include "foundation/PreferencesClass.h"
#include "foundation/PreferencesFile.h"
#include "foundation/VersionInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike here; firstLaunchLeavesEmptyFile checks existence separately for that reason.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY here returns only from this helper, and the calling test goes on, but the
// failure is still recorded.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Names are the keys as spelled in the file, such as "TargetProcessname" and "UseDuForm", not the
// getter names; an unknown name gives an invalid QVariant, which matches no expected value, so a
// mistyped row fails.
QVariant setting(const PreferencesClass& prefs, const QString& name)
{
    if (name == u"Connection")
        return prefs.GetConnectionType();
    if (name == u"LastClass")
        return prefs.GetLastClass();
    if (name == u"LinkLocked")
        return prefs.GetLinkLocked();
    if (name == u"TargetProcessname")
        return prefs.GetTargetProcessName();
    if (name == u"TargetProcessCreator")
        return prefs.GetTargetProcessCreator();
    if (name == u"ListFontName")
        return prefs.GetListFontName();
    if (name == u"ListFontSize")
        return prefs.GetListFontSize();
    if (name == u"SentencesDBName")
        return prefs.GetSentencesDBName();
    if (name == u"UseDuForm")
        return prefs.GetUseDu();
    return {};
}

// Every field differs from the defaults seen in writesTenLinesInOrder, including non-ASCII text
// and a negative size, so a round trip that dropped or reset any one field would show.
PreferencesClass changedSettings()
{
    PreferencesClass prefs;
    prefs.SetConnectionType(QStringLiteral("ConectCustom"));
    prefs.SetLastClass(7);
    prefs.SetLinkLocked(true);
    prefs.SetTargetProcessname(QStringLiteral("Textverarbeitung für Zeugnisse"));
    prefs.SetTargetProcessCreator(QStringLiteral("MSWD"));
    prefs.SetListFontName(QStringLiteral("DejaVu Sans"));
    prefs.SetListFontSize(-3);
    prefs.SetSentencesDBName(QStringLiteral("Sätze 2024.fhd"));
    prefs.SetUseDu(true);
    return prefs;
}

// For this version the saved first line reads "Version=3.1".
const VersionInfo kVersion(QStringLiteral("3.1.4"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4"),
                           QStringLiteral("3.1.4"));
}

class PreferencesTest : public QObject {
    Q_OBJECT

private slots:
    void readingRules_data();
    void readingRules();
    void writesTenLinesInOrder();
    void roundTrip();
    void firstLaunchLeavesEmptyFile();
    void fallsBackToPreviousVersion();
    void lineEndInValueAddsNoLines();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void versionFromTexts_data();
    void versionFromTexts();
};

void PreferencesTest::readingRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVariant>("expected");

    auto row = [](const char* name, const char* file, const char* setting, const QVariant& expected) {
        QTest::newRow(name) << QByteArray(file) << QString::fromLatin1(setting) << expected;
    };
    // An empty file still counts as an existing one (readingRules expects firstLaunch false), yet
    // every setting keeps its default.
    row("empty file keeps default class", "", "LastClass", 1);
    row("empty file keeps default font", "", "ListFontName", QStringLiteral("System"));
    row("empty file keeps default database", "", "SentencesDBName",
        QStringLiteral("Rurudevazodudazirir2010.fhd"));
    // "TRUE" and "True" read as true, while "yes" reads as false and overrides the earlier true
    // rather than being passed over.
    row("lock TRUE", "LinkLocked=TRUE\n", "LinkLocked", true);
    row("lock yes clears it", "LinkLocked=true\nLinkLocked=yes\n", "LinkLocked", false);
    row("Du form True", "UseDuForm=True\n", "UseDuForm", true);
    // Any letter case of the one-n spelling maps to "ConectCustom"; the two-n spelling is not
    // recognised and resets the setting to "ConnectGeneric".
    row("connection any case", "Connection=conectcustom\n", "Connection", QStringLiteral("ConectCustom"));
    row("connection two n is generic", "Connection=ConectCustom\nConnection=ConnectCustom\n", "Connection",
        QStringLiteral("ConnectGeneric"));
    // The value ends at the next '=', so "Word=2010=x" gives "Word".
    row("second = cuts value", "TargetProcessname=Word=2010=x\n", "TargetProcessname", QStringLiteral("Word"));
    // Key names match in any case, but a blank before or after the key makes it unknown, so
    // LastClass keeps its default of 1.
    row("key in other case", "lastclass=7\n", "LastClass", 7);
    row("blank before key", " LastClass=7\n", "LastClass", 1);
    row("blank after key", "LastClass =7\n", "LastClass", 1);
    row("value not trimmed", "ListFontName= Arial \n", "ListFontName", QStringLiteral(" Arial "));
    row("last occurrence wins", "ListFontName=A\nListFontName=B\n", "ListFontName", QStringLiteral("B"));
    // Sizes are cut toward zero (12.9 gives 12, -2.5 gives -2); text or an empty value gives 0,
    // not the default 11.
    row("size 12.9", "ListFontSize=12.9\n", "ListFontSize", 12);
    row("size -2.5", "ListFontSize=-2.5\n", "ListFontSize", -2);
    row("size abc", "ListFontSize=abc\n", "ListFontSize", 0);
    row("size empty", "ListFontSize=\n", "ListFontSize", 0);
    // LastClass is taken as read, with no clamping of 15 or 0.
    row("class 15 as read", "LastClass=15\n", "LastClass", 15);
    row("class 0 as read", "LastClass=0\n", "LastClass", 0);
    // A line without '=' counts as its key with an empty value, which for LinkLocked means false.
    row("no = gives empty value", "ListFontName\n", "ListFontName", QString(""));
    row("no = clears lock", "LinkLocked=true\nLinkLocked\n", "LinkLocked", false);
    // Reading stops at the first empty line, so ListFontSize=20 after it is never seen and the
    // size stays 11, while LastClass=4 before it is kept.
    row("empty line stops reading", "Version=11.0\nLastClass=4\n\nListFontSize=20\n", "ListFontSize", 11);
    row("lines before empty line count", "Version=11.0\nLastClass=4\n\nListFontSize=20\n", "LastClass", 4);
    row("unknown keys passed over", "Version=9.9\nFoo=1\nListFontSize=14\n", "ListFontSize", 14);
    // The CR before LF is not kept, so the font reads "Arial", not "Arial\r".
    row("CRLF line ends", "ListFontName=Arial\r\nListFontSize=14\r\n", "ListFontName", QStringLiteral("Arial"));
    row("last line without line end", "ListFontSize=14", "ListFontSize", 14);
    row("UTF-8 text", "TargetProcessname=Schüler-Programm\n", "TargetProcessname",
        QStringLiteral("Schüler-Programm"));
}

// The bytes go under the file name that read() looks for; firstLaunch starts true, so the check
// proves that read() cleared it because the file was there.
void PreferencesTest::readingRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, setting);
    QFETCH(QVariant, expected);

    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("de.vqz.qx11.prf")), file);
    bool firstLaunch = true;
    const auto prefs = PreferencesFile(dir.path()).read(&firstLaunch);
    QVERIFY(!firstLaunch);
    QCOMPARE(::setting(*prefs, setting), expected);
}

// A default PreferencesClass saves as ten LF-ended lines in a fixed order: Version first, booleans
// as lowercase words, and empty strings as nothing after '='.
void PreferencesTest::writesTenLinesInOrder()
{
    QTemporaryDir dir;
    PreferencesFile file(dir.path());
    QVERIFY(file.save(PreferencesClass(), kVersion));
    QCOMPARE(readAll(file.currentPath()),
             QByteArray("Version=3.1\n"
                        "Connection=ConnectGeneric\n"
                        "LastClass=1\n"
                        "TargetProcessname=\n"
                        "TargetProcessCreator=\n"
                        "LinkLocked=false\n"
                        "ListFontName=System\n"
                        "ListFontSize=11\n"
                        "SentencesDBName=Rurudevazodudazirir2010.fhd\n"
                        "UseDuForm=false\n"));
}

// Besides comparing all nine settings, this checks that the saved file does not begin with a UTF-8
// byte order mark.
void PreferencesTest::roundTrip()
{
    QTemporaryDir dir;
    PreferencesFile file(dir.path());
    const PreferencesClass saved = changedSettings();
    QVERIFY(file.save(saved, kVersion));
    QVERIFY(!readAll(file.currentPath()).startsWith("\xEF\xBB\xBF"));

    bool firstLaunch = true;
    const auto read = file.read(&firstLaunch);
    QVERIFY(!firstLaunch);
    for (const char* name : {"Connection", "LastClass", "LinkLocked", "TargetProcessname", "TargetProcessCreator",
                             "ListFontName", "ListFontSize", "SentencesDBName", "UseDuForm"})
        QCOMPARE(setting(*read, QString::fromLatin1(name)), setting(saved, QString::fromLatin1(name)));
}

// With no file in the folder, read() reports a first launch, returns defaults and creates an empty
// current file; a second read finds that file and reports no first launch.
void PreferencesTest::firstLaunchLeavesEmptyFile()
{
    QTemporaryDir dir;
    PreferencesFile file(dir.path());
    bool firstLaunch = false;
    const auto prefs = file.read(&firstLaunch);
    QVERIFY(firstLaunch);
    QCOMPARE(prefs->GetConnectionType(), QStringLiteral("ConnectGeneric"));
    QVERIFY(QFile::exists(file.currentPath()));
    QCOMPARE(QFileInfo(file.currentPath()).size(), 0);

    // A run that ended without saving leaves that empty file: the next start is no first launch.
    file.read(&firstLaunch);
    QVERIFY(!firstLaunch);
}

// Only the previous version's file exists: read() takes its values without creating a current
// file, save() writes the current file and leaves the previous one byte for byte, and later reads
// give 3, not 9.
void PreferencesTest::fallsBackToPreviousVersion()
{
    QTemporaryDir dir;
    PreferencesFile file(dir.path());
    const QByteArray previous = "Version=10.2\nLastClass=9\nTargetProcessCreator=R*ch\n";
    writeFile(file.previousPath(), previous);

    bool firstLaunch = true;
    auto prefs = file.read(&firstLaunch);
    QVERIFY(!firstLaunch);
    QCOMPARE(prefs->GetLastClass(), 9);
    QCOMPARE(prefs->GetTargetProcessCreator(), QStringLiteral("R*ch"));
    QVERIFY(!QFile::exists(file.currentPath()));

    prefs->SetLastClass(3);
    QVERIFY(file.save(*prefs, kVersion));
    QCOMPARE(readAll(file.previousPath()), previous);
    // From now on the current file is the one read.
    QCOMPARE(file.read(&firstLaunch)->GetLastClass(), 3);
}

// Line breaks inside values are dropped on save, so the file keeps exactly ten lines, "A\r\n\nB"
// reads back as "AB", and the embedded "LinkLocked=true" never becomes a line of its own.
void PreferencesTest::lineEndInValueAddsNoLines()
{
    QTemporaryDir dir;
    PreferencesFile file(dir.path());
    PreferencesClass prefs;
    prefs.SetTargetProcessname(QStringLiteral("Word\nLinkLocked=true"));
    prefs.SetListFontName(QStringLiteral("A\r\n\nB"));
    prefs.SetListFontSize(14);
    QVERIFY(file.save(prefs, kVersion));

    QCOMPARE(readAll(file.currentPath()).count('\n'), 10);
    // read() also accepts a null pointer when the caller does not need the first-launch flag.
    const auto read = file.read(nullptr);
    QCOMPARE(read->GetLinkLocked(), false);
    QCOMPARE(read->GetListFontName(), QStringLiteral("AB"));
    // An empty line would have ended reading before the font size.
    QCOMPARE(read->GetListFontSize(), 14);
}

void PreferencesTest::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("expectedReason");
    QTest::newRow("read-only folder") << true << QStringLiteral("keine Berechtigung");
    QTest::newRow("disk full while writing") << false << QStringLiteral("zu groß");
}

// After a good save, a save whose content is longer must fail, name the file and a reason in
// error, leave the old bytes on disk, and leave no other file in the folder.
void PreferencesTest::failedSaveKeepsOldFile()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, expectedReason);
    QTemporaryDir dir;
    PreferencesFile file(dir.path());
    QVERIFY(file.save(changedSettings(), kVersion));
    const QByteArray old = readAll(file.currentPath());

    PreferencesClass prefs;
    prefs.SetListFontName(QStringLiteral("A much longer font name than before, so the file grows"));
    bool saved = false;
    QString error;
    if (readOnlyFolder) {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        // The superuser can still write into the folder, so the save is only tried when access()
        // denies writing.
        const bool stillWritable = ::access(dir.path().toLocal8Bit().constData(), W_OK) == 0;
        if (!stillWritable)
            saved = file.save(prefs, kVersion, &error);
        // Permissions are restored before any skip or check returns, so QTemporaryDir can remove
        // the folder afterwards.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (stillWritable)
            QSKIP("the superuser can write into a read-only folder");
    } else {
        // Let the file system refuse every byte past the size of the old file.
        const FileSizeLimit limit(static_cast<rlim_t>(old.size()));
        // The longer font name makes the new content larger than the old file, so the write runs
        // past the limit.
        saved = file.save(prefs, kVersion, &error);
    }
    QVERIFY(!saved);
    QVERIFY2(error.contains(QLatin1String("de.vqz.qx11.prf")), qPrintable(error));
    QVERIFY2(error.contains(expectedReason), qPrintable(error));
    QCOMPARE(readAll(file.currentPath()), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("de.vqz.qx11.prf")});
}

// Texts are long, major, minor, bug fix and short; the numbers come only from the major, minor and
// bug-fix texts.
void PreferencesTest::versionFromTexts_data()
{
    QTest::addColumn<QStringList>("texts"); // long, major, minor, bug fix, short
    QTest::addColumn<QList<int>>("numbers"); // major, minor, bug fix, non-release
    QTest::newRow("3.1.4") << QStringList{"3.1.4", "3", "1", "4", "3.1.4"} << QList<int>{3, 1, 4, 0};
    // Text that does not start with a digit ("x", "") gives 0, while "2b" gives 2 from its leading
    // digits; the long and short texts are kept as given.
    QTest::newRow("x gives 0") << QStringList{"x", "x", "2b", "", "x"} << QList<int>{0, 2, 0, 0};
}

void PreferencesTest::versionFromTexts()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, numbers);
    const VersionInfo version(texts[0], texts[1], texts[2], texts[3], texts[4]);
    QCOMPARE(version.pLongVersion, texts[0]);
    QCOMPARE(version.pShortVersion, texts[4]);
    QCOMPARE((QList<int>{version.pMajorVersion, version.pMinorVersion, version.pBugFixVersion,
                         version.pNonReleaseVersion}),
             numbers);
}

// Called by the shared test main under the name "PreferencesTest".
int runPreferencesTests(int argc, char** argv)
{
    PreferencesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreferencesTest.moc"
