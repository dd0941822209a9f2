/*
 * Tests ImportSentencesFromTabDelimFile, which reads up to three tab-separated Mac Roman files
 * into the sentence database: phrase groups, standard sentences and head-grade sentences. Each
 * test writes its files under the fixture, then queues the answer to the first question and the
 * paths for the file dialogs. It then checks the returned ImportEnd, the messages shown and, after
 * reopen, the rows stored. A completed import closes the database and ends with the restart notice
 * kEnd, so reopen must come before any query. Cancelling, a merge with no database file and a full
 * disk are covered too.
 */
#include "ImportTest.h"

#include "FileSizeLimit.h"
#include "PhraseFixture.h"

#include <QStringEncoder>

namespace {

// A table as the import reads it: Mac Roman, fields joined by tabs, lines by the
// given line end.
QString writeTable(PhraseFixture& f, const QString& name, const QStringList& lines,
                   const QString& lineEnd = QStringLiteral("\r"))
{
    // The text is encoded to Mac Roman so that umlauts and ß reach the import as single bytes. The
    // last line also gets a line end.
    QStringEncoder macRoman("macintosh");
    const QString path = f.path(name);
    PhraseFixture::writeFile(path, macRoman.encode(lines.join(lineEnd) + lineEnd));
    return path;
}

// Only messages of kind "plain" are kept, so messages shown as any other kind are not counted.
QStringList plainMessages(const PhraseFixture& f)
{
    QStringList texts;
    for (const ShownMessage& m : f.test.messages.shown)
        if (m.kind == u"plain")
            texts.append(m.text);
    return texts;
}

// The import's last plain message on completion, after which the database is closed.
const QString kEnd = QStringLiteral("Das Programm wird nun beendet und kann neu gestartet werden!");

// Answers the first question with "Löschen und neue" (1) or "Alte ergänzen" (0) and
// the file dialogs with the given paths (an empty one cancels).
ImportEnd runImport(PhraseFixture& f, int choice, const QStringList& files)
{
    f.test.messages.answers.enqueue(choice);
    for (const QString& file : files)
        f.test.files.openAnswers.enqueue(file);
    return f.library->ImportSentencesFromTabDelimFile();
}

void reopen(PhraseFixture& f)
{
    QVERIFY(f.library->pSentenceDB.Connect(f.databasePath(), PhraseFixture::kKey));
}

} // namespace

void ImportTest::phraseGroups()
{
    PhraseFixture f;
    // Fields: super, section, group, unused, main, sub, normal, Du, first level, last level.
    const QStringList lines = {
        "Über\t0\t1\t\tFähigkeit\t\tSatz ä\tDu ä\t1\t4",
        "Über\t0\t1\t\tFähigkeit\t\t\tDu b\t1\t4",
        "Über\t1\t2\t\tFähigkeit\tTeil\tZwei\t\t1\t4",
        "Über\t1\t02\t\tFähigkeit\tTeil\tNull zwei\t\t1\t4",
        "Über\t0\t\t\tOhne\tNr\tvorn\t\t3\t4",
        "Über\t0\t9\t\tMit\tNr\thinten\tDu hinten\t3\t4",
        "Über\t2\t10\t\tLeer\tAnfang\t\t\t1\t4",
        "Über\t2\t10\t\tLeer\tAnfang\tb\tDu b\t1\t4\tmehr Felder\tals nötig",
    };
    // CR line ends with one LF and one CRLF among them.
    const QString text = lines.mid(0, 2).join(u'\r') + u'\n' + lines.mid(2, 2).join(u'\r') + QStringLiteral("\r\n")
                         + lines.mid(4).join(u'\r');
    QStringEncoder macRoman("macintosh");
    const QString phrases = f.path(QStringLiteral("saetze.txt"));
    PhraseFixture::writeFile(phrases, macRoman.encode(text));

    // Eight lines are counted across the mixed line ends, so LF and CRLF split lines just as CR
    // does. With only one file queued, the standard table reports 0 lines and the head-grade table
    // adds no message of its own.
    QCOMPARE(runImport(f, 1, {phrases}), ImportEnd::Completed);
    QCOMPARE(plainMessages(f),
             QStringList({"IMPORT Formulierungshilfen KOMPLETT!\n\n8 Zeilen importiert.\n5 Datensätze erzeugt",
                          "IMPORT Standardformulierungen KOMPLETT!\n\n0 Zeilen importiert.", kEnd}));
    QVERIFY(!f.library->pSentenceDB.isOpen());

    reopen(f);
    // Eight lines give five records. Lines repeating a key are joined with CR, and an empty sub
    // becomes "Alle". The line without a group number lends its text to the next record, and "02"
    // counts as group 2. The id is the first level times 10000 plus the group, so 3 and 9 give
    // 30009. Fields past the tenth are ignored.
    QCOMPARE(f.select("SELECT id || ',' || Nr || ',' || Note || ',' || Startklasse || ',' || Endklasse || ',' || "
                      "Oberkategorie || ',' || Kategorie || ',' || Subkategorie || ',' || Sentences || ',' || "
                      "DuSentences FROM Saetze ORDER BY rowid"),
             QStringLiteral("10001,1,0,1,4,Über,Fähigkeit,Alle,Satz ä\r,Du ä\rDu b|"
                            "10002,2,1,1,4,Über,Fähigkeit,Teil,Zwei,|"
                            "10002,2,1,1,4,Über,Fähigkeit,Teil,Null zwei,|"
                            "30009,9,0,3,4,Über,Mit,Nr,vorn\rhinten,\rDu hinten|"
                            "10010,10,2,1,4,Über,Leer,Anfang,b,Du b"));
    // Read back, carriage returns become line ends.
    QCOMPARE(f.library->GetSentences2Category(QStringLiteral("Über"), QStringLiteral("Mit"), QStringLiteral("Nr"),
                                              QStringLiteral("0"), 3, true, false),
             QStringLiteral("\nDu hinten"));
}

void ImportTest::standardAndHeadGradeTables()
{
    PhraseFixture f;
    // The three files end their lines with CR, LF and CRLF. Apostrophes, quotes and semicolons
    // pass through unchanged.
    const QString phrases = writeTable(f, "saetze.txt", {"O\t0\t1\t\tK\tU\tS\tD\t1\t4"});
    const QString standard = writeTable(f, "standard.txt",
                                        {"Schüler's\t1\t1\t0\tSatz mit ß", "Schüler's\t1\t1\t1\tAnhang \"ü\"; ok"},
                                        QStringLiteral("\n"));
    // Head-grade fields are main, sub, group number, sentence number, text, Du text and the
    // changeable flag; every row is stored with weight 1.0.
    const QString headGrades =
        writeTable(f, "kopfnoten.txt",
                   {"Arbeit\tFleiß\t2\t0\tarbeitet mit\t\t1", "Arbeit\tFleiß\t2\t1\tsehr gut\tDu sehr gut\t0"},
                   QStringLiteral("\r\n"));

    QCOMPARE(runImport(f, 1, {phrases, standard, headGrades}), ImportEnd::Completed);
    QCOMPARE(plainMessages(f).value(1),
             QStringLiteral("IMPORT Standardformulierungen KOMPLETT!\n\n2 Zeilen importiert."));
    QCOMPARE(plainMessages(f).size(), 3);

    reopen(f);
    QCOMPARE(f.library->GetSentences2CategoryStd(QStringLiteral("Schüler's")), QStringLiteral("Satz mit ß"));
    QCOMPARE(f.library->GetAppendices2StdSentences(QStringLiteral("Schüler's"), 1),
             QStringLiteral("Anhang \"ü\"; ok"));
    QCOMPARE(f.select("SELECT Kategorie || ',' || Unterkategorie || ',' || Satzgruppennr || ',' || Satznr || ',' || "
                      "Satz || ',' || DuSatz || ',' || Gewicht || ',' || Aenderbar FROM Kopfnotensaetze "
                      "ORDER BY rowid"),
             QStringLiteral("Arbeit,Fleiß,2,0,arbeitet mit,,1.0,1|Arbeit,Fleiß,2,1,sehr gut,Du sehr gut,1.0,0"));
}

// An empty phrase file imports nothing. A line with too few fields is reported with its 1-based
// number and skipped, while an empty line is skipped silently, so 2 of the 4 standard lines are
// stored.
void ImportTest::shortLinesAndEmptyFile()
{
    PhraseFixture f;
    const QString phrases = f.path(QStringLiteral("leer.txt"));
    PhraseFixture::writeFile(phrases, QByteArray());
    const QString standard = writeTable(f, "standard.txt", {"A\t1\t1\t0\tganz", "nur\tzwei", "", "B\t1\t1\t0\tauch"});
    const QString headGrades = writeTable(f, "kopfnoten.txt", {"Arbeit\tFleiß\t2"});

    QCOMPARE(runImport(f, 1, {phrases, standard, headGrades}), ImportEnd::Completed);
    QCOMPARE(plainMessages(f),
             QStringList({"IMPORT Formulierungshilfen KOMPLETT!\n\n0 Zeilen importiert.\n0 Datensätze erzeugt",
                          "FEHLER\n\nFehler beim Importieren der Standardformulierungen!\n"
                          "Zeile 2 hat zu wenige Felder und wurde übersprungen.",
                          "IMPORT Standardformulierungen KOMPLETT!\n\n2 Zeilen importiert.",
                          "FEHLER\n\nFehler beim Importieren der Kopfnotenformulierungen!\n"
                          "Zeile 1 hat zu wenige Felder und wurde übersprungen.",
                          kEnd}));
    reopen(f);
    QCOMPARE(f.select("SELECT count(*) FROM Saetze"), QStringLiteral("0"));
    QCOMPARE(f.select("SELECT Sentence FROM Standardsaetze"), QStringLiteral("ganz|auch"));
    QCOMPARE(f.select("SELECT count(*) FROM Kopfnotensaetze"), QStringLiteral("0"));
}

// Choice 0 merges. Only the head-grade dialog is shown, and the old head-grade row gives way to
// the file's. Saetze keeps the edit made inside the pending transaction, and kEnd is the only
// plain message.
void ImportTest::mergeReplacesOnlyHeadGrades()
{
    PhraseFixture f;
    f.createDatabase();
    f.addGroups({{"O", "K", "U", 0, 1, 4, 1, "alt", ""}});
    QVERIFY(f.library->InsertKopfnotenDBRec("Alt", "Alt", 1, 0, "alt", "", "1"));
    // An edit still pending in the open database survives the import.
    QVERIFY(f.library->pSentenceDB.beginTransaction());
    QCOMPARE(f.library->PutSentences2Category("O", "K", "U", "0", 2, false, QStringLiteral("bearbeitet")),
             PutSentencesResult::Stored);
    const QString headGrades = writeTable(f, "kopfnoten.txt", {"Neu\tNeu\t3\t0\tneu\t\t1"});

    QCOMPARE(runImport(f, 0, {headGrades}), ImportEnd::Completed);
    QCOMPARE(f.test.files.openFilters.size(), 1);
    QCOMPARE(plainMessages(f), QStringList({kEnd}));
    reopen(f);
    QCOMPARE(f.select("SELECT Sentences FROM Saetze"), QStringLiteral("bearbeitet"));
    QCOMPARE(f.select("SELECT Kategorie FROM Kopfnotensaetze"), QStringLiteral("Neu"));
}

void ImportTest::cancellingLosesNothing_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("dialogs");
    // dialogs counts the file dialogs shown before the import gives up: none when the first
    // question is refused, one in a merge, two for a new database.
    QTest::newRow("first question") << -1 << 0;
    QTest::newRow("head grades of a merge") << 0 << 1;
    QTest::newRow("every table of a new database") << 1 << 2;
}

void ImportTest::cancellingLosesNothing()
{
    QFETCH(int, choice);
    QFETCH(int, dialogs);
    PhraseFixture f;
    f.createDatabase();
    f.addGroups({{"O", "K", "U", 0, 1, 4, 1, "alt", ""}});
    QVERIFY(f.library->InsertKopfnotenDBRec("Alt", "Alt", 1, 0, "alt", "", "1"));

    // No paths are queued, so every dialog is cancelled. The database must stay open with its old
    // rows.
    QCOMPARE(runImport(f, choice, {}), ImportEnd::Cancelled);
    QCOMPARE(f.test.files.openFilters.size(), dialogs);
    QVERIFY(plainMessages(f).isEmpty());
    QVERIFY(f.library->pSentenceDB.isOpen());
    QCOMPARE(f.select("SELECT Sentences FROM Saetze"), QStringLiteral("alt"));
    QCOMPARE(f.select("SELECT Kategorie FROM Kopfnotensaetze"), QStringLiteral("Alt"));
}

// The open database is Andere.fhd, so a merge finds no file at the default path. The import
// reports "Database not created", creates no file there and leaves Andere.fhd open.
void ImportTest::mergeWithoutDatabaseFile()
{
    PhraseFixture f;
    {
        SentenceDatabase other;
        QVERIFY(other.Connect(f.path(QStringLiteral("Andere.fhd")), PhraseFixture::kKey,
                              SentenceDatabase::OpenMode::CreateFile));
        QVERIFY(other.SQLExecute("CREATE TABLE Saetze (Kategorie varchar)"));
        QVERIFY(other.SQLExecute("CREATE TABLE Standardsaetze (Kategorie varchar, Katnr integer, Satznr integer, "
                                 "Appendixnr integer, Sentence varchar)"));
    }
    QVERIFY(f.library->OpenSentenceDBwithName(QStringLiteral("Andere.fhd")));
    const QString headGrades = writeTable(f, "kopfnoten.txt", {"Neu\tNeu\t3\t0\tneu\t\t1"});

    QCOMPARE(runImport(f, 0, {headGrades}), ImportEnd::DatabaseNotCreated);
    QCOMPARE(plainMessages(f), QStringList({"Database not created"}));
    QVERIFY(!QFileInfo::exists(f.databasePath()));
    // The program goes on with the database it had.
    QCOMPARE(f.library->pSentenceDB.DatabaseFile(), f.path(QStringLiteral("Andere.fhd")));
}

// 600 rows of over 150 characters each hold about 90 KB of text, well past the 40 KiB limit set
// while FileSizeLimit lives. The import still completes, but it shows a FEHLER message naming the
// text data and "zu groß".
void ImportTest::fullDiskIsReported()
{
    PhraseFixture f;
    QStringList lines;
    for (int group = 1; group <= 600; ++group)
        lines.append(QStringLiteral("Über\t0\t%1\t\tFähigkeit\tTeil\t%2\t\t1\t4").arg(group).arg(QString(150, u'x')));
    const QString phrases = writeTable(f, "saetze.txt", lines);

    {
        // Room for the new, empty tables, not for the rows: they reach the file only
        // when a batch is committed.
        const FileSizeLimit limit(40 * 1024);
        // The empty paths cancel the standard and head-grade dialogs.
        QCOMPARE(runImport(f, 1, {phrases, QString(), QString()}), ImportEnd::Completed);
    }
    const QStringList failures = plainMessages(f).filter(QStringLiteral("FEHLER"));
    // On failure, QVERIFY2 prints every plain message, to show what the import reported instead.
    QVERIFY2(!failures.isEmpty(), qPrintable(plainMessages(f).join(u'|')));
    QVERIFY2(failures.first().contains(QStringLiteral("Fehler beim Importieren der Textdaten!")),
             qPrintable(failures.first()));
    QVERIFY2(failures.first().contains(QStringLiteral("zu groß")), qPrintable(failures.first()));
}
