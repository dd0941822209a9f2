/*
 * Builds the report text of selected head-grade rows. Each row's pipe list of SGNs becomes keys
 * for its rated and ticked criteria. The keys of all rows are gathered without duplicates and
 * handed to the caller's fetch function in one call. Each row's sentences are then joined and,
 * outside the "Du" form, formed with the pupil's gender and first name. Each row with no SGNs adds
 * two beeps.
 */
#include "pupilrecord/HeadGradeTransfer.h"

#include "phrases/PhraseLibrary.h"
#include "pupilrecord/Schueler.h"

#include <QSet>

#include <cmath>

size_t qHash(const KopfnotenSentenceKey& key, size_t seed)
{
    return qHashMulti(seed, key.sgn, key.rating);
}

namespace {

QStringList pipeEntries(const QString& list)
{
    return list.isEmpty() ? QStringList() : list.split(u'|');
}

// The rated, ticked criteria of a row, in table order.
QList<KopfnotenSentenceKey> sentencesOfRow(const Schueler& s, const TransferRow& row)
{
    QList<KopfnotenSentenceKey> keys;
    for (const QString& sgn : pipeEntries(row.sgns)) {
        // The fraction is dropped; bounding first keeps the cast defined for any stored value.
        const int rating = static_cast<int>(qBound(-1.0, std::trunc(s.getRating(row.mainCat, row.subCat, sgn)), 7.0));
        // Ratings of 0 or below count as unrated and are skipped; for example, a stored 3.8
        // truncates to 3 and yields the key {sgn, 3}.
        if (rating > 0 && s.getUebernahme(row.mainCat, row.subCat, sgn))
            keys.append({sgn, rating});
    }
    return keys;
}

KopfnotenSentences fetchAll(const QList<QList<KopfnotenSentenceKey>>& rows, bool useDu,
                            const KopfnotenSentenceFetch& fetch)
{
    // wanted keeps first-seen order while seen drops repeats, so a criterion that appears under
    // two selected rows is fetched once.
    QList<KopfnotenSentenceKey> wanted;
    QSet<KopfnotenSentenceKey> seen;
    for (const QList<KopfnotenSentenceKey>& keys : rows) {
        for (const KopfnotenSentenceKey& key : keys) {
            if (!seen.contains(key)) {
                seen.insert(key);
                wanted.append(key);
            }
        }
    }
    // With no keys at all, the fetch is never called and every lookup in composeRow finds no
    // sentence.
    return wanted.isEmpty() ? KopfnotenSentences() : fetch(wanted, useDu);
}

QString composeRow(const Schueler& s, const QList<KopfnotenSentenceKey>& keys, const KopfnotenSentences& sentences,
                   bool useDu)
{
    QString text;
    for (const KopfnotenSentenceKey& key : keys) {
        // A key missing from the fetch result gives an empty string, which is skipped so no lone
        // blank is added.
        const QString sentence = sentences.value(key);
        if (!sentence.isEmpty())
            text += sentence + u' ';
    }
    if (useDu)
        return text;
    // All sentences of the row in one pass: alternatives and name placeholders alike.
    return PhraseLibrary::QX_formSentence(text, s.getGeschlecht() == 0, s.getVorname());
}

struct RowTexts {
    QStringList texts;
    int beeps = 0;
};

RowTexts rowTexts(const Schueler& s, const QList<TransferRow>& rows, bool useDu, const KopfnotenSentenceFetch& fetch)
{
    RowTexts result;
    QList<QList<KopfnotenSentenceKey>> keysOfRows;
    for (const TransferRow& row : rows) {
        // The row still appends its (empty) key list below, which keeps texts aligned one to one
        // with rows.
        if (row.sgns.isEmpty())
            result.beeps += 2;
        keysOfRows.append(sentencesOfRow(s, row));
    }
    const KopfnotenSentences sentences = fetchAll(keysOfRows, useDu, fetch);
    for (const QList<KopfnotenSentenceKey>& keys : keysOfRows)
        result.texts.append(composeRow(s, keys, sentences, useDu));
    return result;
}

} // namespace

TransferText transferRowText(const Schueler& s, const TransferRow& row, bool useDu,
                             const KopfnotenSentenceFetch& fetch)
{
    const RowTexts result = rowTexts(s, {row}, useDu, fetch);
    // rowTexts appends exactly one text per given row, so with a single row constFirst is that
    // row's text.
    return {result.texts.constFirst(), result.beeps};
}

TransferText transferSelectionText(const Schueler& s, const QList<TransferRow>& selectedRows, bool useDu,
                                   const KopfnotenSentenceFetch& fetch)
{
    const RowTexts result = rowTexts(s, selectedRows, useDu, fetch);
    TransferText selection;
    selection.beeps = result.beeps;
    // Texts "A " and "B " give the selection "A  B  ", which is two blanks between rows and two at
    // the end.
    for (const QString& text : result.texts)
        selection.text += text + u' ';
    return selection;
}
