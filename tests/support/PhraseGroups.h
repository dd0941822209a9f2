#pragma once

#include <QList>
#include <QString>

class PhraseLibrary;
class TestApp;

// One row of the phrase table, as the import writes it.
struct PhraseGroup {
    QString super;
    QString main;
    QString sub;
    int section;
    int firstLevel;
    int lastLevel;
    int nr;
    QString variants; // joined by carriage returns, as stored
    QString duVariants;
};

// Rows go in in the order of the list, which is their order in the table; false at
// the first one that fails.
bool insertPhraseGroups(PhraseLibrary& library, const QList<PhraseGroup>& groups);

// A new phrase database without the head-grade table in the test's folder, open as the
// application's and holding the groups. Its key comes from the application folder,
// which the test sets before it builds the TestApp.
bool createPhraseDatabase(TestApp& test, const QList<PhraseGroup>& groups);
