/*
 * Serves the phrase database to the windows. It opens the database, possibly on a background
 * thread, creates its schema, and answers the category-tree, phrase-group, standard-sentence and
 * head-grade queries. pSentenceDB is the single connection that every method reads and writes;
 * CreateDB and OpenSentenceDBwithName replace it. Tree queries first call m_tree.prepare for the
 * class level and then read temp.PhraseGroups; CreateDB and each phrase insert call
 * m_tree.invalidate. Results go back as text with one entry per line, some through the public pQX
 * fields. The import runs through PhraseImport, which calls back into the Insert methods.
 */
#include "PhraseLibrary.h"

#include "PhraseDatabaseOpening.h"
#include "PhraseImport.h"
#include "foundation/DatabaseCopy.h"
#include "foundation/DatabaseKey.h"
#include "foundation/FileTypes.h"
#include "foundation/PreferencesClass.h"
#include "foundation/PreferencesFile.h"
#include "foundation/TextNumber.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <optional>
#include <string>

namespace {

const QString kDatabaseDialogTitle = QStringLiteral("Datenbank auswählen...");

// The schema text is stored in the file as written; keep it byte for byte.
const QByteArray kCreateSaetze = "CREATE TABLE Saetze (\r   Oberkategorie VarChar, \r   Endklasse Integer, "
                                 "\r   id Integer, \r   Kategorie VarChar, \r   Note Integer, \r   Nr Integer, "
                                 "\r   Sentences Binary, \r   Startklasse Integer, \r   Subkategorie VarChar, "
                                 "\r   DuSentences Binary)";
const QByteArray kCreateStandardsaetze =
    "CREATE TABLE Standardsaetze (Kategorie varchar, Katnr integer, Satznr integer, Appendixnr integer, "
    "Sentence varchar)";
// Dropping first lets CreateDB replace the head-grade table of an existing file instead of failing
// because the table exists.
const QByteArray kDropKopfnotensaetze = "DROP TABLE IF EXISTS Kopfnotensaetze";
const QByteArray kCreateKopfnotensaetze =
    "CREATE TABLE Kopfnotensaetze (Kategorie varchar, Unterkategorie varchar, Satzgruppennr integer, "
    "Satznr integer, Satz varchar, DuSatz varchar, Gewicht float, Aenderbar integer)";

// Empty when the key file cannot be read; the start-up says why when the database then
// does not open.
QByteArray phraseDatabaseKey()
{
    return DatabaseKey::read().key();
}

QString inApplicationFolder(const QString& path)
{
    // QDir::filePath returns an absolute name unchanged. A full path kept by storedDatabaseName is
    // therefore opened where it is, and a bare name in the application folder.
    return QDir(AppPaths::applicationFolder()).filePath(path);
}

std::unique_ptr<PhraseDatabaseOpening> openingOf(const QString& path)
{
    // A missing file starts no thread and yields null, which callers take as nothing to wait for.
    // The key is read on the calling thread before the opening starts.
    if (!QFileInfo::exists(path))
        return nullptr;
    return std::make_unique<PhraseDatabaseOpening>(path, phraseDatabaseKey());
}

// The windows pass the class level as the text of their pop-up menu.
std::optional<int> classLevelNumber(const QString& classLevel)
{
    bool ok = false;
    // The text is trimmed before it is converted. " 7 " gives 7, while "7a" or an empty text gives
    // no level, and the tree methods then return empty results.
    const int level = classLevel.trimmed().toInt(&ok);
    return ok ? std::optional<int>(level) : std::nullopt;
}

// The column with the variants of the chosen address form, from a fixed pair.
QByteArray selectVariantsByRowid(bool useDu)
{
    // Column 1, Nr, is the group number that numberedVariants puts in front of each variant.
    return useDu ? "SELECT DuSentences, Nr FROM Saetze WHERE rowid = ?1"
                 : "SELECT Sentences, Nr FROM Saetze WHERE rowid = ?1";
}

QByteArray updateVariantsByRowid(bool useDu)
{
    return useDu ? "UPDATE Saetze SET DuSentences = ?1 WHERE rowid = ?2"
                 : "UPDATE Saetze SET Sentences = ?1 WHERE rowid = ?2";
}

// The phrase groups at one place of the tree for the class level prepared in the
// tree copy, in the order of Saetze. A null ?2 matches every super category.
const QByteArray kFindGroup = "SELECT rid FROM temp.PhraseGroups WHERE Level = ?1 AND Kategorie = ?3 "
                              "AND Subkategorie = ?4 AND Note = ?5 AND (?2 IS NULL OR Oberkategorie = ?2) ORDER BY rid";

// kFindGroup bound and not yet stepped; without a super category it matches every one.
SqlQuery findGroups(SentenceDatabase& db, int classLevel, const QString* superCategory, const QString& mainCategory,
                    const QString& subCategory, const QString& section)
{
    // The caller steps the query. readVariants uses only the first row in rid order, while
    // writeVariants also checks for a second row.
    SqlQuery find = db.query(kFindGroup);
    find.bind(1, classLevel);
    if (superCategory)
        find.bind(2, *superCategory);
    else
        find.bindNull(2);
    find.bind(3, mainCategory).bind(4, subCategory).bind(5, section);
    return find;
}

// Every row's first column as one line. The bytes are gathered first and decoded
// once: long lists would otherwise spend most of their time on small strings.
QString joinLines(SqlQuery& query)
{
    // No rows give an empty string. Rows are joined without a trailing line feed, so rows "a" and
    // "b" give "a\nb".
    std::string lines;
    bool first = true;
    while (query.next()) {
        if (!first)
            lines += '\n';
        lines += query.utf8(0);
        first = false;
    }
    return QString::fromStdString(lines);
}

QString variantsText(const QString& stored)
{
    // Stored variants are separated by carriage returns, and the windows get line feeds: "a\rb"
    // becomes "a\nb".
    QString text = stored;
    text.replace(u'\r', u'\n');
    return text;
}

// "main : rest" or "main: rest", where rest is "sub N" with the section digit last.
struct CategoryLine {
    QString mainCategory;
    QString subCategory;
    QString section;
};

CategoryLine splitCategoryLine(const QString& line, const QString& separator)
{
    // value() gives empty text for a missing field, so a line without the separator yields an
    // empty rest and an empty section.
    const QStringList fields = line.split(separator);
    const QString rest = fields.value(1).trimmed();
    // The guard keeps chopped(1) from running on an empty rest. The section is only the last
    // character. Example: "Deutsch : Lesen 3" gives "Deutsch", "Lesen" and "3", while a rest of
    // "Lesen 12" would give "Lesen 1" and "2".
    return {fields.value(0).trimmed(), rest.chopped(rest.isEmpty() ? 0 : 1).trimmed(), rest.right(1)};
}

} // namespace

PhraseLibrary::PhraseLibrary(const Platform& platform, PreferencesClass& prefs)
    : m_platform(platform), m_prefs(prefs)
{
}

PhraseLibrary::~PhraseLibrary() = default;

// --- Opening and creating ---

std::unique_ptr<PhraseDatabaseOpening> PhraseLibrary::beginStartUpOpening()
{
    // Reading no file at all would count as the first launch: only a file that is there is read.
    const PreferencesFile preferences;
    const bool stored = QFileInfo::exists(preferences.currentPath()) || QFileInfo::exists(preferences.previousPath());
    const QString storedName = stored ? preferences.read(nullptr)->GetSentencesDBName() : kDefaultDatabaseName;
    // An installed program opens the teacher's copy; one still to be made is opened later.
    const QString copy = DatabaseCopy::copyFor(storedName);
    return openingOf(inApplicationFolder(copy.isEmpty() ? storedName : copy));
}

void PhraseLibrary::keepOpening(std::unique_ptr<PhraseDatabaseOpening> opening)
{
    m_opening = std::move(opening);
}

bool PhraseLibrary::openInBackground(const QString& fileName)
{
    const QString path = inApplicationFolder(fileName);
    // Both paths come from inApplicationFolder and are compared as strings. A matching opening
    // keeps running, and no second one is started.
    if (m_opening && m_opening->path() == path)
        return true;
    // One begun for another file (the teacher's copy is opened instead) ends on its own:
    // waiting for it would cost a key derivation.
    if (m_opening)
        m_abandonedOpening = std::move(m_opening);
    // Moving into m_abandonedOpening destroys any earlier abandoned opening, which blocks until
    // its thread ends, so at most one is kept. The result is false, with no opening, when the file
    // does not exist.
    m_opening = openingOf(path);
    return m_opening != nullptr;
}

bool PhraseLibrary::OpenSentenceDBwithName(const QString& fileName)
{
    // An opening started for another file is waited for and dropped.
    const std::unique_ptr<PhraseDatabaseOpening> started = std::move(m_opening);
    // The old connection is closed before any dialog. A cancelled choice therefore leaves no
    // database open and returns false.
    pSentenceDB.Close();
    QString path = inApplicationFolder(fileName);
    bool picked = false;
    // A missing file is replaced by the user's choice. Only a chosen file has its name written to
    // the preferences below.
    if (!QFileInfo::exists(path)) {
        path = ChooseDB();
        picked = true;
    }
    if (path.isEmpty())
        return false;

    // The background opening is used only for the same path; otherwise the file is opened here, on
    // the calling thread. In both cases `started` is destroyed at return and waits for any thread
    // that was not taken.
    PhraseDatabaseConnection connection = started && started->path() == path
                                              ? started->take()
                                              : PhraseDatabaseOpening::open(path, phraseDatabaseKey());
    // This is set before the open check, so after a failed open the caller can tell a file held by
    // another program apart from other failures.
    m_databaseInUse = connection.inUse;
    if (!connection.db.isOpen())
        return false;
    pSentenceDB = std::move(connection.db);
    if (picked)
        m_prefs.SetSentencesDBName(storedDatabaseName(path));
    return true;
}

QString PhraseLibrary::storedDatabaseName(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo applicationFolder(AppPaths::applicationFolder());
    // Canonical paths resolve links and relative spellings before the comparison. A file directly
    // in the application folder is stored by its bare name; any other file, one in a subfolder
    // included, is stored by its absolute path.
    if (file.absoluteDir().canonicalPath() == applicationFolder.canonicalFilePath())
        return file.fileName();
    return file.absoluteFilePath();
}

QString PhraseLibrary::ChooseDB()
{
    return m_platform.files->getOpenFileName({kDatabaseDialogTitle,
                                              QStringLiteral("Bitte Datenbank mit den Formulierungshilfen auswählen"),
                                              AppPaths::applicationFolder(),
                                              FileTypes::nameFilter(QStringLiteral("RORiz/SentenceDB"))});
}

bool PhraseLibrary::CreateDB(const QString& path, bool newFile, bool createSaetze, bool createStandardsaetze,
                             bool createKopfnotensaetze)
{
    const QString file = inApplicationFolder(path);
    // A created file is always encrypted: without the key nothing is created.
    const QByteArray key = phraseDatabaseKey();
    // This returns before anything is deleted, so a missing key leaves an existing file untouched.
    if (key.isEmpty())
        return false;
    if (newFile) {
        const QFileInfo info(file);
        // Only a regular file is removed; a folder of that name is left in place.
        if (info.exists() && !info.isDir())
            QFile::remove(file);
    }
    SentenceDatabase db;
    const auto mode = newFile ? SentenceDatabase::OpenMode::CreateFile : SentenceDatabase::OpenMode::ExistingFile;
    if (!db.Connect(file, key, mode))
        return false;

    bool allDone = true;
    // Every requested statement runs even after one fails, and each failure is shown with the
    // database's message. The result is false if any failed.
    auto run = [&](const QByteArray& statement) {
        if (!db.SQLExecute(statement)) {
            m_platform.messages->showPlain(db.ErrorMessage());
            allDone = false;
        }
    };
    if (createSaetze)
        run(kCreateSaetze);
    if (createStandardsaetze)
        run(kCreateStandardsaetze);
    if (createKopfnotensaetze) {
        run(kDropKopfnotensaetze);
        run(kCreateKopfnotensaetze);
    }
    // On failure the new connection goes out of scope with db, and pSentenceDB keeps what it held
    // before. When newFile is set, the old file has already been deleted by then.
    if (!allDone)
        return false;
    pSentenceDB = std::move(db);
    // The tree copy built from the earlier database no longer applies to this one.
    m_tree.invalidate();
    return true;
}

bool PhraseLibrary::SentenceDBisEditable() const
{
    // All three must hold: an open connection, one not opened read-only, and a file the process
    // may write.
    return pSentenceDB.isOpen() && !pSentenceDB.isReadOnly() && QFileInfo(pSentenceDB.DatabaseFile()).isWritable();
}

// --- Category tree ---

int PhraseLibrary::GetCategories(const QString& classLevel)
{
    // Both outputs are cleared first, so a bad level or a failed preparation leaves them empty.
    // The return value is 0 in every case.
    pQXCategories.clear();
    pQXCategoriesSuperCat.clear();
    const auto level = classLevelNumber(classLevel);
    if (!level || !m_tree.prepare(pSentenceDB, *level))
        return 0;
    SqlQuery query = pSentenceDB.query("SELECT Oberkategorie, Kategorie, Subkategorie FROM temp.PhraseGroups "
                                       "WHERE Level = ?1 AND InTree = 1 ORDER BY Nr, rid");
    query.bind(1, *level);
    // The two strings are built in step, so line n of pQXCategories belongs to line n of
    // pQXCategoriesSuperCat. Example: a row ("A", "Deutsch", "Lesen") adds "Deutsch : Lesen" to
    // the first and "A" to the second.
    std::string lines;
    std::string superCategories;
    bool first = true;
    while (query.next()) {
        if (!first) {
            lines += '\n';
            superCategories += '\n';
        }
        lines += query.utf8(1);
        lines += " : ";
        lines += query.utf8(2);
        superCategories += query.utf8(0);
        first = false;
    }
    pQXCategories = QString::fromStdString(lines);
    pQXCategoriesSuperCat = QString::fromStdString(superCategories);
    return 0;
}

int PhraseLibrary::GetSuperCategories(const QString& classLevel)
{
    pQXSuperCategories.clear();
    const auto level = classLevelNumber(classLevel);
    if (!level || !m_tree.prepare(pSentenceDB, *level))
        return 0;
    // INDEXED BY makes SQLite use PhraseGroupsInTableOrder, and the statement fails to prepare if
    // the tree copy lacks that index. DISTINCT lists each super category once.
    SqlQuery query = pSentenceDB.query("SELECT DISTINCT Oberkategorie FROM temp.PhraseGroups "
                                       "INDEXED BY PhraseGroupsInTableOrder "
                                       "WHERE Level = ?1 AND InTree = 1 ORDER BY Nr");
    query.bind(1, *level);
    pQXSuperCategories = joinLines(query);
    return 0;
}

QString PhraseLibrary::GetMainCats(const QString& classLevel, const QString& superCategory)
{
    const auto level = classLevelNumber(classLevel);
    if (!level || !m_tree.prepare(pSentenceDB, *level))
        return {};
    SqlQuery query = pSentenceDB.query("SELECT DISTINCT Kategorie FROM temp.PhraseGroups "
                                       "INDEXED BY PhraseGroupsInTableOrder "
                                       "WHERE Level = ?1 AND InTree = 1 AND Oberkategorie = ?2 ORDER BY Nr");
    query.bind(1, *level).bind(2, superCategory);
    return joinLines(query);
}

QString PhraseLibrary::GetSubCats(const QString& classLevel, const QString& superCategory,
                                  const QString& mainCategory)
{
    const auto level = classLevelNumber(classLevel);
    if (!level || !m_tree.prepare(pSentenceDB, *level))
        return {};
    SqlQuery query = pSentenceDB.query("SELECT DISTINCT Subkategorie FROM temp.PhraseGroups "
                                       "INDEXED BY PhraseGroupsInTableOrder WHERE Level = ?1 "
                                       "AND InTree = 1 AND Oberkategorie = ?2 AND Kategorie = ?3 ORDER BY Nr");
    query.bind(1, *level).bind(2, superCategory).bind(3, mainCategory);
    return joinLines(query);
}

QString PhraseLibrary::GetSubCatSections(const QString& classLevel, const QString& superCategory,
                                         const QString& mainCategory, const QString& subCategory)
{
    const auto level = classLevelNumber(classLevel);
    if (!level || !m_tree.prepare(pSentenceDB, *level))
        return {};
    // Sections, unlike the other tree levels, are not limited to InTree rows, and they are sorted
    // by Note instead of Nr.
    SqlQuery query = pSentenceDB.query("SELECT DISTINCT Note FROM temp.PhraseGroups WHERE Level = ?1 "
                                       "AND Oberkategorie = ?2 AND Kategorie = ?3 AND Subkategorie = ?4 ORDER BY Note");
    query.bind(1, *level).bind(2, superCategory).bind(3, mainCategory).bind(4, subCategory);
    return joinLines(query);
}

// --- Phrase groups ---

QString PhraseLibrary::readVariants(const QString* superCategory, const QString& mainCategory,
                                    const QString& subCategory, const QString& section, int classLevel, bool useDu,
                                    bool numbered)
{
    if (!m_tree.prepare(pSentenceDB, classLevel))
        return {};
    qint64 rowid = 0;
    {
        // More than one match is not reported here; only the first in rid order is read.
        SqlQuery find = findGroups(pSentenceDB, classLevel, superCategory, mainCategory, subCategory, section);
        if (!find.next())
            return {};
        rowid = find.integer(0);
    }
    SqlQuery fetch = pSentenceDB.query(selectVariantsByRowid(useDu));
    if (!fetch.bind(1, rowid).next())
        return {};
    // Numbered output takes the group number from column 1 of the same row.
    return numbered ? numberedVariants(fetch.text(0), fetch.integer(1)) : variantsText(fetch.text(0));
}

QString PhraseLibrary::numberedVariants(const QString& storedVariants, qint64 groupNr)
{
    if (storedVariants.isEmpty())
        return {};
    // Example: group 12 stored as "a\rb" gives "12-1  a\n12-2  b\n", with a line feed after every
    // line. An empty group gives empty text.
    const QString groupPrefix = QString::number(groupNr) + u'-';
    QString list;
    const QStringList variants = variantsText(storedVariants).split(u'\n');
    for (qsizetype i = 0; i < variants.size(); ++i)
        list += groupPrefix + QString::number(i + 1) + QStringLiteral("  ") + variants[i] + u'\n';
    return list;
}

PutSentencesResult PhraseLibrary::writeVariants(const QString* superCategory, const QString& mainCategory,
                                                const QString& subCategory, const QString& section, int classLevel,
                                                bool useDu, const QString& variants)
{
    if (!m_tree.prepare(pSentenceDB, classLevel))
        return PutSentencesResult::DatabaseError;
    qint64 rowid = 0;
    {
        SqlQuery find = findGroups(pSentenceDB, classLevel, superCategory, mainCategory, subCategory, section);
        // A failed step counts as DatabaseError, and no row at all counts as NoSuchGroup.
        if (!find.next())
            return find.failed() ? PutSentencesResult::DatabaseError : PutSentencesResult::NoSuchGroup;
        rowid = find.integer(0);
        // A second match means the place is ambiguous, so nothing is written.
        if (find.next())
            return PutSentencesResult::SeveralGroups;
    }
    SqlQuery update = pSentenceDB.query(updateVariantsByRowid(useDu));
    // The text is stored as given; line feeds are not turned back into carriage returns here.
    return update.bind(1, variants).bind(2, rowid).exec() ? PutSentencesResult::Stored
                                                          : PutSentencesResult::DatabaseError;
}

QString PhraseLibrary::GetSentences2Category(const QString& superCategory, const QString& mainCategory,
                                             const QString& subCategory, const QString& section, int classLevel,
                                             bool useDu, bool numbered)
{
    return readVariants(&superCategory, mainCategory, subCategory, section, classLevel, useDu, numbered);
}

QString PhraseLibrary::GetSentences2Category(const QString& categoryLine, int classLevel, bool useDu, bool numbered)
{
    // The read form splits at " : " with spaces, while the write form below splits at ":" and then
    // trims. Neither passes a super category, so a group is matched in any super category.
    const CategoryLine line = splitCategoryLine(categoryLine, QStringLiteral(" : "));
    return readVariants(nullptr, line.mainCategory, line.subCategory, line.section, classLevel, useDu, numbered);
}

PutSentencesResult PhraseLibrary::PutSentences2Category(const QString& superCategory, const QString& mainCategory,
                                                        const QString& subCategory, const QString& section,
                                                        int classLevel, bool useDu, const QString& variants)
{
    return writeVariants(&superCategory, mainCategory, subCategory, section, classLevel, useDu, variants);
}

PutSentencesResult PhraseLibrary::PutSentences2Category(const QString& categoryLine, int classLevel, bool useDu,
                                                        const QString& variants)
{
    const CategoryLine line = splitCategoryLine(categoryLine, QStringLiteral(":"));
    return writeVariants(nullptr, line.mainCategory, line.subCategory, line.section, classLevel, useDu, variants);
}

// --- Sentence numbers and random variant ---

QString PhraseLibrary::GetSentences2CatNumber(int groupNr, const QString& classLevel, bool useDu)
{
    const auto level = classLevelNumber(classLevel);
    if (!level || !m_tree.prepare(pSentenceDB, *level))
        return {};
    qint64 rowid = 0;
    {
        // groupNr is matched against Nr, the group number written by the import. If several rows
        // match, the first in rid order is used.
        SqlQuery find =
            pSentenceDB.query("SELECT rid FROM temp.PhraseGroups WHERE Level = ?1 AND Nr = ?2 ORDER BY rid");
        if (!find.bind(1, *level).bind(2, groupNr).next())
            return {};
        rowid = find.integer(0);
    }
    SqlQuery fetch = pSentenceDB.query(selectVariantsByRowid(useDu));
    return fetch.bind(1, rowid).next() ? variantsText(fetch.text(0)) : QString();
}

QString PhraseLibrary::getSentence2Number(int groupNr, int variantNr, const QString& classLevel, bool useDu)
{
    const QString variants = GetSentences2CatNumber(groupNr, classLevel, useDu);
    // variantNr counts from 1, and value() returns empty text past the end: with "a\nb", variant 3
    // gives empty text.
    if (variants.isEmpty() || variantNr < 1)
        return {};
    return variants.split(u'\n').value(variantNr - 1);
}

QString PhraseLibrary::getSentences2NumList(const QString& numberList, const QString& classLevel)
{
    QString result;
    // Example: "12-2, 7-1" looks up variant 2 of group 12 and variant 1 of group 7. An item that
    // does not split into exactly two parts at '-' is skipped without any message.
    for (const QString& field : numberList.split(u',')) {
        const QString item = field.trimmed();
        const QStringList numbers = item.split(u'-');
        if (numbers.size() != 2)
            continue;
        // The address form is read from the preferences again for every item.
        const bool useDu = m_prefs.GetUseDu();
        QString text = getSentence2Number(leadingInteger(numbers[0].trimmed()), leadingInteger(numbers[1].trimmed()),
                                          classLevel, useDu);
        if (text.isEmpty()) {
            text = QStringLiteral(" ***") + item
                   + QStringLiteral(": Kein Formulierungsbaustein mit dieser Satznummer!");
            if (useDu)
                text += QStringLiteral(" Sie haben bei den Voreinstellungen die Du-Form eingestellt!");
            text += QStringLiteral("*** ");
        }
        // Each item, found text or marker alike, is preceded by one space, so a result that is not
        // empty starts with a space.
        result += u' ' + text;
    }
    return result;
}

QString PhraseLibrary::GetRandSentence2Category(const QString& superCategory, const QString& mainCategory,
                                                const QString& subCategory, const QString& section, int classLevel,
                                                bool useDu)
{
    const QString variants =
        GetSentences2Category(superCategory, mainCategory, subCategory, section, classLevel, useDu, false);
    if (variants.isEmpty())
        return {};
    const QStringList lines = variants.split(u'\n');
    // variants is not empty here, so there is at least one line, and bounded(n) returns an index
    // from 0 to n - 1.
    return lines[QRandomGenerator::global()->bounded(int(lines.size()))];
}

// --- Standard sentences ---

int PhraseLibrary::GetStdCategories()
{
    pStdQXCategories.clear();
    // The output is cleared first. The return value is 0 in every case.
    SqlQuery query = pSentenceDB.query("SELECT DISTINCT Kategorie FROM Standardsaetze ORDER BY Kategorie");
    pStdQXCategories = joinLines(query);
    return 0;
}

QString PhraseLibrary::GetSentences2CategoryStd(const QString& category)
{
    // Appendixnr 0 marks a main sentence; rows above 0 are its appendices, read by sentence number
    // below. With no ORDER BY, rows come in the order the database returns them.
    SqlQuery query = pSentenceDB.query("SELECT Sentence FROM Standardsaetze WHERE Kategorie = ?1 AND Appendixnr = 0");
    query.bind(1, category);
    return joinLines(query);
}

QString PhraseLibrary::GetAppendices2StdSentences(const QString& category, int sentenceNr)
{
    SqlQuery query = pSentenceDB.query(
        "SELECT Sentence FROM Standardsaetze WHERE Kategorie = ?1 AND Satznr = ?2 AND Appendixnr > 0");
    query.bind(1, category).bind(2, sentenceNr);
    return joinLines(query);
}

// --- Head grades ---

QString PhraseLibrary::GetKopfnotenMainCats()
{
    // Satznr 0 rows are the criterion rows. Ordering by Satzgruppennr keeps the categories in
    // group order.
    SqlQuery query = pSentenceDB.query(
        "SELECT DISTINCT Kategorie FROM Kopfnotensaetze WHERE Satznr = 0 ORDER BY Satzgruppennr");
    return joinLines(query);
}

QString PhraseLibrary::GetKopfnotenSubCats(const QString& mainCategory)
{
    SqlQuery query = pSentenceDB.query("SELECT DISTINCT Unterkategorie FROM Kopfnotensaetze "
                                       "WHERE Kategorie = ?1 AND Satznr = 0 ORDER BY Satzgruppennr");
    query.bind(1, mainCategory);
    return joinLines(query);
}

QString PhraseLibrary::getKopfnotenSentence(const QString& sgn, int rating, bool /*isMale*/, bool useDu)
{
    // School mark 6 - rating is the row's Satznr; no rating reads the criterion row.
    const int sentenceNr = rating >= 1 ? 6 - rating : 0;
    // Example: rating 1 reads Satznr 5 and rating 5 reads Satznr 1. Column 1 holds the du form.
    SqlQuery query = pSentenceDB.query("SELECT Satz, DuSatz FROM Kopfnotensaetze "
                                       "WHERE Satzgruppennr = ?1 AND Satznr = ?2 ORDER BY Satzgruppennr");
    if (!query.bind(1, sgn).bind(2, sentenceNr).next())
        return {};
    return query.text(useDu ? 1 : 0);
}

bool PhraseLibrary::PutGewicht2SGN(const QString& mainCategory, const QString& subCategory, const QString& sgn,
                                   double weight)
{
    SqlQuery update = pSentenceDB.query("UPDATE Kopfnotensaetze SET Gewicht = ?1 WHERE Satzgruppennr = ?2 "
                                        "AND Kategorie = ?3 AND Unterkategorie = ?4 AND Satznr = 0");
    // Only the criterion row of the group, with Satznr 0, is changed.
    if (update.bind(1, weight).bind(2, sgn).bind(3, mainCategory).bind(4, subCategory).exec())
        return true;
    reportDatabaseError(QStringLiteral("Fehler beim Aktualisieren der Kopfnoten-Gewichtung:"));
    return false;
}

bool PhraseLibrary::PutSatz2SGN(const QString& mainCategory, const QString& subCategory, const QString& sgn,
                                const QString& text)
{
    SqlQuery update = pSentenceDB.query("UPDATE Kopfnotensaetze SET Satz = ?1 WHERE Satzgruppennr = ?2 "
                                        "AND Kategorie = ?3 AND Unterkategorie = ?4 AND Satznr = 0");
    if (update.bind(1, text).bind(2, sgn).bind(3, mainCategory).bind(4, subCategory).exec())
        return true;
    reportDatabaseError(QStringLiteral("Fehler beim Aktualisieren der SGN-Formulierung:"));
    return false;
}

void PhraseLibrary::reportDatabaseError(const QString& explanation)
{
    // The numeric error code is appended directly after the explanation.
    m_platform.messages->showMessage(QStringLiteral("FEHLER"), explanation + QString::number(pSentenceDB.ErrorCode()),
                                     QStringLiteral("OK"), QString(), QString(), nullptr);
}

// --- Import ---

ImportEnd PhraseLibrary::ImportSentencesFromTabDelimFile()
{
    // The PhraseImport lives only for this call.
    return PhraseImport(*this).run();
}

bool PhraseLibrary::InsertDBRec(const QString& superCategory, const QString& mainCategory,
                                const QString& subCategory, int section, int firstClassLevel, int lastClassLevel,
                                int groupNr, const QString& variants, const QString& duVariants)
{
    // Example: first class level 5 and group 123 give id 50123.
    const qint64 id = qint64(firstClassLevel) * 10000 + groupNr;
    SqlQuery insert = pSentenceDB.query("INSERT INTO Saetze (Oberkategorie, Endklasse, id, Kategorie, Note, Nr, "
                                        "Sentences, Startklasse, Subkategorie, DuSentences) "
                                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    insert.bind(1, superCategory).bind(2, lastClassLevel).bind(3, id).bind(4, mainCategory).bind(5, section);
    insert.bind(6, groupNr).bind(7, variants).bind(8, firstClassLevel);
    // An empty subcategory is stored as "Alle".
    insert.bind(9, subCategory.isEmpty() ? QStringLiteral("Alle") : subCategory).bind(10, duVariants);
    if (!insert.exec()) {
        m_platform.messages->showPlain(pSentenceDB.ErrorMessage() + QStringLiteral(": ") + QString::number(id));
        return false;
    }
    // Each insert invalidates the tree copy, so the next tree query builds it anew.
    m_tree.invalidate();
    return true;
}

bool PhraseLibrary::InsertStdDBRec(const QString& category, int categoryNr, int sentenceNr, int appendixNr,
                                   const QString& text)
{
    SqlQuery insert = pSentenceDB.query("INSERT INTO Standardsaetze (Kategorie, Katnr, Satznr, Appendixnr, Sentence) "
                                        "VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.bind(1, category).bind(2, categoryNr).bind(3, sentenceNr).bind(4, appendixNr).bind(5, text);
    if (!insert.exec()) {
        m_platform.messages->showPlain(pSentenceDB.ErrorMessage() + QStringLiteral(": ") + category + u'-'
                                       + QString::number(categoryNr) + QString::number(sentenceNr)
                                       + QString::number(appendixNr));
        return false;
    }
    return true;
}

bool PhraseLibrary::InsertKopfnotenDBRec(const QString& mainCategory, const QString& subCategory, int sgn,
                                         int sentenceNr, const QString& text, const QString& duText,
                                         const QString& editable)
{
    SqlQuery insert = pSentenceDB.query("INSERT INTO Kopfnotensaetze (Kategorie, Unterkategorie, Satzgruppennr, "
                                        "Satznr, Satz, DuSatz, Gewicht, Aenderbar) "
                                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.bind(1, mainCategory).bind(2, subCategory).bind(3, sgn).bind(4, sentenceNr);
    // Gewicht is bound as the text "1". The column is declared float, so SQLite's type affinity
    // stores it as a number and every imported row starts with weight 1.
    insert.bind(5, text).bind(6, duText).bind(7, QStringLiteral("1")).bind(8, editable);
    if (!insert.exec()) {
        m_platform.messages->showPlain(pSentenceDB.ErrorMessage() + QStringLiteral(": ") + mainCategory + u'-'
                                       + QString::number(sgn) + QString::number(sentenceNr) + text);
        return false;
    }
    return true;
}
