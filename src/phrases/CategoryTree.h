#pragma once

#include <QSet>
#include <QtGlobal>

class SentenceDatabase;

// The tree columns of table Saetze (categories, section, group number), copied per
// class level into an in-memory table of the connection, temp.PhraseTree, keyed by
// (Level, rid) where rid is the row's rowid in Saetze.
//
// Why: Saetze has no index and its rows carry the variant texts between the tree
// columns, so every scan of it reads each row's overflow pages. Scanning the copy of
// one level costs a fraction of that. Within a level the copy keeps the rows in the
// order of Saetze, so the statements run on it as on Saetze itself: DISTINCT keeps
// each value's first row, ties of ORDER BY and "the first matching row" fall alike.
// The stored file is never touched.
//
// The copy is rebuilt when another connection committed a change (data_version),
// when the connection changed, and after invalidate(), which every writer of the
// tree columns in this program calls.
class CategoryTree {
public:
    // Makes sure temp.PhraseTree holds the rows of this class level: those whose
    // Startklasse <= level <= Endklasse. False when Saetze cannot be read.
    bool prepare(SentenceDatabase& db, int classLevel);
    void invalidate();

private:
    quint64 m_serial = 0;
    qint64 m_dataVersion = -1;
    QSet<int> m_levels;
    bool m_stale = false;
};
