/*
 * Tests how PhraseLibrary opens, creates and uses its encrypted SentenceDatabase file. Each test
 * builds a fresh PhraseFixture, whose test hooks record file dialogs and messages instead of
 * showing them. makeFile prepares either a database or a non-database in a chosen form before the
 * library looks at it. The cases cover stored files of each kind, a missing file that leads to an
 * open dialog, waiting on another connection's exclusive transaction, a file picked in the dialog,
 * CreateDB keeping or replacing tables and its failures, write protection, committing on close,
 * and nested runs of one statement.
 */
#include "DatabaseTest.h"

#include "PhraseFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

// What a stored database file holds before the program opens it.
enum class FileKind { Keyed, Unencrypted, OtherKey, WithoutPhraseTable, EmptyFile, TextFile, Folder };

// Builds the file named by kind. The database kinds share withKey, which creates a file with the
// given key, adds the saetze table only when asked, and always adds a Standardsaetze table holding
// one "Zeugnis" row. A failed QVERIFY inside the lambda returns only from the lambda but still
// marks the test failed.
void makeFile(const QString& path, FileKind kind)
{
    const auto withKey = [&](const QByteArray& key, bool phraseTable) {
        SentenceDatabase db;
        QVERIFY(db.Connect(path, key, SentenceDatabase::OpenMode::CreateFile));
        if (phraseTable)
            QVERIFY(db.SQLExecute("CREATE TABLE saetze (Kategorie varchar)"));
        QVERIFY(db.SQLExecute("CREATE TABLE Standardsaetze (Kategorie varchar, Katnr integer, Satznr integer, "
                              "Appendixnr integer, Sentence varchar)"));
        QVERIFY(db.SQLExecute("INSERT INTO Standardsaetze VALUES ('Zeugnis', 1, 1, 0, 'Satz')"));
    };
    switch (kind) {
    case FileKind::Keyed:
        withKey(PhraseFixture::kKey, true);
        break;
    case FileKind::Unencrypted:
        withKey(QByteArray(), true);
        break;
    case FileKind::OtherKey:
        withKey("ein anderer Schluessel", true);
        break;
    case FileKind::WithoutPhraseTable:
        withKey(PhraseFixture::kKey, false);
        break;
    case FileKind::EmptyFile:
        PhraseFixture::writeFile(path, QByteArray());
        break;
    case FileKind::TextFile:
        PhraseFixture::writeFile(path, "Dies ist keine Datenbank, sondern ein Brief.\n");
        break;
    // A directory stands in the file's place.
    case FileKind::Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    }
}

} // namespace

void DatabaseTest::openStoredFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("inBackground");
    // Kinds go into an int column and openStoredFile casts them back with FileKind(kind).
    const std::pair<const char*, FileKind> kinds[] = {
        {"encrypted with the key", FileKind::Keyed},   {"unencrypted", FileKind::Unencrypted},
        {"another key", FileKind::OtherKey},           {"without the phrase table", FileKind::WithoutPhraseTable},
        {"0 bytes", FileKind::EmptyFile},              {"not a database", FileKind::TextFile},
        {"a folder", FileKind::Folder}};
    // Every kind runs twice, once opened directly and once after openInBackground, giving 14 rows.
    // Only a keyed or an unencrypted file is expected to open.
    for (const bool inBackground : {false, true}) {
        for (const auto& [name, kind] : kinds) {
            const bool opens = kind == FileKind::Keyed || kind == FileKind::Unencrypted;
            QTest::addRow("%s%s", name, inBackground ? ", opened in the background" : "")
                << int(kind) << opens << inBackground;
        }
    }
}

void DatabaseTest::openStoredFile()
{
    QFETCH(int, kind);
    QFETCH(bool, opens);
    QFETCH(bool, inBackground);
    PhraseFixture f;
    const QString path = f.path(QStringLiteral("Saetze.fhd"));
    makeFile(path, FileKind(kind));
    // The bytes are kept so that a failed open can be shown to leave the file untouched.
    const QByteArray before = PhraseFixture::readFile(path);
    // In the background rows, OpenSentenceDBwithName must still give the expected answer after
    // openInBackground has started on the same file.
    if (inBackground)
        QVERIFY(f.library->openInBackground(QStringLiteral("Saetze.fhd")));

    QCOMPARE(f.library->OpenSentenceDBwithName(QStringLiteral("Saetze.fhd")), opens);
    // A file that exists is never replaced by a dialog, even when it does not open.
    QVERIFY(f.test.files.openFilters.isEmpty());
    QCOMPARE(f.library->pSentenceDB.isOpen(), opens);
    // databaseInUse must be false once the open call has returned, whichever way it went.
    QVERIFY(!f.library->databaseInUse());
    if (opens) {
        f.library->GetStdCategories();
        QCOMPARE(f.library->pStdQXCategories, QStringLiteral("Zeugnis"));
    } else {
        // The library is destroyed before the bytes are compared, so its teardown must not change
        // the file either.
        f.library.reset();
        QCOMPARE(PhraseFixture::readFile(path), before);
    }
}

// With no file at the default name, exactly one open dialog is shown, for *.fhd files and starting
// in the application folder. With no answer queued, no file is created, nothing is open and the
// stored name keeps its default.
void DatabaseTest::missingFileIsNeverCreated()
{
    PhraseFixture f;
    QVERIFY(!f.library->OpenSentenceDBwithName(PhraseLibrary::kDefaultDatabaseName));
    QCOMPARE(f.test.files.openFilters.size(), 1);
    QVERIFY(f.test.files.openFilters.first().contains(QLatin1String("*.fhd")));
    const OpenFileRequest& dialog = f.test.files.openRequests.first();
    QCOMPARE(dialog.title, QStringLiteral("Datenbank auswählen..."));
    QCOMPARE(dialog.prompt, QStringLiteral("Bitte Datenbank mit den Formulierungshilfen auswählen"));
    QCOMPARE(dialog.startFolder, AppPaths::applicationFolder());
    QVERIFY(!QFileInfo::exists(f.databasePath()));
    QVERIFY(!f.library->pSentenceDB.isOpen());
    QCOMPARE(f.prefs.GetSentencesDBName(), PhraseLibrary::kDefaultDatabaseName);
}

void DatabaseTest::waitsForAnotherWriter()
{
    PhraseFixture f;
    makeFile(f.databasePath(), FileKind::Keyed);
    // A second start of the program while the first commits a long write.
    SentenceDatabase writer;
    QVERIFY(writer.Connect(f.databasePath(), PhraseFixture::kKey));
    QVERIFY(writer.SQLExecute("BEGIN EXCLUSIVE"));
    std::thread finishing([&writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        writer.Commit();
    });
    QElapsedTimer waited;
    waited.start();

    const bool opened = f.library->OpenSentenceDBwithName(PhraseLibrary::kDefaultDatabaseName);
    // Joined before the checks, so the thread never outlives writer even when a check returns
    // early.
    finishing.join();
    QVERIFY(opened);
    QVERIFY(waited.elapsed() >= 500);
    QVERIFY(f.test.files.openFilters.isEmpty());
}

void DatabaseTest::pickedFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("storedPicked");
    QTest::newRow("a database") << int(FileKind::Keyed) << true << true;
    QTest::newRow("not a database") << int(FileKind::TextFile) << false << false;
}

// The dialog's queued answer is a file in a subfolder, with a space in its name. Its full path is
// stored as the database name only when it opens; otherwise the default name stays.
void DatabaseTest::pickedFile()
{
    QFETCH(int, kind);
    QFETCH(bool, opens);
    QFETCH(bool, storedPicked);
    PhraseFixture f;
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("anderswo"))));
    const QString picked = f.path(QStringLiteral("anderswo/Meine Saetze.fhd"));
    makeFile(picked, FileKind(kind));
    f.test.files.openAnswers.enqueue(picked);

    QCOMPARE(f.library->OpenSentenceDBwithName(PhraseLibrary::kDefaultDatabaseName), opens);
    // A file away from the application's folder is stored with its path, so that the
    // next start opens it again instead of asking.
    QCOMPARE(f.prefs.GetSentencesDBName(), storedPicked ? picked : PhraseLibrary::kDefaultDatabaseName);
    if (opens)
        QCOMPARE(f.library->pSentenceDB.DatabaseFile(), picked);
}

// A plain SQLite file starts with the "SQLite format 3" header in its first 16 bytes. Its absence
// shows that createDatabase wrote an encrypted file, which then opens with kKey but not with an
// empty key.
void DatabaseTest::createdFileIsEncrypted()
{
    PhraseFixture f;
    f.createDatabase();
    f.library->pSentenceDB.Close();

    QFile file(f.databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.read(16).startsWith("SQLite format 3"));
    SentenceDatabase db;
    QVERIFY(!db.Connect(f.databasePath(), QByteArray()));
    QVERIFY(db.Connect(f.databasePath(), PhraseFixture::kKey));
    // Stored files rely on the schema text, carriage returns and all.
    SqlQuery schema = db.query("SELECT sql FROM sqlite_master WHERE name = 'Saetze'");
    QVERIFY(schema.next());
    QCOMPARE(schema.text(0),
             QStringLiteral("CREATE TABLE Saetze (\r   Oberkategorie VarChar, \r   Endklasse Integer, \r   id Integer, "
                            "\r   Kategorie VarChar, \r   Note Integer, \r   Nr Integer, \r   Sentences Binary, "
                            "\r   Startklasse Integer, \r   Subkategorie VarChar, \r   DuSentences Binary)"));
}

// With only CreateDB's last flag set, Saetze keeps its row "A" and Kopfnotensaetze is emptied.
// With every flag set, Saetze is emptied as well.
void DatabaseTest::createDbKeepsOrReplaces()
{
    PhraseFixture f;
    f.createDatabase();
    f.addGroups({{"Lernen", "Arbeit", "Tempo", 0, 1, 4, 1, "A", ""}});
    QVERIFY(f.library->InsertKopfnotenDBRec("Sozial", "Team", 5, 0, "hilft", "", "1"));
    f.library->pSentenceDB.Close();

    // Head grades only: the other tables stay, the head-grade table starts empty.
    QVERIFY(f.library->CreateDB(PhraseLibrary::kDefaultDatabaseName, false, false, false, true));
    QCOMPARE(f.select("SELECT Sentences FROM Saetze"), QStringLiteral("A"));
    QCOMPARE(f.select("SELECT count(*) FROM Kopfnotensaetze"), QStringLiteral("0"));

    f.library->pSentenceDB.Close();
    QVERIFY(f.library->CreateDB(PhraseLibrary::kDefaultDatabaseName, true, true, true, true));
    QCOMPARE(f.select("SELECT count(*) FROM Saetze"), QStringLiteral("0"));
}

void DatabaseTest::createDbFailures_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("showsMessage");
    QTest::newRow("no file to add to") << "missing" << false;
    QTest::newRow("file without the key") << "unencrypted" << false;
    QTest::newRow("no key setting") << "no key" << false;
    QTest::newRow("table already there") << "existing table" << true;
}

// In every situation CreateDB returns false and leaves no database open. Only the clash with
// tables already made by createDatabase shows a message.
void DatabaseTest::createDbFailures()
{
    QFETCH(QString, situation);
    QFETCH(bool, showsMessage);
    PhraseFixture f;
    bool newFile = false;
    if (situation == u"unencrypted")
        makeFile(f.databasePath(), FileKind::Unencrypted);
    if (situation == u"no key") {
        // The key file is removed from the fixture's Resources folder and the first flag asks for
        // a new file; even so, no file may appear.
        QVERIFY(QFile::remove(f.path(QStringLiteral("Resources/phrasedb.key"))));
        newFile = true;
    }
    if (situation == u"existing table") {
        f.createDatabase();
        f.library->pSentenceDB.Close();
    }

    QVERIFY(!f.library->CreateDB(PhraseLibrary::kDefaultDatabaseName, newFile, true, false, false));
    QVERIFY(!f.library->pSentenceDB.isOpen());
    QCOMPARE(f.test.messages.shown.size(), showsMessage ? 1 : 0);
    if (situation == u"missing" || situation == u"no key")
        QVERIFY(!QFileInfo::exists(f.databasePath()));
}

void DatabaseTest::editability()
{
    PhraseFixture f;
    // Nothing is open yet, so nothing is editable.
    QVERIFY(!f.library->SentenceDBisEditable());
    f.createDatabase();
    QVERIFY(f.library->SentenceDBisEditable());
    f.library->pSentenceDB.Close();

    // Root can write past the read-only permission, so the check could not hold there.
    if (geteuid() == 0)
        QSKIP("root may write to write-protected files");
    // With only owner-read permission the file still opens, but SentenceDBisEditable must report
    // that it cannot be written.
    QVERIFY(QFile::setPermissions(f.databasePath(), QFileDevice::ReadOwner));
    QVERIFY(f.library->OpenSentenceDBwithName(PhraseLibrary::kDefaultDatabaseName));
    QVERIFY(!f.library->SentenceDBisEditable());
}

// A transaction left open is committed by Close, so the row added inside it is there after
// reopening.
void DatabaseTest::closeCommitsPendingChanges()
{
    PhraseFixture f;
    f.createDatabase();
    QVERIFY(f.library->pSentenceDB.beginTransaction());
    f.addGroups({{"Lernen", "Arbeit", "Tempo", 0, 1, 4, 1, "A", ""}});
    f.library->pSentenceDB.Close();

    QVERIFY(f.library->OpenSentenceDBwithName(PhraseLibrary::kDefaultDatabaseName));
    QCOMPARE(f.select("SELECT Sentences FROM Saetze"), QStringLiteral("A"));
}

void DatabaseTest::sameStatementNested()
{
    // A statement still being stepped must not be reset by a second run of the same text.
    PhraseFixture f;
    f.createDatabase();
    f.addGroups({{"A", "M", "S", 0, 1, 4, 1, "x", ""}, {"B", "M", "S", 0, 1, 4, 2, "y", ""}});
    const QByteArray sql = "SELECT Oberkategorie FROM Saetze ORDER BY Nr";
    SqlQuery outer = f.library->pSentenceDB.query(sql);
    QStringList seen;
    while (outer.next()) {
        seen.append(outer.text(0));
        // Each pass starts inner at the first row, "A", while outer still goes on to "B".
        SqlQuery inner = f.library->pSentenceDB.query(sql);
        QVERIFY(inner.next());
        QCOMPARE(inner.text(0), QStringLiteral("A"));
    }
    QCOMPARE(seen, QStringList({"A", "B"}));
}
