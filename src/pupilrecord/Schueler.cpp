/*
 * Keeps one pupil's head-grade table as parallel column lists indexed by row, filled in criterion
 * order by buildKopfnotenTable. Ratings are set one at a time or from a digit string. Setting a
 * criterion recomputes its sub category as a weighted mean scaled onto 1..4, and that recomputes
 * the main category as the mean of its rated sub categories. Results are pushed to the owner's
 * list cells, and edited criterion weights and texts are written through to the store. Every keyed
 * access goes through findIndex.
 */
#include "pupilrecord/Schueler.h"

#include "foundation/TextNumber.h"
#include "platform/Platform.h"

#include <cmath>

namespace {

bool sameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int firstRowWith(const QList<QString>& column, const QString& key)
{
    for (qsizetype i = 0; i < column.size(); ++i) {
        if (sameKey(column[i], key))
            return static_cast<int>(i);
    }
    return -1;
}

QStringList pipeEntries(const QString& list)
{
    return list.isEmpty() ? QStringList() : list.split(u'|');
}

} // namespace

Schueler::Schueler(SchuelerOwner* owner, CriterionStore* store, MessageSeam* messages)
    : pOwnerWindow(owner)
    , m_store(store)
    , m_messages(messages)
{
}

void Schueler::AddKNTableRow(int id, const QString& main, const QString& sub, const QString& sgn,
                             const QString& text, double weight, double rating, bool editable)
{
    // Every column gets exactly one entry per row so all stay the same length; rowCount reads only
    // the main category column.
    KNIDCol.append(id);
    KNMainCatsCol.append(main);
    KNRatingCol.append(rating);
    KNSatzgruppenCol.append(sgn);
    KNSubCatsCol.append(sub);
    KNSatzCol.append(text);
    KNGewichtCol.append(weight);
    KNUebernahmeCol.append(true);
    KNSatzAenderbarCol.append(editable);
}

int Schueler::findIndex(const QString& main, const QString& sub, const QString& sgn) const
{
    // Starting at 0 makes three empty keys address the first row.
    int index = 0;
    if (!main.isEmpty())
        index = firstRowWith(KNMainCatsCol, main);
    // The sub key is searched over the whole table, not within the main category's rows; the main
    // lookup only decides the result when it fails or is the last key given.
    if (index >= 0 && !sub.isEmpty())
        index = firstRowWith(KNSubCatsCol, sub);
    if (index >= 0 && !sgn.isEmpty())
        index = firstRowWith(KNSatzgruppenCol, sgn);
    return index;
}

void Schueler::setRating(const QString& main, const QString& sub, const QString& sgn, double value)
{
    const int index = findIndex(main, sub, sgn);
    if (!isRow(index))
        return;
    // What is recomputed depends on the row kind: a criterion recomputes its sub category, a sub
    // category its main category, and a main category row only stores the value.
    KNRatingCol[index] = value;
    setOwnerDirty(true);
    if (!sgn.isEmpty() && !sub.isEmpty())
        calcRating(main, sub);
    else if (sgn.isEmpty() && !sub.isEmpty())
        calcRating(main, QString());
}

double Schueler::getRating(const QString& main, const QString& sub, const QString& sgn) const
{
    const int index = findIndex(main, sub, sgn);
    return isRow(index) ? KNRatingCol[index] : 0.0;
}

QString Schueler::getSubCats2MainCat(const QString& main) const
{
    const int start = findIndex(main, QString(), QString());
    if (main.isEmpty() || !isRow(start))
        return QString();
    QStringList subs;
    QString previous;
    // Walks the contiguous block of the main category from its first row, listing a sub name once
    // per run; rows A, A/x, A/x/1, A/y give "x|y".
    for (qsizetype i = start; i < rowCount() && sameKey(KNMainCatsCol[i], main); ++i) {
        const QString& sub = KNSubCatsCol[i];
        if (!sub.isEmpty() && !sameKey(sub, previous))
            subs.append(sub);
        previous = sub;
    }
    return subs.join(u'|');
}

QString Schueler::getSGNs2Cat(const QString& main, const QString& sub) const
{
    const int start = findIndex(main, sub, QString());
    if (!isRow(start))
        return QString();
    QStringList sgns;
    // Stops at the first row of another category, so criteria must directly follow their category
    // rows as buildKopfnotenTable lays them out; an empty sub collects every criterion of the main
    // category.
    for (qsizetype i = start; i < rowCount() && sameKey(KNMainCatsCol[i], main)
         && (sub.isEmpty() || sameKey(KNSubCatsCol[i], sub));
         ++i) {
        if (!KNSatzgruppenCol[i].isEmpty())
            sgns.append(KNSatzgruppenCol[i]);
    }
    return sgns.join(u'|');
}

QString Schueler::getSatz2SGN(const QString& sgn) const
{
    // An empty sgn would reach findIndex's three-empty-keys case and return the first row's text,
    // so it is caught first.
    if (sgn.isEmpty())
        return QString();
    const int index = findIndex(QString(), QString(), sgn);
    return isRow(index) ? KNSatzCol[index] : QString();
}

void Schueler::setName(const QString& text)
{
    name = text;
    setOwnerDirty(true);
}

void Schueler::setVorname(const QString& text)
{
    vorname = text;
    setOwnerDirty(true);
}

void Schueler::setGeschlecht(int value)
{
    geschlecht = value;
    setOwnerDirty(true);
}

void Schueler::setKlasse(int value)
{
    klasse = value;
    setOwnerDirty(true);
}

void Schueler::setKopfnoten(const QString& text)
{
    // Positional by character: a character outside the BMP takes one place, not two.
    const QList<uint> characters = text.toUcs4();
    qsizetype position = 0;
    for (qsizetype i = 0; i < rowCount(); ++i) {
        if (KNSatzgruppenCol[i].isEmpty())
            continue;
        // Missing characters count as 0; digits '1'..'5' become ratings 6 - mark, so "25" gives 4
        // then 1, and anything else gives 0.
        const uint c = position < characters.size() ? characters[position] : 0;
        KNRatingCol[i] = (c >= '1' && c <= '5') ? 6 - static_cast<int>(c - '0') : 0;
        ++position;
    }
    // Bottom up, so each sub category is computed before the main category row above it.
    for (qsizetype i = rowCount() - 1; i >= 0; --i) {
        if (KNSatzgruppenCol[i].isEmpty())
            calcRating(KNMainCatsCol[i], KNSubCatsCol[i]);
    }
}

void Schueler::calcRating(const QString& main, const QString& sub)
{
    // Only reports the empty main category; the computation below still runs.
    if (main.isEmpty() && m_messages)
        m_messages->showPlain(QStringLiteral("FEHLER: in Schueler.calcRating. MainCat =''"));

    if (!sub.isEmpty()) {
        double weightedSum = 0.0;
        double weightSum = 0.0;
        for (const QString& sgn : pipeEntries(getSGNs2Cat(main, sub))) {
            const double rating = getRating(main, sub, sgn);
            const double weight = getGewicht(main, sub, sgn);
            // Only rated criteria count: rating 4 with weight 2 and rating 2 with weight 1 give
            // mean 10/3, mapped to (10/3 - 1) * 3/4 + 1 = 2.75. A zero weight sum gives 0.
            if (rating > 0) {
                weightedSum += rating * weight;
                weightSum += weight;
            }
        }
        // The weighted mean rating 1..5 mapped onto the result scale 1..4.
        const double result = weightSum > 0 ? ((weightedSum / weightSum) - 1) * 3 / 4 + 1 : 0.0;
        setRating(main, sub, QString(), result);
        setOwnerListCellRating(main, sub, result);
        calcRating(main, QString());
        return;
    }

    const QStringList subs = pipeEntries(getSubCats2MainCat(main));
    // A main category without sub category rows keeps its stored result.
    if (subs.isEmpty())
        return;
    double sum = 0.0;
    int count = 0;
    for (const QString& s : subs) {
        const double result = getRating(main, s, QString());
        if (result > 0) {
            sum += result;
            ++count;
        }
    }
    // The plain mean of rated sub results, so 2.75 and 2.0 give 2.375; unrated sub categories are
    // left out.
    const double result = count > 0 ? sum / count : 0.0;
    setRating(main, QString(), QString(), result);
    setOwnerListCellRating(main, QString(), result);
}

QString Schueler::getKopfnotenString() const
{
    QString digits;
    for (qsizetype i = 0; i < rowCount(); ++i) {
        if (KNSatzgruppenCol[i].isEmpty())
            continue;
        // Anything outside 1..5 (the record does not limit setRating) stores as "no rating".
        const double rating = std::trunc(KNRatingCol[i]);
        // The reverse of setKopfnoten: 4.6 truncates to 4 and stores '2', and every criterion row
        // writes one digit so the positions line up on reading.
        digits.append(rating >= 1 && rating <= 5 ? QChar(u'0' + (6 - static_cast<int>(rating))) : QChar(u'0'));
    }
    return digits;
}

void Schueler::setGewicht(const QString& main, const QString& sub, const QString& sgn, double value)
{
    const int index = findIndex(main, sub, sgn);
    if (!isRow(index))
        return;
    KNGewichtCol[index] = value;
    // Only a criterion weight goes to the store and marks the owner dirty; a sub category weight
    // only triggers a main recompute, which reads no weights.
    if (!sgn.isEmpty() && !sub.isEmpty()) {
        if (m_store)
            m_store->PutGewicht2SGN(main, sub, sgn, value);
        setOwnerDirty(true);
        calcRating(main, sub);
    } else if (sgn.isEmpty() && !sub.isEmpty()) {
        calcRating(main, QString());
    }
}

double Schueler::getGewicht(const QString& main, const QString& sub, const QString& sgn) const
{
    const int index = findIndex(main, sub, sgn);
    return isRow(index) ? KNGewichtCol[index] : 0.0;
}

void Schueler::setOwnerDirty(bool dirty)
{
    if (pOwnerWindow)
        pOwnerWindow->setDirty(dirty);
}

void Schueler::setOwnerListCellRating(const QString& main, const QString& sub, double value)
{
    if (pOwnerWindow)
        pOwnerWindow->refreshListCellRating(main, sub, value);
}

void Schueler::setUebernahme(const QString& main, const QString& sub, const QString& sgn, bool value)
{
    const int index = findIndex(main, sub, sgn);
    if (isRow(index))
        KNUebernahmeCol[index] = value;
}

bool Schueler::getUebernahme(const QString& main, const QString& sub, const QString& sgn) const
{
    const int index = findIndex(main, sub, sgn);
    // Unknown keys read as ticked, the same value AddKNTableRow gives new rows.
    return isRow(index) ? KNUebernahmeCol[index] : true;
}

bool Schueler::getSatzAenderbar(const QString& main, const QString& sub, const QString& sgn) const
{
    const int index = findIndex(main, sub, sgn);
    return isRow(index) ? KNSatzAenderbarCol[index] : true;
}

void Schueler::setSatz(const QString& main, const QString& sub, const QString& sgn, const QString& text)
{
    const int index = findIndex(main, sub, sgn);
    if (!isRow(index))
        return;
    KNSatzCol[index] = text;
    // Only criterion texts are written through and mark the owner dirty; a category row's text
    // changes silently.
    if (!sgn.isEmpty() && !sub.isEmpty()) {
        if (m_store)
            m_store->PutSatz2SGN(main, sub, sgn, text);
        setOwnerDirty(true);
    }
}

void buildKopfnotenTable(Schueler& s, const QList<KopfnotenCriterion>& criteria)
{
    QString previousMain;
    QString previousSub;
    // Ids continue after the existing rows, so the first new row gets rowCount + 1.
    int id = static_cast<int>(s.rowCount());
    for (const KopfnotenCriterion& c : criteria) {
        if (!sameKey(c.kategorie, previousMain))
            s.AddKNTableRow(++id, c.kategorie, QString(), QString(), QString(), 1, 0, false);
        // Compared with the previous criterion's sub category, also across a new main category.
        if (!sameKey(c.unterkategorie, previousSub))
            s.AddKNTableRow(++id, c.kategorie, c.unterkategorie, QString(), QString(), 1, 0, false);
        // Criteria (A,x,1), (A,x,2), (B,y,3) give the rows A, A/x, A/x/1, A/x/2, B, B/y, B/y/3.
        previousMain = c.kategorie;
        previousSub = c.unterkategorie;
        // The weight comes from leadingNumber on the weight text, a criterion is editable only for
        // exactly "1", and every rating starts at 0.
        s.AddKNTableRow(++id, c.kategorie, c.unterkategorie, c.satzgruppennr, c.satz, leadingNumber(c.gewicht), 0,
                        c.aenderbar == u"1");
    }
}
