/*
 * Exercises Schueler, the head-grade table of one pupil, on the sample criteria of RecordFixture.
 * Each test first builds the table with buildKopfnotenTable, then drives it by main category, sub
 * category and SGN keys through setters, the Kopfnoten string or calcRating, and reads back rows,
 * weights, ratings and category results. FakeOwner and FakeStore record what the record reports to
 * its window and writes to the database, and TestMessages collects shown messages. The data-driven
 * cases pair criterion ratings with expected sub and main category results.
 */
#include "SchuelerTest.h"

#include "RecordFixture.h"
#include "TestPlatform.h"

#include <QTest>

namespace {

const QString AV = QStringLiteral("Arbeitsverhalten");
const QString SV = QStringLiteral("Sozialverhalten");
const QString LB = QStringLiteral("Lernbereitschaft");
const QString SO = QStringLiteral("Sorgfalt");
const QString SE = QStringLiteral("Selbstständigkeit");
const QString KO = QStringLiteral("Kooperation");

// The criteria of the sample with the given weights (in SGN order).
QList<KopfnotenCriterion> weighted(const QStringList& weights)
{
    // Weights past the end of the given list keep the sample's "1"; they stay text here and are
    // parsed when the table is built.
    QList<KopfnotenCriterion> criteria = sampleCriteria();
    for (qsizetype i = 0; i < weights.size(); ++i)
        criteria[i].gewicht = weights[i];
    return criteria;
}

QString mainOf(const QString& sgn)
{
    // Relies on the sample's numbering only: 1xx SGNs belong to Arbeitsverhalten, every other SGN
    // to Sozialverhalten.
    return sgn.startsWith(u'1') ? AV : SV;
}

QString subOf(const QString& sgn)
{
    // An SGN outside the sample maps to an empty sub category.
    static const QHash<QString, QString> subs = {{"101", LB}, {"102", LB}, {"103", SO}, {"104", SE},
                                                 {"201", KO}, {"202", KO}, {"203", "Konfliktverhalten"}};
    return subs.value(sgn);
}

} // namespace

void SchuelerTest::buildsTableFromCriteria()
{
    Schueler s;
    buildKopfnotenTable(s, sampleCriteria());

    // 14 rows: two main categories, five sub categories and seven criteria, each category row
    // placed before its children as drawn in RecordFixture.
    QCOMPARE(s.rowCount(), 14);
    QCOMPARE(s.findIndex(AV, QString(), QString()), 0);
    QCOMPARE(s.findIndex(AV, LB, QString()), 1);
    QCOMPARE(s.findIndex(AV, LB, "102"), 3);
    QCOMPARE(s.findIndex(AV, SO, QString()), 4);
    QCOMPARE(s.findIndex(SV, QString(), QString()), 8);
    QCOMPARE(s.findIndex(SV, "Konfliktverhalten", "203"), 13);
    QCOMPARE(s.getSatz2SGN("103"), QStringLiteral("führt Hefte ordentlich"));
    QCOMPARE(s.getSatzAenderbar(SV, KO, "201"), true);
    QCOMPARE(s.getSatzAenderbar(SV, KO, "202"), false);
    // Category rows: weight 1, never editable, ticked.
    QCOMPARE(s.getGewicht(AV, QString(), QString()), 1.0);
    QCOMPARE(s.getSatzAenderbar(AV, LB, QString()), false);
    QCOMPARE(s.getUebernahme(AV, LB, "101"), true);
    // One digit per criterion, 0 for unrated, so a fresh table gives seven zeros.
    QCOMPARE(s.getKopfnotenString(), QStringLiteral("0000000"));
}

void SchuelerTest::buildsCategoryRowsIgnoringCase()
{
    // The database may spell a category differently from one criterion to the next;
    // that is the same category, and the weight is the text's leading number.
    Schueler s;
    // The fifth field is the weight text and the sixth the editable flag: "2.5 Punkte" gives 2.5,
    // an empty or non-numeric text gives 0, and "1" makes a criterion editable while "01" does
    // not.
    buildKopfnotenTable(s, {{"Arbeitsverhalten", "Sorgfalt", "1", "a", "2.5 Punkte", "1"},
                            {"ARBEITSVERHALTEN", "sorgfalt", "2", "b", "", ""},
                            {"arbeitsverhalten", "Tempo", "3", "c", "x", "01"}});

    // Six rows: one main category, two sub categories and three criteria, because the differently
    // spelt rows join the categories of the first spelling, whose names are kept.
    QCOMPARE(s.rowCount(), 6);
    QCOMPARE(s.getSubCats2MainCat(AV), QStringLiteral("Sorgfalt|Tempo"));
    QCOMPARE(s.getSGNs2Cat(AV, QString()), QStringLiteral("1|2|3"));
    QCOMPARE(s.getGewicht(AV, SO, "1"), 2.5);
    QCOMPARE(s.getGewicht(AV, SO, "2"), 0.0);
    QCOMPARE(s.getGewicht(AV, "Tempo", "3"), 0.0);
    QCOMPARE(s.getSatzAenderbar(AV, SO, "1"), true);
    QCOMPARE(s.getSatzAenderbar(AV, "Tempo", "3"), false);
}

// Each row rates the seven sample criteria and expects the three Arbeitsverhalten sub category
// results and the main result. A sub category's result is the weighted mean of its rated criteria
// mapped onto 1 to 4 as (mean - 1) * 3/4 + 1, so step 2 alone gives 1.75 and step 3 gives 2.5.
void SchuelerTest::results_data()
{
    QTest::addColumn<QStringList>("weights");  // 101 102 103 104 201 202 203
    QTest::addColumn<QList<double>>("ratings"); // same order; 0 = unrated
    QTest::addColumn<QList<double>>("expected"); // Lernbereitschaft, Sorgfalt, Selbstständigkeit, Arbeitsverhalten

    const QStringList ones = {"1", "1", "1", "1", "1", "1", "1"};
    QTest::newRow("all unrated") << ones << QList<double>{0, 0, 0, 0, 0, 0, 0} << QList<double>{0, 0, 0, 0};
    QTest::newRow("step 1 (--)") << ones << QList<double>{0, 0, 1, 0, 0, 0, 0} << QList<double>{0, 1, 0, 1};
    QTest::newRow("step 2 (-)") << ones << QList<double>{0, 0, 2, 0, 0, 0, 0} << QList<double>{0, 1.75, 0, 1.75};
    QTest::newRow("step 3 (o)") << ones << QList<double>{0, 0, 3, 0, 0, 0, 0} << QList<double>{0, 2.5, 0, 2.5};
    QTest::newRow("step 4 (+)") << ones << QList<double>{0, 0, 4, 0, 0, 0, 0} << QList<double>{0, 3.25, 0, 3.25};
    QTest::newRow("step 5 (++)") << ones << QList<double>{0, 0, 5, 0, 0, 0, 0} << QList<double>{0, 4, 0, 4};
    // Lernbereitschaft: (5*1 + 3*2) / 3 = 11/3, mapped to (11/3 - 1) * 3/4 + 1 = 3; it is the only
    // rated sub category, so the main category is 3 as well.
    QTest::newRow("mixed weights") << QStringList{"1", "2", "1", "1", "1", "1", "1"}
                                   << QList<double>{5, 3, 0, 0, 0, 0, 0} << QList<double>{3, 0, 0, 3};
    // 102 is unrated, so its weight 5 drops out and 101's rating 4 alone gives 3.25.
    QTest::newRow("unrated criterion does not count, whatever its weight")
        << QStringList{"1", "5", "1", "1", "1", "1", "1"} << QList<double>{4, 0, 0, 0, 0, 0, 0}
        << QList<double>{3.25, 0, 0, 3.25};
    // 103 has weight 0 and is Sorgfalt's only rated criterion, so Sorgfalt stays 0 and the main
    // category averages only Selbstständigkeit's 2.5.
    QTest::newRow("weight 0 alone gives no result and does not count in the main category")
        << QStringList{"1", "1", "0", "1", "1", "1", "1"} << QList<double>{0, 0, 4, 3, 0, 0, 0}
        << QList<double>{0, 0, 2.5, 2.5};
    // 101's weight 0 leaves 102's rating 3 on its own, which maps to 2.5.
    QTest::newRow("weight 0 beside a weighted criterion")
        << QStringList{"0", "1", "1", "1", "1", "1", "1"} << QList<double>{5, 3, 0, 0, 0, 0, 0}
        << QList<double>{2.5, 0, 0, 2.5};
    // Sub category results 3 and 2.5 average to 2.75, no matter how many criteria each holds.
    QTest::newRow("main category: plain mean of the rated sub categories")
        << QStringList{"1", "2", "1", "1", "1", "1", "1"} << QList<double>{5, 3, 0, 3, 0, 0, 0}
        << QList<double>{3, 0, 2.5, 2.75};
    // Ratings on 2xx criteria leave every Arbeitsverhalten result at 0.
    QTest::newRow("main category ignores the other main category")
        << ones << QList<double>{0, 0, 0, 0, 5, 1, 5} << QList<double>{0, 0, 0, 0};
}

void SchuelerTest::results()
{
    QFETCH(QStringList, weights);
    QFETCH(QList<double>, ratings);
    QFETCH(QList<double>, expected);

    // rated is set criterion by criterion and restored gets the same marks through the string;
    // both must give identical ratings and results, which works because the data holds whole steps
    // 0 to 5 only.
    Schueler rated;
    buildKopfnotenTable(rated, weighted(weights));
    for (qsizetype i = 0; i < ratings.size(); ++i)
        rated.setRating(mainOf(sampleSgns[i]), subOf(sampleSgns[i]), sampleSgns[i], ratings[i]);

    // The same ratings arriving through the Kopfnoten string of a saved pupil.
    Schueler restored;
    buildKopfnotenTable(restored, weighted(weights));
    restored.setKopfnoten(rated.getKopfnotenString());

    for (const Schueler* s : {&rated, &restored}) {
        QCOMPARE(s->getRating(AV, LB, QString()), expected[0]);
        QCOMPARE(s->getRating(AV, SO, QString()), expected[1]);
        QCOMPARE(s->getRating(AV, SE, QString()), expected[2]);
        QCOMPARE(s->getRating(AV, QString(), QString()), expected[3]);
        for (qsizetype i = 0; i < ratings.size(); ++i)
            QCOMPARE(s->getRating(mainOf(sampleSgns[i]), subOf(sampleSgns[i]), sampleSgns[i]), ratings[i]);
    }
}

void SchuelerTest::ratingReachesOwner()
{
    FakeOwner owner;
    Schueler s(&owner);
    buildKopfnotenTable(s, sampleCriteria());
    QVERIFY(!owner.dirty);
    QVERIFY(owner.refreshed.isEmpty());

    // 103 is Sorgfalt's only criterion, so step 3 gives 2.5 both for Sorgfalt and, as its only
    // rated sub category, for Arbeitsverhalten; the main category's refresh comes last.
    s.setRating(AV, SO, "103", 3);
    QVERIFY(owner.dirty);
    QCOMPARE(owner.refreshed.last().main, AV);
    QCOMPARE(owner.refreshed.last().sub, QString());
    QCOMPARE(owner.refreshed.last().value, 2.5);
    // The sub category's refresh may sit anywhere before the last one, so the whole log is
    // searched.
    bool subRefreshed = false;
    for (const FakeOwner::Refresh& r : owner.refreshed)
        subRefreshed = subRefreshed || (r.main == AV && r.sub == SO && r.value == 2.5);
    QVERIFY(subRefreshed);

    // Clearing the only rating empties the bars again.
    s.setRating(AV, SO, "103", 0);
    QCOMPARE(owner.refreshed.last().value, 0.0);
    QCOMPARE(s.getRating(AV, SO, QString()), 0.0);
    QCOMPARE(s.getRating(AV, QString(), QString()), 0.0);

    // A key that matches nothing changes nothing and tells nobody.
    owner.dirty = false;
    owner.refreshed.clear();
    // SGN 999 matches no row, so neither dirtiness nor a refresh is reported.
    s.setRating(AV, SO, "999", 4);
    QVERIFY(!owner.dirty);
    QVERIFY(owner.refreshed.isEmpty());
}

// Name, first name, gender, class and criterion text or weight edits mark the owner dirty; a text
// set on a category row, the take-over tick and appending a row do not.
void SchuelerTest::marksOwnerDirty_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("dirty");

    QTest::newRow("setName") << "setName" << true;
    QTest::newRow("setVorname") << "setVorname" << true;
    QTest::newRow("setGeschlecht") << "setGeschlecht" << true;
    QTest::newRow("setKlasse") << "setKlasse" << true;
    QTest::newRow("setSatz on a criterion") << "setSatz criterion" << true;
    QTest::newRow("setSatz on a category") << "setSatz category" << false;
    QTest::newRow("setGewicht on a criterion") << "setGewicht criterion" << true;
    QTest::newRow("setUebernahme") << "setUebernahme" << false;
    QTest::newRow("AddKNTableRow") << "AddKNTableRow" << false;
}

void SchuelerTest::marksOwnerDirty()
{
    QFETCH(QString, operation);
    QFETCH(bool, dirty);

    FakeOwner owner;
    Schueler s(&owner);
    buildKopfnotenTable(s, sampleCriteria());

    if (operation == "setName")
        s.setName("Weiß");
    else if (operation == "setVorname")
        s.setVorname("Jörg");
    else if (operation == "setGeschlecht")
        s.setGeschlecht(1);
    else if (operation == "setKlasse")
        s.setKlasse(4);
    else if (operation == "setSatz criterion")
        s.setSatz(SV, KO, "201", "hilft gern");
    else if (operation == "setSatz category")
        s.setSatz(SV, KO, QString(), "x");
    else if (operation == "setGewicht criterion")
        s.setGewicht(SV, KO, "201", 2);
    else if (operation == "setUebernahme")
        s.setUebernahme(SV, KO, "201", false);
    else if (operation == "AddKNTableRow")
        s.AddKNTableRow(15, "Neu", QString(), QString(), QString(), 1, 0, false);
    else
        QFAIL("unknown operation");

    QCOMPARE(owner.dirty, dirty);
}

void SchuelerTest::criterionEditsAreWrittenThrough()
{
    FakeOwner owner;
    FakeStore store;
    Schueler s(&owner, &store);
    buildKopfnotenTable(s, sampleCriteria());
    // 101 at 5 and 102 at 3, both with weight 1, average 4, which maps to 3.25.
    s.setRating(AV, LB, "101", 5);
    s.setRating(AV, LB, "102", 3);
    QCOMPARE(s.getRating(AV, LB, QString()), 2.5 + 0.75);

    // Only these two criterion edits reach the store; the category row edits below change the
    // table alone.
    s.setGewicht(AV, LB, "102", 2);
    s.setSatz(SV, KO, "201", "hilft 'gern'");
    // Category rows keep their edits to themselves.
    s.setSatz(SV, KO, QString(), "Kopf");
    s.setGewicht(SV, QString(), QString(), 7);

    // After 102's weight becomes 2 the mean is (5 + 3*2) / 3 = 11/3, which maps to 3, and the main
    // category follows.
    QCOMPARE(store.calls, (QStringList{"Gewicht Arbeitsverhalten/Lernbereitschaft/102=2",
                                       "Satz Sozialverhalten/Kooperation/201=hilft 'gern'"}));
    QCOMPARE(s.getGewicht(AV, LB, "102"), 2.0);
    QCOMPARE(s.getRating(AV, LB, QString()), 3.0); // recomputed with the new weight
    QCOMPARE(s.getRating(AV, QString(), QString()), 3.0);
    QCOMPARE(s.getSatz2SGN("201"), QStringLiteral("hilft 'gern'"));
    // A category row keeps the weight set on it even though it is never written to the store.
    QCOMPARE(s.getGewicht(SV, QString(), QString()), 7.0);

    // setSatz does not ask whether the text may be edited: that is the list's decision.
    s.setSatz(SV, KO, "202", "hört gut zu");
    QCOMPARE(s.getSatz2SGN("202"), QStringLiteral("hört gut zu"));
}

// Rows follow the table in RecordFixture. A given SGN decides the row even when it lies in another
// sub category, and a sub category is found outside the given main category, but a main or sub
// category that exists nowhere gives -1. Empty keys are skipped, and no key at all yields row 0.
void SchuelerTest::findIndex_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("sgn");
    QTest::addColumn<int>("index");

    QTest::newRow("no keys: the first row") << "" << "" << "" << 0;
    QTest::newRow("main category") << AV << "" << "" << 0;
    QTest::newRow("second main category") << SV << "" << "" << 8;
    QTest::newRow("sub category row precedes its criteria") << SV << KO << "" << 9;
    QTest::newRow("criterion") << SV << KO << "202" << 11;
    QTest::newRow("keys ignore case") << "sozialVERHALTEN" << "KOOPERATION" << "" << 9;
    QTest::newRow("unknown main category, the rest valid") << "Fleiß" << KO << "202" << -1;
    QTest::newRow("unknown sub category, valid SGN") << SV << "Fleiß" << "202" << -1;
    QTest::newRow("unknown SGN") << SV << KO << "999" << -1;
    QTest::newRow("SGN of another sub category decides") << AV << LB << "203" << 13;
    QTest::newRow("sub category searched outside its main category") << AV << KO << "" << 9;
    QTest::newRow("SGN alone") << "" << "" << "103" << 5;
    QTest::newRow("sub category alone") << "" << SO << "" << 4;
}

void SchuelerTest::findIndex()
{
    QFETCH(QString, main);
    QFETCH(QString, sub);
    QFETCH(QString, sgn);
    QFETCH(int, index);

    Schueler s;
    buildKopfnotenTable(s, sampleCriteria());
    QCOMPARE(s.findIndex(main, sub, sgn), index);
}

// Both lists join names with |; with an empty sub category the SGNs of the whole main category are
// listed, and the last sub category of the table checks the list ends with the table. Unknown or
// empty main categories give empty strings.
void SchuelerTest::lists_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("subCats");
    QTest::addColumn<QString>("sgns");

    QTest::newRow("main category: all its criteria") << AV << "" << "Lernbereitschaft|Sorgfalt|Selbstständigkeit"
                                                     << "101|102|103|104";
    QTest::newRow("sub category") << AV << LB << "Lernbereitschaft|Sorgfalt|Selbstständigkeit" << "101|102";
    QTest::newRow("last sub category of the table") << SV << "konfliktverhalten" << "Kooperation|Konfliktverhalten"
                                                    << "203";
    QTest::newRow("unknown main category") << "Fleiß" << "" << "" << "";
    QTest::newRow("no main category") << "" << "" << "" << "";
}

void SchuelerTest::lists()
{
    QFETCH(QString, main);
    QFETCH(QString, sub);
    QFETCH(QString, subCats);
    QFETCH(QString, sgns);

    Schueler s;
    buildKopfnotenTable(s, sampleCriteria());
    QCOMPARE(s.getSubCats2MainCat(main), subCats);
    QCOMPARE(s.getSGNs2Cat(main, sub), sgns);
}

// Each character stands for one criterion in SGN order: a digit d from 1 to 5 sets rating 6 - d,
// anything else leaves its criterion unrated but uses up its place, and missing characters leave
// the rest unrated. The written string has one digit per criterion.
void SchuelerTest::kopfnotenString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("ratings"); // 101 102 103 104 201 202 203
    QTest::addColumn<QString>("written");

    QTest::newRow("second criterion ++") << "0100000" << QList<double>{0, 5, 0, 0, 0, 0, 0} << "0100000";
    QTest::newRow("every mark") << "1234500" << QList<double>{5, 4, 3, 2, 1, 0, 0} << "1234500";
    QTest::newRow("short: the rest stays unrated") << "15" << QList<double>{5, 1, 0, 0, 0, 0, 0} << "1500000";
    QTest::newRow("empty") << "" << QList<double>{0, 0, 0, 0, 0, 0, 0} << "0000000";
    QTest::newRow("long: extra marks ignored") << "333333355555" << QList<double>{3, 3, 3, 3, 3, 3, 3}
                                               << "3333333";
    // The first four criteria stay unrated, and 1, 2, 3 give ratings 5, 4, 3.
    QTest::newRow("6 to 9 are no marks") << "6789123" << QList<double>{0, 0, 0, 0, 5, 4, 3} << "0000123";
    // The character outside the basic plane takes one place, so 1 lands on 102 and 5 on 201; the
    // Arabic-Indic digit one and the superscript two are not marks.
    QTest::newRow("foreign characters are no marks, but keep their place")
        << QString::fromUtf8("\U0001F6001ä 5\u0661\u00b2") << QList<double>{0, 5, 0, 0, 1, 0, 0} << "0100500";
}

void SchuelerTest::kopfnotenString()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, ratings);
    QFETCH(QString, written);

    Schueler s;
    buildKopfnotenTable(s, sampleCriteria());
    s.setKopfnoten(text);
    for (qsizetype i = 0; i < ratings.size(); ++i)
        QCOMPARE(s.getRating(mainOf(sampleSgns[i]), subOf(sampleSgns[i]), sampleSgns[i]), ratings[i]);
    QCOMPARE(s.getKopfnotenString(), written);
}

void SchuelerTest::kopfnotenStringOfOddRatings()
{
    // setRating stores what it is given; the string still holds one digit per criterion.
    Schueler s;
    buildKopfnotenTable(s, sampleCriteria());
    s.setRating(AV, LB, "101", 4.9);
    s.setRating(AV, LB, "102", 7);
    s.setRating(AV, SO, "103", -1);
    s.setRating(AV, SE, "104", 0.5);
    // 101's 4.9 is written as 2; 7, -1 and 0.5 are each written as 0.
    QCOMPARE(s.getKopfnotenString(), QStringLiteral("2000000"));
}

void SchuelerTest::emptyTable()
{
    FakeOwner owner;
    TestMessages messages;
    // Without buildKopfnotenTable the record has no rows: lookups fall back to row 0, ratings and
    // weights of 0 and true for take-over and editability, and every setter leaves the record
    // empty, the owner clean and no message shown.
    Schueler s(&owner, nullptr, &messages);

    QCOMPARE(s.findIndex(QString(), QString(), QString()), 0);
    QCOMPARE(s.getRating(QString(), QString(), QString()), 0.0);
    QCOMPARE(s.getGewicht(QString(), QString(), QString()), 0.0);
    QCOMPARE(s.getUebernahme(QString(), QString(), QString()), true);
    QCOMPARE(s.getSatzAenderbar(QString(), QString(), QString()), true);
    QCOMPARE(s.getSatz2SGN("101"), QString());
    QCOMPARE(s.getSubCats2MainCat(AV), QString());
    QCOMPARE(s.getSGNs2Cat(QString(), QString()), QString());
    QCOMPARE(s.getKopfnotenString(), QString());
    s.setKopfnoten("12345");
    s.setRating(QString(), QString(), QString(), 3);
    s.setGewicht(QString(), QString(), QString(), 3);
    s.setSatz(QString(), QString(), QString(), "x");
    s.setUebernahme(QString(), QString(), QString(), false);
    QCOMPARE(s.rowCount(), 0);
    QVERIFY(!owner.dirty);
    QVERIFY(messages.shown.isEmpty());
}

void SchuelerTest::calcRatingWithoutMainCategory()
{
    TestMessages messages;
    // TestMessages collects each shown message with its kind and text instead of showing it.
    Schueler s(nullptr, nullptr, &messages);
    buildKopfnotenTable(s, sampleCriteria());
    s.calcRating(QString(), SO);
    // It reports and carries on; the recomputation it starts reports once more each time.
    QVERIFY(!messages.shown.isEmpty());
    for (const ShownMessage& m : messages.shown) {
        QCOMPARE(m.kind, QStringLiteral("plain"));
        QCOMPARE(m.text, QStringLiteral("FEHLER: in Schueler.calcRating. MainCat =''"));
    }
    messages.shown.clear();
    // With a main category given, the same call shows nothing.
    s.calcRating(AV, SO);
    QVERIFY(messages.shown.isEmpty());
}
