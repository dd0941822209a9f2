/*
 * Test helpers that create the head-grade sentence table in a SentenceDatabase and fill it row by
 * row through prepared INSERT statements.
 */
#include "HeadGradeRows.h"

#include "phrases/SentenceDatabase.h"

bool createHeadGradeTable(SentenceDatabase& db)
{
    // The column order here must match the order the fields are bound in insertHeadGradeRows,
    // because the INSERT fills columns by position and names none.
    return db.SQLExecute("CREATE TABLE Kopfnotensaetze (Kategorie varchar, Unterkategorie varchar, "
                         "Satzgruppennr integer, Satznr integer, Satz varchar, DuSatz varchar, Gewicht float, "
                         "Aenderbar integer)");
}

bool insertHeadGradeRows(SentenceDatabase& db, const QList<HeadGradeRow>& rows)
{
    for (const HeadGradeRow& r : rows) {
        // A fresh statement for each row; the eight placeholders take the fields in the struct's
        // declaration order.
        SqlQuery insert = db.query("INSERT INTO Kopfnotensaetze VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        if (!insert.bind(1, r.kategorie)
                 .bind(2, r.unterkategorie)
                 .bind(3, r.sgn)
                 .bind(4, r.satznr)
                 .bind(5, r.satz)
                 .bind(6, r.duSatz)
                 .bind(7, r.gewicht)
                 .bind(8, r.aenderbar)
                 .exec())
            return false;
    }
    return true;
}
