#pragma once

#include "phrases/PhraseLibrary.h"

#include <QList>
#include <QString>
#include <QStringList>

// The import of the three tab-separated phrase tables (phrases, standard sentences,
// head grades) into a new phrase database, or of the head-grade table alone into the
// existing one. Every question goes through the platform's message and file seams.
class PhraseImport {
public:
    explicit PhraseImport(PhraseLibrary& library);
    ImportEnd run();

    // One record of a table: its line number in the file and its fields.
    struct Record {
        int lineNumber = 0;
        QStringList fields;
    };
    // Reads a Mac Roman table with CR, LF or CRLF line ends; blank lines hold no record.
    // False, with a German message in *error, when the file cannot be read.
    static bool readTable(const QString& path, QList<Record>* records, QString* error);

private:
    QString chooseTable(const QString& prompt);
    // Loads a table and drops its records with fewer than fieldCount fields, each with
    // a message naming its line. False when the file could not be read (reported).
    bool loadTable(const QString& path, int fieldCount, const QString& failure, QList<Record>* records);
    void importPhrases(const QString& path);
    void importStandardSentences(const QString& path);
    void importHeadGrades(const QString& path);
    void showFailure(const QString& failure, const QString& detail = QString());

    PhraseLibrary& m_library;
};
