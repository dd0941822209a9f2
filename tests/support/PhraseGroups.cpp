/*
 * Helpers that write PhraseGroup rows through PhraseLibrary::InsertDBRec and create a new phrase
 * database in a TestApp's folder.
 */
#include "PhraseGroups.h"

#include "TestApp.h"
#include "app/App.h"
#include "phrases/PhraseLibrary.h"

bool insertPhraseGroups(PhraseLibrary& library, const QList<PhraseGroup>& groups)
{
    for (const PhraseGroup& g : groups) {
        if (!library.InsertDBRec(g.super, g.main, g.sub, g.section, g.firstLevel, g.lastLevel, g.nr, g.variants,
                                 g.duVariants))
            return false;
    }
    return true;
}

bool createPhraseDatabase(TestApp& test, const QList<PhraseGroup>& groups)
{
    PhraseLibrary& library = test.app().phrases();
    // The groups are inserted only when CreateDB succeeds, because && stops at the first false.
    return library.CreateDB(test.folder() + QStringLiteral("/phrases.fhd"), true, true, true, false)
           && insertPhraseGroups(library, groups);
}
