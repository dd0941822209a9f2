#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class Schueler;

// The report text of the head-grade list: for each selected row, the rating sentence
// of every criterion under it that is rated and ticked for take-over.

// What one list row stands for: its keys and the SGNs of its criteria as a pipe list
// (all criteria of a category row, the one SGN of a criterion row, empty otherwise).
struct TransferRow {
    QString mainCat;
    QString subCat;
    QString sgns;
};

// A criterion with its rating (1..5): selects the sentence of school mark 6 - rating.
struct KopfnotenSentenceKey {
    QString sgn;
    int rating = 0;
    friend bool operator==(const KopfnotenSentenceKey&, const KopfnotenSentenceKey&) = default;
};
size_t qHash(const KopfnotenSentenceKey& key, size_t seed = 0);

// Missing keys: no sentence.
using KopfnotenSentences = QHash<KopfnotenSentenceKey, QString>;
// Looks up all sentences a transfer needs in one go, in the "Du" form when asked.
using KopfnotenSentenceFetch =
    std::function<KopfnotenSentences(const QList<KopfnotenSentenceKey>& wanted, bool useDu)>;

struct TransferText {
    QString text;
    // Rows that stand for no criterion earn two system beeps each.
    int beeps = 0;
};

// One row: its sentences in table order, each followed by a blank, composed for the
// pupil in the normal form and left as stored in the "Du" form.
TransferText transferRowText(const Schueler& s, const TransferRow& row, bool useDu,
                             const KopfnotenSentenceFetch& fetch);

// The selected rows from the top down, each row's text followed by one more blank.
// Every sentence is fetched in a single call.
TransferText transferSelectionText(const Schueler& s, const QList<TransferRow>& selectedRows, bool useDu,
                                   const KopfnotenSentenceFetch& fetch);
