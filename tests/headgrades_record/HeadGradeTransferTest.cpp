/*
 * Tests how selected rows of a pupil's head-grade table become transfer text, with a fake in place
 * of the sentence database. FakeSentences records each batch it is asked for and returns sentences
 * that spell out SGN and mark, so the expected strings show which criterion was used, how
 * placeholders were filled and where blanks fall. row() turns a short key string into the
 * TransferRow that a list row of that depth would give. The checks also require at most one lookup
 * per selection and no key asked for twice.
 */
#include "HeadGradeTransferTest.h"

#include "RecordFixture.h"
#include "pupilrecord/HeadGradeTransfer.h"

#include <QTest>

namespace {

// Sentences that name their criterion and school mark, with a gender alternative and
// the first-name placeholder, so composition shows in the result. 203 has none.
struct FakeSentences {
    // Every wanted list passed in, in call order, so tests can count lookups and look for repeated
    // keys.
    QList<QList<KopfnotenSentenceKey>> calls;

    KopfnotenSentences operator()(const QList<KopfnotenSentenceKey>& wanted, bool useDu)
    {
        calls.append(wanted);
        KopfnotenSentences sentences;
        for (const KopfnotenSentenceKey& key : wanted) {
            // 203 gets no sentence, to test a rated criterion with nothing stored.
            if (key.sgn == "203")
                continue;
            // Turns the asked rating back into the mark: a key rating of 5 shows as /1.
            const QString id = QStringLiteral("%1/%2").arg(key.sgn).arg(6 - key.rating);
            // The normal form carries #er/sie# and _ so gender and first-name substitution show;
            // the expected Du texts keep their _ unchanged.
            sentences.insert(key, useDu ? QStringLiteral("(%1 du _)").arg(id) : QStringLiteral("[%1 #er/sie# _]").arg(id));
        }
        return sentences;
    }
};

// "Main/Sub/SGN" as the list row of that depth; "" a row without keys.
TransferRow row(const Schueler& s, const QString& keys)
{
    // Missing parts become empty strings through value(), so "Arbeitsverhalten" gives an empty sub
    // category.
    const QStringList parts = keys.split(u'/');
    TransferRow r;
    r.mainCat = parts.value(0);
    r.subCat = parts.value(1);
    // With three parts the SGN is given; with fewer, the record supplies the SGNs of that
    // category; an empty key gives a row with no SGNs.
    r.sgns = parts.size() == 3 ? parts[2] : (keys.isEmpty() ? QString() : s.getSGNs2Cat(r.mainCat, r.subCat));
    return r;
}

} // namespace

void HeadGradeTransferTest::selectionText_data()
{
    QTest::addColumn<QString>("kopfnoten");      // 101 102 103 104 201 202 203
    QTest::addColumn<QStringList>("unticked");   // SGNs whose take-over flag is cleared
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<int>("geschlecht");
    QTest::addColumn<bool>("useDu");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    const QStringList none;
    // Each sentence ends in one blank, and the row adds one more, hence the two blanks at the end.
    QTest::newRow("sub row, normal form") << "13" << none << "Eva" << 1 << false
                                          << QStringList{"Arbeitsverhalten/Lernbereitschaft"}
                                          << "[101/1 sie Eva] [102/3 sie Eva]  " << 0;
    QTest::newRow("sub row, Du form as stored") << "13" << none << "Eva" << 1 << true
                                                << QStringList{"Arbeitsverhalten/Lernbereitschaft"}
                                                << "(101/1 du _) (102/3 du _)  " << 0;
    // The zeros in "1050" leave their criteria out, so only the marks 1 and 5 give sentences.
    QTest::newRow("main row: all its sub categories in table order")
        << "1050" << none << "Tom" << 0 << false << QStringList{"Arbeitsverhalten"}
        << "[101/1 er Tom] [103/5 er Tom]  " << 0;
    QTest::newRow("unticked criterion left out") << "13" << QStringList{"102"} << "Eva" << 1 << false
                                                 << QStringList{"Arbeitsverhalten/Lernbereitschaft"}
                                                 << "[101/1 sie Eva]  " << 0;
    // With 101 unrated, only the row's own blank remains.
    QTest::newRow("unrated criterion row") << "03" << none << "Eva" << 1 << false
                                           << QStringList{"Arbeitsverhalten/Lernbereitschaft/101"} << " " << 0;
    QTest::newRow("two rows: sentences end in one blank, rows in two")
        << "1000100" << none << "Eva" << 1 << false
        << QStringList{"Arbeitsverhalten/Lernbereitschaft/101", "Sozialverhalten/Kooperation"}
        << "[101/1 sie Eva]  [201/1 sie Eva]  " << 0;
    QTest::newRow("a criterion under a selected main row comes twice")
        << "0000100" << none << "Eva" << 1 << false
        << QStringList{"Sozialverhalten", "Sozialverhalten/Kooperation/201"} << "[201/1 sie Eva]  [201/1 sie Eva]  "
        << 0;
    // 203 is rated 4, but the fake has nothing for it, so only the row blank remains.
    QTest::newRow("no sentence stored: nothing, not even its blank")
        << "0000004" << none << "Eva" << 1 << false << QStringList{"Sozialverhalten/Konfliktverhalten"} << " " << 0;
    // Gender 0 gives er, and an empty first name leaves _ in place.
    QTest::newRow("empty first name keeps the placeholder")
        << "5" << none << "" << 0 << false << QStringList{"Arbeitsverhalten/Lernbereitschaft/101"} << "[101/5 er _]  "
        << 0;
    QTest::newRow("no selection") << "1111111" << none << "Eva" << 1 << false << QStringList() << "" << 0;
    // The empty row gives a blank and two beeps, yet the next row is still transferred.
    QTest::newRow("a row that stands for no criterion beeps twice")
        << "1" << none << "Eva" << 1 << false << QStringList{"", "Arbeitsverhalten/Lernbereitschaft/101"}
        << " [101/1 sie Eva]  " << 2;
}

void HeadGradeTransferTest::selectionText()
{
    QFETCH(QString, kopfnoten);
    QFETCH(QStringList, unticked);
    QFETCH(QString, vorname);
    QFETCH(int, geschlecht);
    QFETCH(bool, useDu);
    QFETCH(QStringList, selected);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    Schueler s;
    // Every case starts from the sample criteria table before marks, names and flags are set.
    buildKopfnotenTable(s, sampleCriteria());
    s.setKopfnoten(kopfnoten);
    s.setVorname(vorname);
    s.setGeschlecht(geschlecht);
    for (const QString& sgn : unticked)
        s.setUebernahme(QString(), QString(), sgn, false);
    QList<TransferRow> rows;
    for (const QString& keys : selected)
        rows.append(row(s, keys));

    FakeSentences sentences;
    // std::ref hands over the fake itself and not a copy, so the calls it records are visible
    // here.
    const TransferText result = transferSelectionText(s, rows, useDu, std::ref(sentences));
    QCOMPARE(result.text, text);
    QCOMPARE(result.beeps, beeps);
    // One lookup for the whole selection, each sentence asked for once; none when nothing is rated.
    QVERIFY(sentences.calls.size() <= 1);
    if (!sentences.calls.isEmpty()) {
        const QList<KopfnotenSentenceKey>& wanted = sentences.calls.first();
        // The set of wanted keys must be as large as the list, so no key was asked for twice, even
        // with 201 selected twice.
        QCOMPARE(QSet<KopfnotenSentenceKey>(wanted.begin(), wanted.end()).size(), wanted.size());
    }
}

void HeadGradeTransferTest::rowText()
{
    Schueler s;
    buildKopfnotenTable(s, sampleCriteria());
    s.setKopfnoten("12");
    s.setVorname("Jan");

    FakeSentences sentences;
    // With gender left unset the text shows er; a single row ends in one blank, not the two of a
    // selection.
    const TransferText one = transferRowText(s, row(s, "Arbeitsverhalten"), false, std::ref(sentences));
    QCOMPARE(one.text, QStringLiteral("[101/1 er Jan] [102/2 er Jan] "));
    QCOMPARE(one.beeps, 0);

    const TransferText empty = transferRowText(s, TransferRow(), false, std::ref(sentences));
    QCOMPARE(empty.text, QString());
    // An empty row gives no text but two beeps, as in the selection case.
    QCOMPARE(empty.beeps, 2);
}
