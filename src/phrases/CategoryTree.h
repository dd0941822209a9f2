#pragma once

#include <QSet>
#include <QtGlobal>

class SentenceDatabase;

// The tree columns of table Saetze (categories, section, group number), copied per
// class level into an in-memory table of the connection, temp.PhraseGroups, with the
// indexes the lists and look-ups need. The stored file is never touched.
//
// Why: Saetze has no index and its rows carry the variant texts between the tree
// columns, so every scan of it reads each row's overflow pages; on a large database
// each list would take milliseconds.
//
// Each row of the copy holds the class level it was copied for, rid (the row's rowid
// in Saetze, so its place in table order) and InTree (1 for sections 0 and 1, the rows
// the category lists show). The statements of the lists give the same rows in the same
// order as on Saetze:
// - DISTINCT keeps each value's first row in table order: those lists name the index
//   PhraseGroupsInTableOrder, which visits the rows of a level in rid order.
// - ORDER BY on Saetze keeps rows of equal sort key in table order: the statements
//   sort by rid after their own key, and "the first matching row" is the lowest rid.
//
// The copy is rebuilt when another connection committed a change (data_version),
// when the connection changed, and after invalidate(), which every writer of the
// tree columns in this program calls.
class CategoryTree {
public:
    // Makes sure temp.PhraseGroups holds the rows of this class level: those whose
    // Startklasse <= level <= Endklasse. False when Saetze cannot be read.
    bool prepare(SentenceDatabase& db, int classLevel);
    void invalidate();

private:
    quint64 m_serial = 0;
    qint64 m_dataVersion = -1;
    QSet<int> m_levels;
    bool m_stale = false;
};
