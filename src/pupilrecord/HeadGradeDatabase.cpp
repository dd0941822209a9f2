/*
 * Reads head-grade criteria and sentences from a sentence database. Criteria come from the rows
 * with sentence number 0 and are used to build a pupil's table. Sentences for requested keys are
 * fetched in batches of parameter-bound IN queries and matched back to each key by its rating. The
 * criterion store passes weights and texts on to its phrase library.
 */
#include "pupilrecord/HeadGradeDatabase.h"

#include "phrases/PhraseLibrary.h"
#include "phrases/SentenceDatabase.h"

#include <QSet>

namespace {

// SQLite allows 999 parameters per statement in the versions we link against.
constexpr qsizetype kSgnsPerQuery = 500;

// Builds the IN list with numbered placeholders, one per group number: a count of 3 gives "IN (?1,
// ?2, ?3)", which matches bind indices 1 to 3.
QByteArray sentenceQuery(qsizetype sgnCount)
{
    QByteArray sql = "SELECT Satzgruppennr, Satznr, Satz, DuSatz FROM Kopfnotensaetze WHERE Satzgruppennr IN (";
    for (qsizetype i = 1; i <= sgnCount; ++i) {
        if (i > 1)
            sql += ", ";
        sql += '?' + QByteArray::number(i);
    }
    sql += ") ORDER BY Satzgruppennr";
    return sql;
}

} // namespace

// Rows with Satznr 0 define each criterion; when the query fails, the output list is left
// untouched and false is returned.
bool loadKopfnotenCriteria(SentenceDatabase& db, QList<KopfnotenCriterion>* criteria)
{
    SqlQuery query = db.query("SELECT DISTINCT Kategorie, Unterkategorie, Satzgruppennr, Satz, Gewicht, Aenderbar "
                              "FROM Kopfnotensaetze WHERE Satznr = 0 ORDER BY Satzgruppennr");
    QList<KopfnotenCriterion> rows;
    while (query.next())
        rows.append({query.text(0), query.text(1), query.text(2), query.text(3), query.text(4), query.text(5)});
    if (query.failed())
        return false;
    *criteria = rows;
    return true;
}

bool initKopfnotensaetzeTable(Schueler& s, SentenceDatabase& db)
{
    QList<KopfnotenCriterion> criteria;
    if (!loadKopfnotenCriteria(db, &criteria))
        return false;
    buildKopfnotenTable(s, criteria);
    return true;
}

KopfnotenSentences fetchKopfnotenSentences(SentenceDatabase& db, const QList<KopfnotenSentenceKey>& wanted,
                                           bool useDu)
{
    // Duplicate group numbers are dropped in their first order, so no placeholder is spent on the
    // same number twice.
    QStringList sgns;
    QSet<QString> seen;
    for (const KopfnotenSentenceKey& key : wanted) {
        if (!seen.contains(key.sgn)) {
            seen.insert(key.sgn);
            sgns.append(key.sgn);
        }
    }

    // The first row of each criterion and sentence number counts, as a lookup of one would.
    QHash<QString, QHash<int, QString>> bySgn;
    // Each batch binds at most kSgnsPerQuery numbers: 1200 numbers give queries of 500, 500 and
    // 200.
    for (qsizetype start = 0; start < sgns.size(); start += kSgnsPerQuery) {
        const QStringList chunk = sgns.mid(start, kSgnsPerQuery);
        SqlQuery query = db.query(sentenceQuery(chunk.size()));
        for (qsizetype i = 0; i < chunk.size(); ++i)
            query.bind(static_cast<int>(i + 1), chunk[i]);
        while (query.next()) {
            QHash<int, QString>& sentences = bySgn[query.text(0)];
            const int sentenceNr = static_cast<int>(query.integer(1));
            if (!sentences.contains(sentenceNr))
                sentences.insert(sentenceNr, query.text(useDu ? 3 : 2));
        }
    }

    KopfnotenSentences result;
    for (const KopfnotenSentenceKey& key : wanted) {
        // Rating 1 maps to sentence 5 and rating 5 to sentence 1, while ratings below 1 use
        // sentence 0. Keys whose sentence is missing or empty are left out of the result.
        const int sentenceNr = key.rating >= 1 ? 6 - key.rating : 0;
        const QString sentence = bySgn.value(key.sgn).value(sentenceNr);
        if (!sentence.isEmpty())
            result.insert(key, sentence);
    }
    return result;
}

void PhraseLibraryCriterionStore::PutGewicht2SGN(const QString& main, const QString& sub, const QString& sgn,
                                                 double weight)
{
    m_phrases.PutGewicht2SGN(main, sub, sgn, weight);
}

void PhraseLibraryCriterionStore::PutSatz2SGN(const QString& main, const QString& sub, const QString& sgn,
                                              const QString& text)
{
    m_phrases.PutSatz2SGN(main, sub, sgn, text);
}
