/*
 * Test doubles and sample data shared by the pupil record tests. FakeOwner and FakeStore stand in
 * for the window and the phrase database a Schueler is given, and only log what reaches them, so
 * tests can assert on dirtiness, list refreshes and written-through edits. sampleCriteria builds
 * the seven-criterion table that the tests address by row, and sampleSgns lists the same SGNs in
 * the same order for loops over ratings.
 */
#pragma once

#include "pupilrecord/Schueler.h"

#include <QList>
#include <QString>

// Records what a pupil record tells its window.
struct FakeOwner : SchuelerOwner {
    void setDirty(bool value) override { dirty = value; }
    void refreshListCellRating(const QString& main, const QString& sub, double value) override
    {
        refreshed.append({main, sub, value});
    }

    // One entry per refreshListCellRating call, kept in call order, so a test can read last() for
    // the final refresh a rating change caused.
    struct Refresh {
        QString main;
        QString sub;
        double value;
    };
    bool dirty = false;
    QList<Refresh> refreshed;
};

// Records the criterion edits written through to the phrase database.
struct FakeStore : CriterionStore {
    void PutGewicht2SGN(const QString& main, const QString& sub, const QString& sgn, double weight) override
    {
        // QString::arg(double) uses its shortest form, so a weight of 2.0 is logged as 2, as
        // criterionEditsAreWrittenThrough expects.
        calls.append(QStringLiteral("Gewicht %1/%2/%3=%4").arg(main, sub, sgn).arg(weight));
    }
    void PutSatz2SGN(const QString& main, const QString& sub, const QString& sgn, const QString& text) override
    {
        calls.append(QStringLiteral("Satz %1/%2/%3=%4").arg(main, sub, sgn, text));
    }
    QStringList calls;
};

// Two main categories. Rows as built:
//  0 Arbeitsverhalten
//  1   Lernbereitschaft      2 101   3 102
//  4   Sorgfalt              5 103
//  6   Selbstständigkeit     7 104
//  8 Sozialverhalten
//  9   Kooperation          10 201 (editable)  11 202
// 12   Konfliktverhalten    13 203
inline QList<KopfnotenCriterion> sampleCriteria()
{
    return {
        {"Arbeitsverhalten", "Lernbereitschaft", "101", "arbeitet mit", "1", "0"},
        {"Arbeitsverhalten", "Lernbereitschaft", "102", "zeigt Interesse", "1", "0"},
        {"Arbeitsverhalten", "Sorgfalt", "103", "führt Hefte ordentlich", "1", "0"},
        {"Arbeitsverhalten", "Selbstständigkeit", "104", "plant selbst", "1", "0"},
        {"Sozialverhalten", "Kooperation", "201", "hilft anderen", "1", "1"},
        {"Sozialverhalten", "Kooperation", "202", "hört zu", "1", "0"},
        {"Sozialverhalten", "Konfliktverhalten", "203", "löst Streit", "1", "0"},
    };
}

// Same SGNs in the same order as sampleCriteria; tests use an index into this list to match each
// rating of a data row to its criterion.
inline const QStringList sampleSgns = {"101", "102", "103", "104", "201", "202", "203"};
