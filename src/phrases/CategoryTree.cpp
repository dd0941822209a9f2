/*
 * Keeps the connection's temp.PhraseGroups copy of Saetze in step with the database. prepare
 * creates the table and indexes when the connection serial changes, empties the copy after
 * invalidate() or a changed data_version, and copies a class level's rows only the first time that
 * level is asked for. m_levels records which levels the copy holds and is cleared together with
 * it. Callers call prepare before each query on temp.PhraseGroups.
 */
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
    // Temp objects belong to one connection, so a new connection needs them made again; m_serial
    // starts at 0, so the first call creates them for any nonzero serial.
    if (db.connectionSerial() != m_serial) {
        // The columns keep the declared types of Saetze, so comparisons on the copy
        // convert values exactly as they would on the table.
        if (!db.SQLExecute("CREATE TEMP TABLE IF NOT EXISTS PhraseGroups (Level Integer, InTree Integer, "
                           "rid Integer, Nr Integer, Note Integer, Oberkategorie VarChar, Kategorie VarChar, "
                           "Subkategorie VarChar); "
                           "CREATE INDEX IF NOT EXISTS temp.PhraseGroupsInTableOrder ON PhraseGroups "
                           "(Level, InTree, rid, Nr, Oberkategorie, Kategorie, Subkategorie); "
                           "CREATE INDEX IF NOT EXISTS temp.PhraseGroupsInNumberOrder ON PhraseGroups "
                           "(Level, InTree, Nr, rid, Oberkategorie, Kategorie, Subkategorie); "
                           "CREATE INDEX IF NOT EXISTS temp.PhraseGroupsByNumber ON PhraseGroups (Level, Nr, rid); "
                           "CREATE INDEX IF NOT EXISTS temp.PhraseGroupsByPlace ON PhraseGroups "
                           "(Level, Kategorie, Subkategorie, Note, rid, Oberkategorie)"))
            return false;
        m_serial = db.connectionSerial();
        // Forces the clear below, so levels recorded for the old connection are not trusted.
        m_stale = true;
    }
    // data_version changes only for commits by other connections, which is why this program's own
    // writers must call invalidate().
    if (m_stale || dataVersion != m_dataVersion) {
        if (!db.SQLExecute("DELETE FROM temp.PhraseGroups"))
            return false;
        m_levels.clear();
        m_dataVersion = dataVersion;
        m_stale = false;
    }
    if (m_levels.contains(classLevel))
        return true;

    // "Note < 2" is NULL for a NULL section, which the lists leave out as well.
    SqlQuery copy = db.query("INSERT INTO temp.PhraseGroups SELECT ?1, coalesce(Note < 2, 0), rowid, Nr, Note, "
                             "Oberkategorie, Kategorie, Subkategorie FROM Saetze "
                             "WHERE Startklasse <= ?1 AND Endklasse >= ?1");
    // On failure the level is not recorded, so the next call copies it again.
    if (!copy.bind(1, classLevel).exec())
        return false;
    m_levels.insert(classLevel);
    return true;
}

void CategoryTree::invalidate()
{
    // Only marks the copy; the next prepare empties all levels and copies the requested one again.
    m_stale = true;
}
