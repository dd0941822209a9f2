#pragma once

#include "pupilrecord/HeadGradeTransfer.h"
#include "pupilrecord/Schueler.h"

class PhraseLibrary;
class SentenceDatabase;

// The head-grade table as the pupil record and the transfer read it.

// The criteria (the rows with Satznr 0) in SGN order, with one query. False when the
// query fails; criteria is then left as it was.
bool loadKopfnotenCriteria(SentenceDatabase& db, QList<KopfnotenCriterion>* criteria);

// Fills a new record with the criteria of the database. False when they cannot be
// read: the record stays empty and nothing is shown.
bool initKopfnotensaetzeTable(Schueler& s, SentenceDatabase& db);

// The rating sentences of the wanted criteria and ratings (school mark 6 - rating; a
// rating below 1 gives the criterion text): one query for all of them, in the "Du"
// form when asked. A failed query gives no sentences.
KopfnotenSentences fetchKopfnotenSentences(SentenceDatabase& db, const QList<KopfnotenSentenceKey>& wanted,
                                           bool useDu);

// Edited weights and criterion texts go to the phrase library, which reports an update
// the database rejects.
class PhraseLibraryCriterionStore : public CriterionStore {
public:
    explicit PhraseLibraryCriterionStore(PhraseLibrary& phrases)
        : m_phrases(phrases)
    {
    }
    void PutGewicht2SGN(const QString& main, const QString& sub, const QString& sgn, double weight) override;
    void PutSatz2SGN(const QString& main, const QString& sub, const QString& sgn, const QString& text) override;

private:
    PhraseLibrary& m_phrases;
};
