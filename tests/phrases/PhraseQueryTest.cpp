/*
 * Checks the phrase library's read and write queries against a fixed set of phrase groups in a
 * newly created database that has a key. Each test builds its own QueryFixture, so writes and
 * closed connections in one test never reach another. The category tree queries are compared both
 * with literal expected lists and with the same statements run directly on the Saetze table. The
 * sentence reads cover splitting variants on carriage returns, numbering, the "Du" form, class
 * ranges and group-number look-ups. The write test checks the result codes of
 * PutSentences2Category, and a random draw is checked for spread.
 */
#include "PhraseQueryTest.h"

#include "PhraseFixture.h"

#include <QSet>

namespace {

// Rows in table order. Several places hold more than one group, group numbers do not
// follow the table order, and a row ends with a carriage return, so that order,
// DISTINCT and "first row wins" show.
const QList<PhraseGroup> kGroups = {
    {"Lernen", "Arbeit", "Tempo", 0, 1, 4, 30, "A\rB\rC", "DuA\rDuB\rDuC"},
    {"Sozial", "Klasse", "Hilfe", 1, 1, 4, 10, "S1", ""},
    {"Lernen", "Arbeit", "Sorgfalt", 0, 1, 4, 5, "X", "DuX"},
    {"Lernen", "Arbeit", "Tempo", 1, 1, 4, 2, "T1\r", ""},
    {"Lernen", "Arbeit", "Nur hoch", 3, 1, 4, 40, "H3", ""},
    {"Lernen", "Arbeit", "Nur hoch", 4, 1, 4, 41, "H4", ""},
    {"Oberstufe", "Abschluss", "Alle", 0, 9, 10, 1234, "O1\rO2", ""},
    {"Lernen", "Arbeit", "Tempo", 0, 1, 10, 77, "Z1", "DuZ1"},
    {"", "", "", 0, 5, 5, 50, "Leer", ""},
    {"Eltern'abend", "Sprach\"e", "Semi;kolon", 0, 6, 6, 60, "It's \"fine\"; ok", "Du's"},
};

// Creates the default database and fills it with kGroups on construction, so every test starts
// from exactly these rows in this table order.
struct QueryFixture : PhraseFixture {
    QueryFixture()
    {
        createDatabase();
        addGroups(kGroups);
    }
};

} // namespace

// At level 2 the passing groups have a section below 2 and a class range that holds 2: groups 2,
// 5, 10, 30 and 77. The category lists follow that number order, with one line per group and
// duplicates kept.
void PhraseQueryTest::categoryLists()
{
    QueryFixture f;
    PhraseLibrary& lib = *f.library;

    QCOMPARE(lib.GetCategories(QStringLiteral("2")), 0);
    QCOMPARE(lib.pQXCategories, QStringLiteral("Arbeit : Tempo\nArbeit : Sorgfalt\nKlasse : Hilfe\nArbeit : Tempo\n"
                                               "Arbeit : Tempo"));
    QCOMPARE(lib.pQXCategoriesSuperCat, QStringLiteral("Lernen\nLernen\nSozial\nLernen\nLernen"));
    // Each distinct value stands at the group number of its first row in the table.
    QCOMPARE(lib.GetSuperCategories(QStringLiteral("2")), 0);
    // Lernen's first row in the table is group 30 and Sozial's is group 10, so Sozial comes first
    // even though Lernen also owns group 2.
    QCOMPARE(lib.pQXSuperCategories, QStringLiteral("Sozial\nLernen"));
    QCOMPARE(lib.GetMainCats(QStringLiteral("2"), QStringLiteral("Lernen")), QStringLiteral("Arbeit"));
    // Tempo's first table row is group 30 and Sorgfalt's is group 5, which gives this order.
    QCOMPARE(lib.GetSubCats(QStringLiteral("2"), QStringLiteral("Lernen"), QStringLiteral("Arbeit")),
             QStringLiteral("Sorgfalt\nTempo"));
    // Sections 2 and above are left out of the tree but listed as sections.
    QCOMPARE(lib.GetSubCatSections(QStringLiteral("2"), QStringLiteral("Lernen"), QStringLiteral("Arbeit"),
                                   QStringLiteral("Nur hoch")),
             QStringLiteral("3\n4"));

    // Class levels compare as numbers.
    lib.GetSuperCategories(QStringLiteral("10"));
    QCOMPARE(lib.pQXSuperCategories, QStringLiteral("Lernen\nOberstufe"));
    // As text, "10" sorts below "9", so a text comparison at level 9 would drop both groups whose
    // range ends at 10; numbers keep them.
    lib.GetSuperCategories(QStringLiteral("9"));
    QCOMPARE(lib.pQXSuperCategories, QStringLiteral("Lernen\nOberstufe"));

    // Empty categories give empty lines; both category lists keep the same length.
    lib.GetCategories(QStringLiteral("5"));
    QCOMPARE(lib.pQXCategories, QStringLiteral(" : Alle\nArbeit : Tempo"));
    // The empty super category still takes a line of its own, so line i of pQXCategoriesSuperCat
    // belongs to line i of pQXCategories.
    QCOMPARE(lib.pQXCategoriesSuperCat, QStringLiteral("\nLernen"));

    // Apostrophes, quotes and semicolons are values like any other.
    lib.GetSuperCategories(QStringLiteral("6"));
    // At level 6 only the group with quotes (class 6 only) and group 77 (1 to 10) pass.
    QCOMPARE(lib.pQXSuperCategories, QStringLiteral("Eltern'abend\nLernen"));
    QCOMPARE(lib.GetMainCats(QStringLiteral("6"), QStringLiteral("Eltern'abend")), QStringLiteral("Sprach\"e"));
    QCOMPARE(lib.GetSubCats(QStringLiteral("6"), QStringLiteral("Eltern'abend"), QStringLiteral("Sprach\"e")),
             QStringLiteral("Semi;kolon"));

    // A level without groups empties the properties.
    lib.GetCategories(QStringLiteral("11"));
    // Level 11 lies above every range in kGroups, so the lists are emptied rather than keeping the
    // values of level 6.
    lib.GetSuperCategories(QStringLiteral("11"));
    QVERIFY(lib.pQXCategories.isEmpty());
    QVERIFY(lib.pQXCategoriesSuperCat.isEmpty());
    QVERIFY(lib.pQXSuperCategories.isEmpty());
    QVERIFY(lib.GetMainCats(QStringLiteral("11"), QStringLiteral("Lernen")).isEmpty());
}

void PhraseQueryTest::categoryListsMatchTheTable()
{
    // The lists come from a per-level copy of the tree columns; they must equal what
    // the same statements give on Saetze itself, for every level and every path.
    QueryFixture f;
    PhraseLibrary& lib = *f.library;
    SentenceDatabase& db = lib.pSentenceDB;
    // Runs a statement with the level at ?1 and the path values from ?2 onward, then joins the
    // first column of each row with newlines, in the same shape as the library's lists.
    const auto direct = [&](const QByteArray& sql, const QStringList& values, int level) {
        SqlQuery query = db.query(sql);
        query.bind(1, level);
        for (int i = 0; i < values.size(); ++i)
            query.bind(i + 2, values[i]);
        QStringList lines;
        while (query.next())
            lines.append(query.text(0));
        return lines.join(u'\n');
    };
    // Every super category in the table, the empty one included; the set drops the duplicates.
    const QStringList superList = f.select("SELECT Oberkategorie FROM Saetze").split(u'|');
    const QSet<QString> supers(superList.begin(), superList.end());
    // Level 0 lies below every range and level 11 above, so empty results are compared as well.
    for (int level = 0; level <= 11; ++level) {
        const QString L = QString::number(level);
        lib.GetSuperCategories(L);
        QCOMPARE(lib.pQXSuperCategories,
                 direct("SELECT DISTINCT Oberkategorie FROM Saetze WHERE Note < 2 and Startklasse <= ?1 AND "
                        "Endklasse >= ?1 ORDER BY Nr",
                        {}, level));
        lib.GetCategories(L);
        QCOMPARE(lib.pQXCategoriesSuperCat,
                 direct("SELECT Oberkategorie FROM Saetze WHERE Note < 2 and Startklasse <= ?1 AND Endklasse >= ?1 "
                        "ORDER BY Nr",
                        {}, level));
        for (const QString& s : supers) {
            const QString mains = lib.GetMainCats(L, s);
            QCOMPARE(mains, direct("SELECT DISTINCT Kategorie FROM Saetze WHERE Oberkategorie = ?2 and Note < 2 and "
                                   "Startklasse <= ?1 AND Endklasse >= ?1 ORDER BY Nr",
                                   {s}, level));
            // An empty mains still splits into one empty string, so the path with an empty main
            // category is checked too.
            for (const QString& m : mains.split(u'\n')) {
                const QString subs = lib.GetSubCats(L, s, m);
                QCOMPARE(subs, direct("SELECT DISTINCT Subkategorie FROM Saetze WHERE Oberkategorie = ?2 and "
                                      "Kategorie = ?3 and Note < 2 and Startklasse <= ?1 AND Endklasse >= ?1 "
                                      "ORDER BY Nr",
                                      {s, m}, level));
                // The section statement has no section filter, so sections 3 and 4 of "Nur hoch"
                // are listed as well.
                for (const QString& u : subs.split(u'\n'))
                    QCOMPARE(lib.GetSubCatSections(L, s, m, u),
                             direct("SELECT DISTINCT Note FROM Saetze WHERE Oberkategorie = ?2 and Kategorie = ?3 and "
                                    "Subkategorie = ?4 and Startklasse <= ?1 AND Endklasse >= ?1 ORDER BY Note",
                                    {s, m, u}, level));
            }
        }
    }
}

void PhraseQueryTest::categoryListsFollowOtherConnections()
{
    QueryFixture f;
    PhraseLibrary& lib = *f.library;
    lib.GetSuperCategories(QStringLiteral("2"));
    QCOMPARE(lib.pQXSuperCategories, QStringLiteral("Sozial\nLernen"));

    // Another program instance adds a group with a lower number.
    {
        // A separate connection to the same file, with its own key; it goes out of scope when the
        // block ends.
        SentenceDatabase other;
        QVERIFY(other.Connect(f.databasePath(), PhraseFixture::kKey));
        QVERIFY(other.SQLExecute("INSERT INTO Saetze (Oberkategorie, Kategorie, Subkategorie, Note, Nr, Startklasse, "
                                 "Endklasse, Sentences) VALUES ('Neu', 'N', 'U', 0, 1, 1, 4, 'n')"));
    }
    // Group 1 sorts before group 10, so this result shows the list is read again, not kept from
    // the first call.
    lib.GetSuperCategories(QStringLiteral("2"));
    QCOMPARE(lib.pQXSuperCategories, QStringLiteral("Neu\nSozial\nLernen"));

    // And so does this one.
    f.addGroups({{"Eigen", "E", "U", 0, 2, 2, 0, "e", ""}});
    // Group 0, with range 2 to 2, now leads.
    lib.GetSuperCategories(QStringLiteral("2"));
    QCOMPARE(lib.pQXSuperCategories, QStringLiteral("Eigen\nNeu\nSozial\nLernen"));
}

void PhraseQueryTest::readVariants_data()
{
    QTest::addColumn<QString>("super");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("useDu");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QString>("expected");

    // At level 2, section 0 of Tempo is held by both group 30 and group 77; group 30, first in the
    // table, wins, and its carriage returns become newlines.
    QTest::newRow("first of two groups") << "Lernen" << "Arbeit" << "Tempo" << "0" << 2 << false << false
                                         << "A\nB\nC";
    // A numbered line is "group-variant", two blanks and the text, and every line ends with a
    // newline, unlike the plain form.
    QTest::newRow("numbered") << "Lernen" << "Arbeit" << "Tempo" << "0" << 2 << false << true
                              << "30-1  A\n30-2  B\n30-3  C\n";
    QTest::newRow("Du form") << "Lernen" << "Arbeit" << "Tempo" << "0" << 2 << true << false << "DuA\nDuB\nDuC";
    // "T1\r" ends in an empty variant. The plain form keeps the newline, and the numbered form
    // shows it as variant 2 with no text.
    QTest::newRow("trailing carriage return") << "Lernen" << "Arbeit" << "Tempo" << "1" << 2 << false << false
                                              << "T1\n";
    QTest::newRow("trailing carriage return, numbered") << "Lernen" << "Arbeit" << "Tempo" << "1" << 2 << false
                                                        << true << "2-1  T1\n2-2  \n";
    // Group 10's "Du" column is empty, which gives an empty result whether numbered or not.
    QTest::newRow("no Du variants") << "Sozial" << "Klasse" << "Hilfe" << "1" << 2 << true << false << "";
    QTest::newRow("no Du variants, numbered") << "Sozial" << "Klasse" << "Hilfe" << "1" << 2 << true << true << "";
    QTest::newRow("level 10 in 9 to 10, long number") << "Oberstufe" << "Abschluss" << "Alle" << "0" << 10 << false
                                                      << true << "1234-1  O1\n1234-2  O2\n";
    // Level 8 lies below Oberstufe's range of 9 to 10.
    QTest::newRow("level outside the range") << "Oberstufe" << "Abschluss" << "Alle" << "0" << 8 << false << false
                                             << "";
    // The super category is part of the match, and Sozial holds no Arbeit : Tempo.
    QTest::newRow("other super category") << "Sozial" << "Arbeit" << "Tempo" << "0" << 2 << false << false << "";
    QTest::newRow("apostrophe, quote, semicolon") << "Eltern'abend" << "Sprach\"e" << "Semi;kolon" << "0" << 6
                                                  << false << false << "It's \"fine\"; ok";
}

void PhraseQueryTest::readVariants()
{
    QFETCH(QString, super);
    QFETCH(QString, main);
    QFETCH(QString, sub);
    QFETCH(QString, section);
    QFETCH(int, level);
    QFETCH(bool, useDu);
    QFETCH(bool, numbered);
    QFETCH(QString, expected);
    QueryFixture f;
    QCOMPARE(f.library->GetSentences2Category(super, main, sub, section, level, useDu, numbered), expected);
}

void PhraseQueryTest::readVariantsByCategoryLine()
{
    // The line form ignores the super category.
    QueryFixture f;
    PhraseLibrary& lib = *f.library;
    // The line is the main category, " : ", the sub category, a blank and the section; the rule
    // that the first group in the table wins still picks group 30.
    QCOMPARE(lib.GetSentences2Category(QStringLiteral("Arbeit : Tempo 0"), 2, false, false),
             QStringLiteral("A\nB\nC"));
    QCOMPARE(lib.GetSentences2Category(QStringLiteral("Klasse : Hilfe 1"), 2, false, true),
             QStringLiteral("10-1  S1\n"));
    QCOMPARE(lib.GetSentences2Category(QStringLiteral("Sprach\"e : Semi;kolon 0"), 6, true, false),
             QStringLiteral("Du's"));
}

void PhraseQueryTest::putVariants()
{
    QueryFixture f;
    PhraseLibrary& lib = *f.library;
    const QString edited = QStringLiteral("Neu's \"erster\"; Satz\n\nDritter");

    QCOMPARE(lib.PutSentences2Category("Lernen", "Arbeit", "Sorgfalt", "0", 2, false, edited),
             PutSentencesResult::Stored);
    // Reading back the exact text shows that newlines, the empty middle line and the quote
    // characters survive being stored.
    QCOMPARE(lib.GetSentences2Category("Lernen", "Arbeit", "Sorgfalt", "0", 2, false, false), edited);
    // Writing the plain form leaves group 5's "Du" column as it was; the next pair checks the
    // reverse.
    QCOMPARE(lib.GetSentences2Category("Lernen", "Arbeit", "Sorgfalt", "0", 2, true, false), QStringLiteral("DuX"));

    QCOMPARE(lib.PutSentences2Category("Lernen", "Arbeit", "Sorgfalt", "0", 2, true, QStringLiteral("Du neu")),
             PutSentencesResult::Stored);
    QCOMPARE(lib.GetSentences2Category("Lernen", "Arbeit", "Sorgfalt", "0", 2, false, false), edited);

    // Two groups overlap at this place and level: neither is written.
    QCOMPARE(lib.PutSentences2Category("Lernen", "Arbeit", "Tempo", "0", 2, false, QStringLiteral("weg")),
             PutSentencesResult::SeveralGroups);
    // Both overlapping groups still hold their stored text, carriage returns included.
    QCOMPARE(f.select("SELECT Sentences FROM Saetze WHERE Nr IN (30, 77) ORDER BY Nr"), QStringLiteral("A\rB\rC|Z1"));
    QCOMPARE(lib.PutSentences2Category("Lernen", "Arbeit", "Gibt's nicht", "0", 2, false, QStringLiteral("weg")),
             PutSentencesResult::NoSuchGroup);

    // The line form is accepted without a blank before the colon as well.
    QCOMPARE(lib.PutSentences2Category(QStringLiteral("Sprach\"e: Semi;kolon 0"), 6, false, QStringLiteral("Zeile'")),
             PutSentencesResult::Stored);
    QCOMPARE(lib.GetSentences2Category(QStringLiteral("Sprach\"e : Semi;kolon 0"), 6, false, false),
             QStringLiteral("Zeile'"));

    // With the connection closed, the write reports DatabaseError rather than NoSuchGroup.
    lib.pSentenceDB.Close();
    QCOMPARE(lib.PutSentences2Category("Lernen", "Arbeit", "Sorgfalt", "0", 2, false, QStringLiteral("x")),
             PutSentencesResult::DatabaseError);
}

void PhraseQueryTest::groupNumbers_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("useDu");
    QTest::addColumn<QString>("expected");

    // Variants count from 1, so variant 0 and variant 4 of the three-variant group 30 give an
    // empty string.
    QTest::newRow("second variant") << 30 << 2 << "2" << false << "B";
    QTest::newRow("Du form") << 30 << 1 << "2" << true << "DuA";
    QTest::newRow("variant 0") << 30 << 0 << "2" << false << "";
    QTest::newRow("beyond the last variant") << 30 << 4 << "2" << false << "";
    // Group 2's text "T1\r" has an empty second variant.
    QTest::newRow("empty last line") << 2 << 2 << "2" << false << "";
    QTest::newRow("level outside the range") << 30 << 1 << "5" << false << "";
    QTest::newRow("level 10") << 1234 << 2 << "10" << false << "O2";
}

void PhraseQueryTest::groupNumbers()
{
    QFETCH(int, group);
    QFETCH(int, variant);
    QFETCH(QString, level);
    QFETCH(bool, useDu);
    QFETCH(QString, expected);
    QueryFixture f;
    QCOMPARE(f.library->getSentence2Number(group, variant, level, useDu), expected);
    // GetSentences2CatNumber returns every variant, so for variant 1 its first line must be the
    // same text.
    if (variant == 1)
        QCOMPARE(f.library->GetSentences2CatNumber(group, level, useDu).section(u'\n', 0, 0), expected);
}

void PhraseQueryTest::numberList_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<bool>("useDu");
    QTest::addColumn<QString>("expected");

    const QString none = QStringLiteral(": Kein Formulierungsbaustein mit dieser Satznummer!");
    const QString duHint = QStringLiteral(" Sie haben bei den Voreinstellungen die Du-Form eingestellt!");
    // Items are "group-variant" separated by commas, and each variant found is appended after one
    // blank, so "30-2" gives " B".
    QTest::newRow("one number") << "30-2" << false << " B";
    QTest::newRow("blanks around numbers") << " 30 - 2 ,30-1" << false << " B A";
    // "30-x" gives a message framed by "***" that repeats the item and follows a blank like a
    // variant; "7" has no dash and is dropped without a message.
    QTest::newRow("error text after a blank, item skipped") << "30-1, 30-x, 7" << false
                                              << " A  ***30-x" + none + "*** ";
    QTest::newRow("inner blanks kept in error") << "30 - 9" << false << "  ***30 - 9" + none + "*** ";
    // An item with two dashes is skipped without a message.
    QTest::newRow("two dashes skipped") << "12-3-1" << false << "";
    QTest::newRow("nothing usable") << "abc, 7" << false << "";
    QTest::newRow("empty list") << "" << false << "";
    // A missing number on either side of the dash gives one message each, and the messages follow
    // one another directly.
    QTest::newRow("missing numbers, consecutive errors") << "30-, -3" << false
                                                         << "  ***30-" + none + "***   ***-3" + none + "*** ";
    QTest::newRow("Du form") << "30-1" << true << " DuA";
    // Group 10 has no "Du" form, and with "Du" set in the preferences the message adds a hint
    // about that setting.
    QTest::newRow("Du hint") << "10-1" << true << "  ***10-1" + none + duHint + "*** ";
}

void PhraseQueryTest::numberList()
{
    QFETCH(QString, numbers);
    QFETCH(bool, useDu);
    QFETCH(QString, expected);
    QueryFixture f;
    // getSentences2NumList takes the "Du" choice from the preferences, not from a parameter.
    f.prefs.SetUseDu(useDu);
    QCOMPARE(f.library->getSentences2NumList(numbers, QStringLiteral("2")), expected);
}

void PhraseQueryTest::randomVariant()
{
    QueryFixture f;
    PhraseLibrary& lib = *f.library;
    QHash<QString, int> drawn;
    // With three variants, 600 draws average 200 each; the bound of 120 fails only on a badly
    // skewed spread, and all three must be drawn.
    for (int i = 0; i < 600; ++i)
        ++drawn[lib.GetRandSentence2Category("Lernen", "Arbeit", "Tempo", "0", 2, false)];
    QCOMPARE(drawn.size(), 3);
    for (const QString& variant : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        QVERIFY2(drawn.value(variant) > 120, qPrintable(variant));

    // A group with one variant always gives that variant, and a place without a group gives an
    // empty string.
    QCOMPARE(lib.GetRandSentence2Category("Lernen", "Arbeit", "Sorgfalt", "0", 2, false), QStringLiteral("X"));
    QVERIFY(lib.GetRandSentence2Category("Lernen", "Arbeit", "Gibt's nicht", "0", 2, false).isEmpty());
}
