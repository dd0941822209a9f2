/*
 * Imports tab-separated text tables into the phrase database after the user decides, through the
 * platform's dialogs, whether to rebuild the whole file or only to replace its head-grade table.
 * run asks every question first, has PhraseLibrary create or reopen the file, and then passes each
 * chosen table to one of three import methods. Each import reads its table with readTable, filters
 * it with loadTable, and inserts its rows through the library's Insert methods inside a
 * CommitBatch, which groups them into transactions. Faults are shown as messages and the import
 * carries on. run ends by closing the database and asking for a restart.
 */
#include "PhraseImport.h"

#include "foundation/DialogFolders.h"
#include "foundation/FileTypes.h"
#include "foundation/TextNumber.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <functional>

namespace {

// The prompts and the failure headings come in one pair per table. Each failure heading goes both
// to loadTable and to the CommitBatch of the same import, so every message names the table it
// concerns.
const QString kPhrasesPrompt = QStringLiteral("Bitte wählen Sie das Textdokument mit den Formulierungshilfen aus:");
const QString kStandardPrompt =
    QStringLiteral("Bitte wählen Sie das Textdokument mit den Standardformulierungen aus:");
const QString kHeadGradesPrompt =
    QStringLiteral("Bitte wählen Sie das Textdokument mit den Kopfnotenformulierungen aus:");
const QString kPhrasesFailure = QStringLiteral("Fehler beim Importieren der Textdaten!");
const QString kStandardFailure = QStringLiteral("Fehler beim Importieren der Standardformulierungen!");
const QString kHeadGradesFailure = QStringLiteral("Fehler beim Importieren der Kopfnotenformulierungen!");

// Rows go in by transactions of a few hundred; one commit per row would make a large
// table take minutes. The rows reach the file only at the commit, so a full disk shows
// there: a failed commit is reported with its reason.
class CommitBatch {
public:
    // The transaction opens in the constructor, so the batch must exist before the first insert of
    // its table.
    CommitBatch(SentenceDatabase& db, std::function<void(const QString&)> reportFailure)
        : m_db(db), m_reportFailure(std::move(reportFailure))
    {
        m_db.beginTransaction();
    }
    // The destructor commits the rows added since the last full batch. In importPhrases and
    // importStandardSentences it runs at the end of the if block, before the completion message,
    // so a failed final commit is shown first.
    ~CommitBatch() { commit(); }
    CommitBatch(const CommitBatch&) = delete;
    CommitBatch& operator=(const CommitBatch&) = delete;

    void rowDone()
    {
        // Every 500th row closes the transaction and opens the next one. Example: 1200 rows are
        // committed at rows 500 and 1000, and the destructor commits the last 200.
        if (++m_rows % 500 == 0) {
            commit();
            m_db.beginTransaction();
        }
    }

private:
    void commit()
    {
        if (!m_db.Commit())
            m_reportFailure(m_db.ErrorMessage());
    }

    SentenceDatabase& m_db;
    std::function<void(const QString&)> m_reportFailure;
    // This counts rowDone calls. For the phrase table these are groups, not lines.
    int m_rows = 0;
};

// Group number, first and last class level, compared as they are written.
QString groupKey(const QStringList& fields)
{
    // The record needs at least 10 fields, which loadTable's fieldCount of 10 ensures for phrase
    // records. Lines share a group only when all three texts match exactly, so "5" and "05" count
    // as different groups.
    return fields[2] + u'\t' + fields[8] + u'\t' + fields[9];
}

} // namespace

PhraseImport::PhraseImport(PhraseLibrary& library) : m_library(library) {}

ImportEnd PhraseImport::run()
{
    MessageSeam& messages = *m_library.platform().messages;
    const int choice = messages.showMessage(
        QStringLiteral("Alte Datenbank löschen?"),
        QStringLiteral("Soll die bestehende Datenbank gelöscht und eine neue Fassung erzeugt werden? Oder soll die "
                       "alte Datenbank weiterverwendet und um die Kopfnotensätze ergänzt werden?"),
        QStringLiteral("Löschen und neue"), QStringLiteral("Alte ergänzen"), QStringLiteral("Abbrechen"), nullptr);
    // -1 ends the import with no change. 1 rebuilds the file. Any other answer keeps the file; in
    // both kept and rebuilt files the head-grade table is dropped and created anew by CreateDB
    // below.
    if (choice == -1)
        return ImportEnd::Cancelled;
    const bool newFile = choice == 1;

    // Every table is chosen before the old database is touched, so that cancelling
    // the choices loses nothing.
    QString phrasesPath;
    QString standardPath;
    // The standard table is asked for only after a phrase table was chosen, and it is imported
    // only together with one.
    if (newFile) {
        phrasesPath = chooseTable(kPhrasesPrompt);
        if (!phrasesPath.isEmpty())
            standardPath = chooseTable(kStandardPrompt);
    }
    const QString headGradesPath = chooseTable(kHeadGradesPrompt);
    // When the existing file is kept, phrasesPath stays empty, so cancelling the head-grade choice
    // cancels the whole import.
    if (phrasesPath.isEmpty() && headGradesPath.isEmpty())
        return ImportEnd::Cancelled;

    // The name is read before Close so that the old file can be reopened if creating fails.
    const QString previousDatabase = m_library.pSentenceDB.DatabaseFile();
    m_library.pSentenceDB.Close();
    // newFile decides whether the file is deleted and whether Saetze and Standardsaetze are
    // created. On success CreateDB makes the new connection pSentenceDB, which every import below
    // writes to.
    if (!m_library.CreateDB(PhraseLibrary::kDefaultDatabaseName, newFile, newFile, newFile, true)) {
        messages.showPlain(QStringLiteral("Database not created"));
        // Carry on with the database that was open, where it still exists.
        if (!previousDatabase.isEmpty() && QFileInfo::exists(previousDatabase))
            m_library.OpenSentenceDBwithName(previousDatabase);
        return ImportEnd::DatabaseNotCreated;
    }
    if (!phrasesPath.isEmpty()) {
        importPhrases(phrasesPath);
        // standardPath may be empty here. importStandardSentences then only reports zero lines.
        importStandardSentences(standardPath);
    }
    if (!headGradesPath.isEmpty())
        importHeadGrades(headGradesPath);
    // The file is closed rather than reread. The result is Completed even when single rows failed,
    // since those were reported one by one.
    m_library.pSentenceDB.Close();
    messages.showPlain(QStringLiteral("Das Programm wird nun beendet und kann neu gestartet werden!"));
    return ImportEnd::Completed;
}

QString PhraseImport::chooseTable(const QString& prompt)
{
    return m_library.platform().files->getOpenFileName({QStringLiteral("Texttabelle öffnen..."), prompt,
                                                        DialogFolders::documents(),
                                                        FileTypes::nameFilter(QStringLiteral("application/text"))});
}

bool PhraseImport::readTable(const QString& path, QList<Record>* records, QString* error)
{
    records->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(QFileInfo(path).fileName());
        return false;
    }
    // "macintosh" is the codec name for Mac Roman. If the system lacks that codec, the read fails
    // with a message.
    QStringDecoder decoder("macintosh");
    if (!decoder.isValid()) {
        *error = QStringLiteral("Der Zeichensatz Mac Roman wird auf diesem System nicht unterstützt.");
        return false;
    }
    const QString text = decoder.decode(file.readAll());

    int lineNumber = 0;
    qsizetype start = 0;
    const qsizetype size = text.size();
    // The loop runs one step past the end. At i == size the check falls through as if a line end
    // stood there, so a last line without a line end is still taken.
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && text[i] != u'\r' && text[i] != u'\n')
            continue;
        // Blank lines still count, so lineNumber matches the line in the file. Example: "a\n\nb"
        // yields records numbered 1 and 3.
        ++lineNumber;
        const QStringView line = QStringView(text).mid(start, i - start);
        if (!line.isEmpty())
            records->append({lineNumber, line.toString().split(u'\t')});
        // A CR directly followed by an LF ends one line, not two. Example: in "a\r\nb", at i = 1
        // the LF at 2 is skipped, start becomes 3, and "b" becomes record 2.
        if (i + 1 < size && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return true;
}

bool PhraseImport::loadTable(const QString& path, int fieldCount, const QString& failure, QList<Record>* records)
{
    QString error;
    if (!readTable(path, records, &error)) {
        showFailure(failure, error);
        return false;
    }
    // Dropping short records here lets the imports index fields up to fieldCount - 1 without
    // checks. The load still succeeds when every record is dropped.
    records->removeIf([&](const Record& record) {
        if (record.fields.size() >= fieldCount)
            return false;
        showFailure(failure,
                    QStringLiteral("Zeile %1 hat zu wenige Felder und wurde übersprungen.").arg(record.lineNumber));
        return true;
    });
    return true;
}

void PhraseImport::showFailure(const QString& failure, const QString& detail)
{
    QString text = QStringLiteral("FEHLER\n\n") + failure;
    if (!detail.isEmpty())
        text += u'\n' + detail;
    m_library.platform().messages->showPlain(text);
}

void PhraseImport::importPhrases(const QString& path)
{
    // Consecutive lines with the same group key are the variants of one phrase group,
    // joined by carriage returns. Both forms always get the same number of variants.
    int lineCount = 0;
    int groupCount = 0;
    QList<Record> records;
    if (loadTable(path, 10, kPhrasesFailure, &records)) {
        CommitBatch batch(m_library.pSentenceDB,
                          [this](const QString& reason) { showFailure(kPhrasesFailure, reason); });
        QStringList held;
        QString variants;
        QString duVariants;
        // Writes the joined texts with the category, section, class levels and group number of the
        // last held line, then empties both texts. groupCount counts only successful inserts.
        // InsertDBRec has already shown the database's message; this adds the table's heading.
        auto writeHeld = [&] {
            if (m_library.InsertDBRec(held[0], held[4], held[5], leadingInteger(held[1]), leadingInteger(held[8]),
                                      leadingInteger(held[9]), leadingInteger(held[2]), variants, duVariants))
                ++groupCount;
            else
                showFailure(kPhrasesFailure);
            variants.clear();
            duVariants.clear();
            batch.rowDone();
        };
        // Example: lines with keys K, K, L and texts a, b, c. a is held. b adds a CR, giving
        // "a\rb". c writes that group under the second line's fields and starts "c", which is
        // written after the loop.
        for (const Record& record : std::as_const(records)) {
            const QStringList& fields = record.fields;
            // A held line without group number is no group of its own: its texts
            // join the next line's group.
            if (!held.isEmpty() && !held[2].isEmpty() && groupKey(fields) != groupKey(held)) {
                writeHeld();
            } else if (!variants.isEmpty() || !duVariants.isEmpty()) {
                // Both strings get the separator even when one of them is still empty, so the two
                // forms keep equal variant counts.
                variants += u'\r';
                duVariants += u'\r';
            }
            held = fields;
            variants += fields[6];
            duVariants += fields[7];
            ++lineCount;
        }
        // A line is still held whenever any line was read. With no records nothing is written.
        if (lineCount > 0)
            writeHeld();
    }
    // The totals are shown even when loadTable failed, then as zero lines and zero records.
    m_library.platform().messages->showPlain(QStringLiteral("IMPORT Formulierungshilfen KOMPLETT!\n\n%1 Zeilen "
                                                            "importiert.\n%2 Datensätze erzeugt")
                                                 .arg(lineCount)
                                                 .arg(groupCount));
}

void PhraseImport::importStandardSentences(const QString& path)
{
    int lineCount = 0;
    QList<Record> records;
    if (!path.isEmpty() && loadTable(path, 5, kStandardFailure, &records)) {
        CommitBatch batch(m_library.pSentenceDB,
                          [this](const QString& reason) { showFailure(kStandardFailure, reason); });
        for (const Record& record : std::as_const(records)) {
            const QStringList& f = record.fields;
            // Fields 1 to 3 are converted with leadingInteger, in the order category number,
            // sentence number, appendix number. lineCount counts attempted rows, failed ones
            // included.
            if (!m_library.InsertStdDBRec(f[0], leadingInteger(f[1]), leadingInteger(f[2]), leadingInteger(f[3]), f[4]))
                showFailure(kStandardFailure);
            ++lineCount;
            batch.rowDone();
        }
    }
    m_library.platform().messages->showPlain(
        QStringLiteral("IMPORT Standardformulierungen KOMPLETT!\n\n%1 Zeilen importiert.").arg(lineCount));
}

void PhraseImport::importHeadGrades(const QString& path)
{
    QList<Record> records;
    // The head-grade import shows no completion message. A failed load ends here after loadTable's
    // message.
    if (!loadTable(path, 7, kHeadGradesFailure, &records))
        return;
    CommitBatch batch(m_library.pSentenceDB,
                      [this](const QString& reason) { showFailure(kHeadGradesFailure, reason); });
    for (const Record& record : std::as_const(records)) {
        const QStringList& f = record.fields;
        // Field 6 is passed on unchanged as the Aenderbar value.
        if (!m_library.InsertKopfnotenDBRec(f[0], f[1], leadingInteger(f[2]), leadingInteger(f[3]), f[4], f[5], f[6]))
            showFailure(kHeadGradesFailure);
        batch.rowDone();
    }
}
