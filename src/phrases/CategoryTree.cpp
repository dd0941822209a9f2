#include "CategoryTree.h"

#include "SentenceDatabase.h"

bool CategoryTree::prepare(SentenceDatabase& db, int classLevel)
{
    if (!db.isOpen())
        return false;

    qint64 dataVersion = -1;
    {
        SqlQuery version = db.query("PRAGMA main.data_version");
        if (version.next())
            dataVersion = version.integer(0);
    }
    const bool sameConnection = db.connectionSerial() == m_serial;
    if (!sameConnection) {
        if (!db.SQLExecute("CREATE TEMP TABLE IF NOT EXISTS PhraseTree (Level Integer, rid Integer, "
                           "Oberkategorie VarChar, Kategorie VarChar, Subkategorie VarChar, Note Integer, "
                           "Nr Integer, PRIMARY KEY (Level, rid)) WITHOUT ROWID"))
            return false;
        m_serial = db.connectionSerial();
        m_stale = true;
    }
    if (m_stale || dataVersion != m_dataVersion) {
        if (!db.SQLExecute("DELETE FROM temp.PhraseTree"))
            return false;
        m_levels.clear();
        m_dataVersion = dataVersion;
        m_stale = false;
    }
    if (m_levels.contains(classLevel))
        return true;

    // The columns keep the declared types of Saetze, so comparisons on the copy
    // convert values exactly as they would on the table.
    SqlQuery copy = db.query("INSERT INTO temp.PhraseTree "
                             "SELECT ?1, rowid, Oberkategorie, Kategorie, Subkategorie, Note, Nr FROM Saetze "
                             "WHERE Startklasse <= ?1 AND Endklasse >= ?1");
    if (!copy.bind(1, classLevel).exec())
        return false;
    m_levels.insert(classLevel);
    return true;
}

void CategoryTree::invalidate()
{
    m_stale = true;
}
