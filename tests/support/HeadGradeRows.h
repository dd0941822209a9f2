#pragma once

#include <QList>
#include <QString>

class SentenceDatabase;

// One row of the head-grade table: sentence 0 is the criterion, 1 to 5 its sentences
// for the school marks.
struct HeadGradeRow {
    QString kategorie;
    QString unterkategorie;
    int sgn;
    int satznr;
    QString satz;
    QString duSatz;
    double gewicht;
    int aenderbar;
};

// The table as the import writes it, empty.
bool createHeadGradeTable(SentenceDatabase& db);
// Rows go in in the order of the list; false at the first one that fails.
bool insertHeadGradeRows(SentenceDatabase& db, const QList<HeadGradeRow>& rows);
