/*
 * Declares DatabaseTest's QTest slots. QTest runs them in declaration order, and each *_data slot
 * feeds the slot of the same name without the suffix.
 */
#pragma once

#include <QObject>

class DatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void openStoredFile_data();
    void openStoredFile();
    void missingFileIsNeverCreated();
    void waitsForAnotherWriter();
    void pickedFile_data();
    void pickedFile();
    void createdFileIsEncrypted();
    void createDbKeepsOrReplaces();
    void createDbFailures_data();
    void createDbFailures();
    void editability();
    void closeCommitsPendingChanges();
    void sameStatementNested();
};
