#pragma once

#include <QString>

// A large phrase database for the benchmarks: 20,000 phrase groups over the class
// levels 1 to 10 with five variants each (normal and Du form), a full head-grade table
// and a standard-sentence table, encrypted like the shipped one. Built once in the
// system's temporary folder and reused by every later run.
struct SyntheticDatabase {
    // The application folder: it holds Resources/phrasedb.key and the database file.
    QString applicationFolder;
    // The database's file name in that folder (the default name).
    QString fileName;
};

// Builds the database unless a complete one is there, and points AppPaths at its
// application folder. Aborts the program when it cannot be built.
SyntheticDatabase syntheticPhraseDatabase();

// A phrase template of the given length in characters, with gender alternatives and
// name placeholders spread through it, as the phrases of the database are written.
QString syntheticTemplate(int length);
