/*
 * Tests the head-grade functions against a real phrase database file made in a temporary folder:
 * loading criteria, filling a pupil record's head-grade table, fetching sentences as one batch,
 * composing transfer text, and writing edits back through the phrase library. createFixture writes
 * kRows into a fresh unencrypted file, and each test then connects to it anew. kRows are stored
 * out of SGN order and hold two rows for SGN 201 with rating 1, so ordering and lookup rules show
 * in the results.
 */
#include "HeadGradeDatabaseTest.h"

#include "HeadGradeRows.h"
#include "TestPlatform.h"
#include "foundation/PreferencesClass.h"
#include "phrases/PhraseLibrary.h"
#include "phrases/SentenceDatabase.h"
#include "pupilrecord/HeadGradeDatabase.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Main and sub category shared by most rows of kRows.
const QString AV = QStringLiteral("Arbeitsverhalten");
const QString LB = QStringLiteral("Lernbereitschaft");

// Stored out of SGN order, as an import or later edits may leave them.
const QList<HeadGradeRow> kRows = {
    {"Sozialverhalten", "Kooperation", 201, 0, "hilft anderen", "", 1, 1},
    {AV, LB, 101, 0, "arbeitet mit", "", 1.5, 0},
    {AV, "Sorgfalt", 103, 0, "führt Hefte", "", 1, 0},
    {AV, LB, 102, 0, "zeigt Interesse", "", 1, 0},
    {AV, LB, 101, 1, "#Er/Sie# arbeitet immer mit.", "Du arbeitest immer mit.", 0, 0},
    {AV, LB, 101, 5, "#Er/Sie# arbeitet nie mit.", "Du arbeitest nie mit.", 0, 0},
    {AV, LB, 102, 1, "_ zeigt großes Interesse.", "", 0, 0},
    {"Sozialverhalten", "Kooperation", 201, 1, "hilft gern", "Du hilfst gern.", 0, 0},
    {"Sozialverhalten", "Kooperation", 201, 1, "doppelt", "doppelt", 0, 0},
};

// A fresh, unencrypted phrase database with the head-grade table of kRows.
void createFixture(const QString& path)
{
    SentenceDatabase db;
    // QVERIFY in this void helper returns only from the helper; a failed step is reported, but the
    // calling test carries on.
    QVERIFY(db.Connect(path, QByteArray(), SentenceDatabase::OpenMode::CreateFile));
    QVERIFY(createHeadGradeTable(db));
    QVERIFY(insertHeadGradeRows(db, kRows));
    db.Close();
}

} // namespace

void HeadGradeDatabaseTest::buildsRecordFromCriteria()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("k.fhd");
    createFixture(path);
    SentenceDatabase db;
    QVERIFY(db.Connect(path, QByteArray()));

    QList<KopfnotenCriterion> criteria;
    QVERIFY(loadKopfnotenCriteria(db, &criteria));
    // Only the four rows with rating 0 come back as criteria, sorted by SGN although stored as
    // 201, 101, 103, 102.
    QCOMPARE(criteria.size(), 4);
    QStringList sgns;
    for (const KopfnotenCriterion& c : criteria)
        sgns.append(c.satzgruppennr);
    QCOMPARE(sgns, (QStringList{"101", "102", "103", "201"}));
    QCOMPARE(criteria[0].satz, QStringLiteral("arbeitet mit"));
    // The weight arrives as text: the stored 1.5 reads back as "1.5".
    QCOMPARE(criteria[0].gewicht, QStringLiteral("1.5"));
    QCOMPARE(criteria[3].aenderbar, QStringLiteral("1"));

    Schueler s;
    QVERIFY(initKopfnotensaetzeTable(s, db));
    // The record holds all nine stored rows, sentences and the duplicate included.
    QCOMPARE(s.rowCount(), 9);
    // Sub categories of a main category are joined with '|', each named once.
    QCOMPARE(s.getSubCats2MainCat(AV), QStringLiteral("Lernbereitschaft|Sorgfalt"));
    // An empty sub category asks for the SGNs of the whole main category.
    QCOMPARE(s.getSGNs2Cat(AV, QString()), QStringLiteral("101|102|103"));
    QCOMPARE(s.getGewicht(AV, LB, "101"), 1.5);
    QCOMPARE(s.getSatzAenderbar("Sozialverhalten", "Kooperation", "201"), true);
    QCOMPARE(s.getSatzAenderbar(AV, LB, "102"), false);
}

void HeadGradeDatabaseTest::missingTableLeavesRecordEmpty()
{
    QTemporaryDir dir;
    SentenceDatabase db;
    QVERIFY(db.Connect(dir.filePath("leer.fhd"), QByteArray(), SentenceDatabase::OpenMode::CreateFile));

    // Prefilled with one entry, to show that a failed load leaves the list as it was.
    QList<KopfnotenCriterion> criteria = {{"x", "y", "1", "", "", ""}};
    QVERIFY(!loadKopfnotenCriteria(db, &criteria));
    QCOMPARE(criteria.size(), 1);
    Schueler s;
    QVERIFY(!initKopfnotensaetzeTable(s, db));
    QCOMPARE(s.rowCount(), 0);
    // Without the table, a fetch gives an empty result.
    QVERIFY(fetchKopfnotenSentences(db, {{"101", 5}}, false).isEmpty());
}

void HeadGradeDatabaseTest::fetchesAsSingleLookupsWould()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("k.fhd");
    createFixture(path);
    TestPlatform test;
    PreferencesClass prefs;
    PhraseLibrary phrases(test.platform(), prefs);
    QVERIFY(phrases.pSentenceDB.Connect(path, QByteArray()));

    // The keys cover a hit, its opposite rating, SGN 201 with two stored rows, a rating with no
    // row (103/3), rating 0, an unknown SGN and the repeated key 102/5.
    const QList<KopfnotenSentenceKey> wanted = {{"101", 5}, {"101", 1}, {"102", 5}, {"201", 5},
                                                {"103", 3}, {"101", 0}, {"999", 5}, {"102", 5}};
    for (const bool useDu : {false, true}) {
        const KopfnotenSentences fetched = fetchKopfnotenSentences(phrases.pSentenceDB, wanted, useDu);
        for (const KopfnotenSentenceKey& key : wanted) {
            // Each batch result must equal a single lookup through PhraseLibrary, in both forms.
            QCOMPARE(fetched.value(key), phrases.getKopfnotenSentence(key.sgn, key.rating, true, useDu));
        }
    }
    const KopfnotenSentences normal = fetchKopfnotenSentences(phrases.pSentenceDB, wanted, false);
    // Asking for rating r finds the row stored with rating 6 - r: 5 gives the stored 1, and 1
    // gives the stored 5.
    QCOMPARE(normal.value({"101", 5}), QStringLiteral("#Er/Sie# arbeitet immer mit."));
    QCOMPARE(normal.value({"101", 1}), QStringLiteral("#Er/Sie# arbeitet nie mit."));
    // Of the two rows stored for 201 with rating 1, "hilft gern" is the one expected.
    QCOMPARE(normal.value({"201", 5}), QStringLiteral("hilft gern"));
    // 103 has no sentence rows, so its key is absent instead of mapped to an empty string.
    QVERIFY(!normal.contains({"103", 3}));
    // An empty "Du" sentence is no sentence, even with a normal one stored.
    QVERIFY(!fetchKopfnotenSentences(phrases.pSentenceDB, wanted, true).contains({"102", 5}));
}

void HeadGradeDatabaseTest::fetchesManyCriteria()
{
    // More criteria than one statement may carry parameters.
    QTemporaryDir dir;
    SentenceDatabase db;
    QVERIFY(db.Connect(dir.filePath("viele.fhd"), QByteArray(), SentenceDatabase::OpenMode::CreateFile));
    QVERIFY(createHeadGradeTable(db));
    // The 1200 inserts run in one transaction, committed before the fetch.
    QVERIFY(db.beginTransaction());
    QList<HeadGradeRow> rows;
    QList<KopfnotenSentenceKey> wanted;
    for (int sgn = 1; sgn <= 1200; ++sgn) {
        rows.append({"A", "B", sgn, 2, QStringLiteral("Satz %1").arg(sgn), QString(), 0, 0});
        // Each wanted rating 4 is found as the row stored with rating 2 (6 - 4).
        wanted.append({QString::number(sgn), 4});
    }
    QVERIFY(insertHeadGradeRows(db, rows));
    QVERIFY(db.Commit());

    const KopfnotenSentences fetched = fetchKopfnotenSentences(db, wanted, false);
    QCOMPARE(fetched.size(), 1200);
    // First and last keys are checked, so neither end of the batch is lost.
    QCOMPARE(fetched.value({"1", 4}), QStringLiteral("Satz 1"));
    QCOMPARE(fetched.value({"1200", 4}), QStringLiteral("Satz 1200"));
}

void HeadGradeDatabaseTest::transfersFromDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("k.fhd");
    createFixture(path);
    SentenceDatabase db;
    QVERIFY(db.Connect(path, QByteArray()));
    Schueler s;
    QVERIFY(initKopfnotensaetzeTable(s, db));
    // "11" rates the first two criteria, 101 and 102, with 1.
    s.setKopfnoten("11");
    s.setVorname("Eva");
    // Gender 1 turns #Er/Sie# into Sie and _ into the first name, as the expected text shows.
    s.setGeschlecht(1);

    const auto fetch = [&db](const QList<KopfnotenSentenceKey>& wanted, bool useDu) {
        return fetchKopfnotenSentences(db, wanted, useDu);
    };
    const TransferRow row{AV, LB, s.getSGNs2Cat(AV, LB)};
    // Each sentence is followed by one blank; 102 has an empty Du form, so only the 101 sentence
    // appears there.
    QCOMPARE(transferRowText(s, row, false, fetch).text,
             QStringLiteral("Sie arbeitet immer mit. Eva zeigt großes Interesse. "));
    QCOMPARE(transferRowText(s, row, true, fetch).text, QStringLiteral("Du arbeitest immer mit. "));
}

void HeadGradeDatabaseTest::editsReachNextRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("k.fhd");
    createFixture(path);
    TestPlatform test;
    PreferencesClass prefs;
    PhraseLibrary phrases(test.platform(), prefs);
    QVERIFY(phrases.pSentenceDB.Connect(path, QByteArray()));
    // Only first is given the store; next, built afterwards from the same database, must see
    // first's edits.
    PhraseLibraryCriterionStore store(phrases);

    Schueler first(nullptr, &store);
    QVERIFY(initKopfnotensaetzeTable(first, phrases.pSentenceDB));
    // The single quotes must survive the write and come back unchanged.
    first.setSatz(AV, LB, "102", "zeigt 'echtes' Interesse");
    first.setGewicht(AV, LB, "102", 0.5);

    Schueler next;
    QVERIFY(initKopfnotensaetzeTable(next, phrases.pSentenceDB));
    QCOMPARE(next.getSatz2SGN("102"), QStringLiteral("zeigt 'echtes' Interesse"));
    QCOMPARE(next.getGewicht(AV, LB, "102"), 0.5);
    // No message may have been shown to the user during the edits.
    QVERIFY(test.messages.shown.isEmpty());
}
