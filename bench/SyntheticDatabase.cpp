/*
 * Builds a large synthetic phrase database in the system's temporary folder, and rebuilds it only
 * when the folder lacks its "complete" marker file. syntheticPhraseDatabase points AppPaths at the
 * folder on every call. When the marker is missing it wipes the folder, writes the key into
 * Resources and calls build. build fills the phrase, head-grade and standard-sentence tables
 * through PhraseLibrary in one transaction, then commits and writes the marker last. sentence
 * turns fixed word lists and seeded generators into text, so every build and every
 * syntheticTemplate call gives the same content. Any failure ends the program through fail.
 */
#include "SyntheticDatabase.h"

#include "TestPlatform.h"
#include "foundation/PreferencesClass.h"
#include "phrases/PhraseLibrary.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Bump when the content changes, so that an older build is not reused.
const QString kFolderName = QStringLiteral("zarazavur-bench-phrases-v1");
// Written byte for byte into Resources/phrasedb.key before the build; a short write counts as
// failure.
const QByteArray kKey = "bench*Schluessel";

const QStringList kWords = {
    QStringLiteral("arbeitet"),     QStringLiteral("zuverlässig"), QStringLiteral("im"),
    QStringLiteral("Unterricht"),   QStringLiteral("mit"),         QStringLiteral("und"),
    QStringLiteral("beteiligt"),    QStringLiteral("sich"),        QStringLiteral("rege"),
    QStringLiteral("an"),           QStringLiteral("Gesprächen"),  QStringLiteral("zeigt"),
    QStringLiteral("große"),        QStringLiteral("Freude"),      QStringLiteral("beim"),
    QStringLiteral("Lernen"),       QStringLiteral("Aufgaben"),    QStringLiteral("sorgfältig"),
    QStringLiteral("selbstständig"), QStringLiteral("Mitschülern"), QStringLiteral("hilfsbereit"),
};
// Inserted at every step where step % 5 == 2, that is steps 2, 7, 12 and so on.
const QStringList kAlternatives = {
    QStringLiteral("#Er/Sie#"), QStringLiteral("#er/sie#"), QStringLiteral("#seine/ihre#"),
    QStringLiteral("#ihm/ihr#"), QStringLiteral("#Schüler/Schülerin#"),
};
// Class-level ranges as the phrase tables use them.
const int kRanges[][2] = {{1, 2}, {3, 4}, {1, 4}, {5, 6}, {7, 8}, {9, 10}, {5, 10}, {1, 10}};

// Appends one token and a space per step, starting from a three-character prefix, until the text
// reaches at least length characters. It then cuts to length - 1 and adds a period, so the result
// is exactly length characters long.
QString sentence(std::mt19937& random, int length, bool du)
{
    QString text = du ? QStringLiteral("Du ") : QStringLiteral("_ ");
    int step = 0;
    while (text.size() < length) {
        // The alternatives test comes first, so step 7 (7 % 5 == 2) gets an alternative. The first
        // "Dein" or "_s" appears at step 18, where 18 % 11 == 7 and 18 % 5 == 3.
        if (step % 5 == 2)
            text += kAlternatives[random() % kAlternatives.size()];
        else if (step % 11 == 7)
            text += du ? QStringLiteral("Dein") : QStringLiteral("_s");
        else
            text += kWords[random() % kWords.size()];
        text += u' ';
        ++step;
    }
    // The last token usually overshoots length. For length 80 this keeps 79 characters and the
    // period makes 80, which also drops the trailing space.
    text.truncate(length - 1);
    return text + u'.';
}

// Reports on stderr and aborts, so callers need no return path after a failure.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "synthetic phrase database: %s\n", what);
    std::abort();
}

void build(const QString& folder)
{
    // The test platform records the messages the library shows; they are checked after the commit.
    TestPlatform test;
    PreferencesClass prefs;
    PhraseLibrary library(test.platform(), prefs);
    if (!library.CreateDB(PhraseLibrary::kDefaultDatabaseName, true, true, true, true))
        fail("cannot create the database");
    // A fixed seed, so every build writes the same rows.
    std::mt19937 random(20100);
    // All inserts share one transaction; it is committed only after the three tables are filled.
    library.pSentenceDB.beginTransaction();

    // 10 super categories x 8 main x 25 sub; every place holds ten groups of
    // several sections and level ranges.
    for (int i = 0; i < 20000; ++i) {
        const int* range = kRanges[random() % std::size(kRanges)];
        QStringList variants;
        QStringList duVariants;
        for (int v = 0; v < 5; ++v) {
            // Lengths of 80 to 179 characters; each normal variant and its Du variant share one
            // length.
            const int length = 80 + int(random() % 100);
            variants.append(sentence(random, length, false));
            duVariants.append(sentence(random, length, true));
        }
        // Group i lands at super i % 10, main (i / 10) % 8 and sub (i / 80) % 25, with number 1000
        // + i. For i = 1234 that is super 4, main 3, sub 15, number 2234. The five variants are
        // joined with '\r'.
        if (!library.InsertDBRec(QStringLiteral("Oberkategorie %1").arg(i % 10),
                                 QStringLiteral("Kategorie %1").arg((i / 10) % 8),
                                 QStringLiteral("Unterkategorie %1").arg((i / 80) % 25), int(random() % 5), range[0],
                                 range[1], 1000 + i, variants.join(u'\r'), duVariants.join(u'\r')))
            fail("cannot insert a phrase group");
    }
    // 6 main categories x 4 sub categories x 6 criteria, each with five rating sentences.
    int sgn = 1;
    for (int main = 0; main < 6; ++main) {
        for (int sub = 0; sub < 4; ++sub) {
            // sgn grows once per criterion, so it runs from 1 to 144 across 6 x 4 x 6 criteria.
            for (int criterion = 0; criterion < 6; ++criterion, ++sgn) {
                const QString mainName = QStringLiteral("Kopfnote %1").arg(main);
                const QString subName = QStringLiteral("Bereich %1.%2").arg(main).arg(sub);
                // Mark 0 holds a 40-character sentence with flag "1"; marks 1 to 5 below get
                // 120-character normal and Du sentences with flag "0".
                library.InsertKopfnotenDBRec(mainName, subName, sgn, 0, sentence(random, 40, false), QString(),
                                             QStringLiteral("1"));
                for (int mark = 1; mark <= 5; ++mark)
                    library.InsertKopfnotenDBRec(mainName, subName, sgn, mark, sentence(random, 120, false),
                                                 sentence(random, 120, true), QStringLiteral("0"));
            }
        }
    }
    // 20 categories x 10 standard sentences with 4 appendices each.
    for (int category = 0; category < 20; ++category) {
        for (int nr = 1; nr <= 10; ++nr) {
            // Appendix 0 to 4 gives five rows per number, 1,000 rows over the whole table.
            for (int appendix = 0; appendix <= 4; ++appendix)
                library.InsertStdDBRec(QStringLiteral("Standard %1").arg(category), category, nr, appendix,
                                       sentence(random, 100, false));
        }
    }
    if (!library.pSentenceDB.Commit())
        fail("cannot commit the database");
    library.pSentenceDB.Close();
    // Any message the library showed counts as failure, even when every call returned true; the
    // first one is reported.
    if (!test.messages.shown.isEmpty())
        fail(qPrintable(test.messages.shown.first().text));
    // The empty marker is created only after a successful commit. An interrupted build leaves
    // none, so the next run wipes and rebuilds the folder.
    QFile complete(QDir(folder).filePath(QStringLiteral("complete")));
    if (!complete.open(QIODevice::WriteOnly))
        fail("cannot mark the database complete");
}

} // namespace

SyntheticDatabase syntheticPhraseDatabase()
{
    const QString folder = QDir(QDir::tempPath()).filePath(kFolderName);
    // Set before resourceFile below, so the key path resolves inside this folder, and set again on
    // reuse.
    AppPaths::setApplicationFolder(folder);
    if (!QFile::exists(QDir(folder).filePath(QStringLiteral("complete")))) {
        // Clears what an unfinished build left behind.
        QDir(folder).removeRecursively();
        if (!QDir().mkpath(QDir(folder).filePath(QStringLiteral("Resources"))))
            fail("cannot make the application folder");
        QFile key(AppPaths::resourceFile(QStringLiteral("phrasedb.key")));
        if (!key.open(QIODevice::WriteOnly) || key.write(kKey) != kKey.size())
            fail("cannot write the key");
        key.close();
        build(folder);
    }
    // The same folder and default name whether the database was just built or reused.
    return {folder, PhraseLibrary::kDefaultDatabaseName};
}

QString syntheticTemplate(int length)
{
    // Seed 7 on every call, so a given length always yields the same template.
    std::mt19937 random(7);
    return sentence(random, length, false);
}
