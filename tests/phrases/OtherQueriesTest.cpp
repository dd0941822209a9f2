/*
 * Tests PhraseLibrary's queries on the standard sentences table and on the head-grade sentences in
 * Kopfnotensaetze. HeadGradeFixture adds a created database holding seven head-grade rows whose
 * names carry apostrophes, quotes and semicolons, so every query is also checked for quoting. The
 * tests read category lists and the sentences for a rating and Du form. They also update texts and
 * weights, both under a German default locale and against a trigger that aborts every update.
 */
#include "OtherQueriesTest.h"

#include "PhraseFixture.h"

#include <QLocale>

namespace {

// A PhraseFixture whose constructor creates the database and inserts the rows below, checking each
// insert with QVERIFY.
struct HeadGradeFixture : PhraseFixture {
    HeadGradeFixture()
    {
        createDatabase();
        // Main categories in table order Sozial, Arbeit, Eltern'rat; by SGN Arbeit first.
        struct Row {
            const char* main;
            const char* sub;
            int sgn;
            int nr;
            const char* text;
            const char* duText;
        };
        // Group 2 has sentences 0, 1 and 5: row 0 holds the criterion text, and 1 and 5 are
        // sentences that ratings pick.
        const Row rows[] = {
            {"Sozial", "Team", 5, 0, "hilft anderen", ""},
            {"Sozial", "Team", 5, 1, "hilft immer", "Du hilfst immer"},
            {"Arbeit", "Fleiß", 2, 0, "arbeitet mit", ""},
            {"Arbeit", "Fleiß", 2, 1, "sehr fleißig", "Du bist sehr fleißig"},
            {"Arbeit", "Fleiß", 2, 5, "kaum fleißig", ""},
            {"Arbeit", "Sorgfalt", 3, 0, "sorgfältig", ""},
            {"Eltern'rat", "Rolle \"x\"; y", 7, 0, "vertritt", ""},
        };
        for (const Row& r : rows)
            QVERIFY(library->InsertKopfnotenDBRec(QString::fromUtf8(r.main), QString::fromUtf8(r.sub), r.sgn, r.nr,
                                                  QString::fromUtf8(r.text), QString::fromUtf8(r.duText),
                                                  QStringLiteral("1")));
    }
};

} // namespace

void OtherQueriesTest::standardSentences()
{
    PhraseFixture f;
    f.createDatabase();
    PhraseLibrary& lib = *f.library;
    // A stale value must be cleared when the table is empty.
    lib.pStdQXCategories = QStringLiteral("von vorher");
    lib.GetStdCategories();
    QVERIFY(lib.pStdQXCategories.isEmpty());

    struct Row {
        const char* category;
        int nr;
        int appendix;
        const char* text;
    };
    const Row rows[] = {
        {"Zeugnis", 1, 0, "Satz eins"}, {"Zeugnis", 1, 1, "Anhang 1a"},  {"Zeugnis", 2, 0, "Satz zwei"},
        {"Zeugnis", 1, 2, "Anhang 1b"}, {"aktiv", 1, 0, "klein"},        {"Aktiv", 1, 0, "groß"},
        {"Lehrer's", 1, 0, "mit ' drin"}, {"Lehrer's", 1, 1, "Anhang; \"zitiert\""},
    };
    for (const Row& r : rows)
        QVERIFY(lib.InsertStdDBRec(QString::fromUtf8(r.category), 1, r.nr, r.appendix, QString::fromUtf8(r.text)));

    // Distinct exact values in byte order: case matters.
    QCOMPARE(lib.GetStdCategories(), 0);
    QCOMPARE(lib.pStdQXCategories, QStringLiteral("Aktiv\nLehrer's\nZeugnis\naktiv"));
    // Only appendix-0 rows count as sentences, in sentence-number order.
    QCOMPARE(lib.GetSentences2CategoryStd(QStringLiteral("Zeugnis")), QStringLiteral("Satz eins\nSatz zwei"));
    // Appendices follow their appendix number: 1b comes after 1a though it was inserted after
    // sentence 2.
    QCOMPARE(lib.GetAppendices2StdSentences(QStringLiteral("Zeugnis"), 1), QStringLiteral("Anhang 1a\nAnhang 1b"));
    // Sentence 2 has no appendices, and no sentence has the numbers 0 or 3, so each gives empty
    // text.
    QCOMPARE(lib.GetAppendices2StdSentences(QStringLiteral("Zeugnis"), 2), QString());
    QCOMPARE(lib.GetAppendices2StdSentences(QStringLiteral("Zeugnis"), 0), QString());
    QCOMPARE(lib.GetAppendices2StdSentences(QStringLiteral("Zeugnis"), 3), QString());
    QCOMPARE(lib.GetSentences2CategoryStd(QStringLiteral("Lehrer's")), QStringLiteral("mit ' drin"));
    QCOMPARE(lib.GetAppendices2StdSentences(QStringLiteral("Lehrer's"), 1), QStringLiteral("Anhang; \"zitiert\""));
}

void OtherQueriesTest::headGradeLists()
{
    HeadGradeFixture f;
    PhraseLibrary& lib = *f.library;
    // Main categories are ordered by their group numbers: Arbeit (2), Sozial (5), Eltern'rat (7).
    QCOMPARE(lib.GetKopfnotenMainCats(), QStringLiteral("Arbeit\nSozial\nEltern'rat"));
    QCOMPARE(lib.GetKopfnotenSubCats(QStringLiteral("Arbeit")), QStringLiteral("Fleiß\nSorgfalt"));
    QCOMPARE(lib.GetKopfnotenSubCats(QStringLiteral("Eltern'rat")), QStringLiteral("Rolle \"x\"; y"));

    // Without the table, the list comes back empty.
    lib.pSentenceDB.SQLExecute("DROP TABLE Kopfnotensaetze");
    QVERIFY(lib.GetKopfnotenMainCats().isEmpty());
}

void OtherQueriesTest::headGradeSentence_data()
{
    QTest::addColumn<QString>("sgn");
    QTest::addColumn<int>("rating");
    QTest::addColumn<bool>("useDu");
    QTest::addColumn<QString>("expected");

    // Rating r picks sentence number 6 - r, so rating 5 picks 1 and rating 1 picks 5. Rating 0
    // gives the criterion row 0, and rating 3 would need a sentence 3 that does not exist.
    QTest::newRow("rating 5 is mark 1") << "2" << 5 << false << "sehr fleißig";
    QTest::newRow("rating 5, Du form") << "2" << 5 << true << "Du bist sehr fleißig";
    QTest::newRow("rating 1 is mark 5") << "2" << 1 << false << "kaum fleißig";
    // An empty Du sentence stays empty instead of falling back to the normal text.
    QTest::newRow("empty Du sentence") << "2" << 1 << true << "";
    QTest::newRow("no rating: criterion text") << "2" << 0 << false << "arbeitet mit";
    QTest::newRow("no such sentence") << "2" << 3 << false << "";
    QTest::newRow("no such criterion") << "99" << 5 << false << "";
}

void OtherQueriesTest::headGradeSentence()
{
    QFETCH(QString, sgn);
    QFETCH(int, rating);
    QFETCH(bool, useDu);
    QFETCH(QString, expected);
    HeadGradeFixture f;
    QCOMPARE(f.library->getKopfnotenSentence(sgn, rating, true, useDu), expected);
}

void OtherQueriesTest::headGradeUpdates()
{
    HeadGradeFixture f;
    PhraseLibrary& lib = *f.library;
    // The apostrophe, quotes and semicolon in the text and in the keys must survive the update.
    const QString text = QStringLiteral("vertritt's \"gut\"; immer");
    QVERIFY(lib.PutSatz2SGN(QStringLiteral("Eltern'rat"), QStringLiteral("Rolle \"x\"; y"), QStringLiteral("7"), text));
    QCOMPARE(lib.getKopfnotenSentence(QStringLiteral("7"), 0, true, false), text);

    // The weight is a number, whatever the locale writes for it.
    const QLocale before;
    // The German locale writes 0.5 as "0,5", yet the value must still be stored as a real.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(lib.PutGewicht2SGN(QStringLiteral("Arbeit"), QStringLiteral("Fleiß"), QStringLiteral("2"), 0.5));
    QLocale::setDefault(before);
    QCOMPARE(f.select("SELECT typeof(Gewicht) || ' ' || Gewicht FROM Kopfnotensaetze WHERE Satzgruppennr = 2 AND "
                      "Satznr = 0"),
             QStringLiteral("real 0.5"));
    // Only the criterion row changes.
    QCOMPARE(f.select("SELECT Gewicht FROM Kopfnotensaetze WHERE Satzgruppennr = 2 AND Satznr > 0"),
             QStringLiteral("1.0|1.0"));
    QVERIFY(f.test.messages.shown.isEmpty());
}

void OtherQueriesTest::rejectedHeadGradeUpdates()
{
    HeadGradeFixture f;
    PhraseLibrary& lib = *f.library;
    // The trigger aborts every update, so both calls return false. Each shows one FEHLER message
    // ending in 19, the result code SQLite gives for RAISE(ABORT).
    QVERIFY(lib.pSentenceDB.SQLExecute("CREATE TRIGGER nein BEFORE UPDATE ON Kopfnotensaetze "
                                       "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));

    QVERIFY(!lib.PutGewicht2SGN(QStringLiteral("Arbeit"), QStringLiteral("Fleiß"), QStringLiteral("2"), 2.0));
    QVERIFY(!lib.PutSatz2SGN(QStringLiteral("Arbeit"), QStringLiteral("Fleiß"), QStringLiteral("2"),
                             QStringLiteral("neu")));
    const QList<ShownMessage>& shown = f.test.messages.shown;
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].kind, QStringLiteral("message"));
    QCOMPARE(shown[0].header, QStringLiteral("FEHLER"));
    QCOMPARE(shown[0].text, QStringLiteral("Fehler beim Aktualisieren der Kopfnoten-Gewichtung:19"));
    QCOMPARE(shown[0].buttons, QStringList({"OK", "", ""}));
    QCOMPARE(shown[1].text, QStringLiteral("Fehler beim Aktualisieren der SGN-Formulierung:19"));
    // The criterion text is unchanged after the rejected PutSatz2SGN.
    QCOMPARE(lib.getKopfnotenSentence(QStringLiteral("2"), 0, true, false), QStringLiteral("arbeitet mit"));
}
