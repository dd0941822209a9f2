/*
 * Declares ImportTest's slots, one per import scenario, with a data slot for the cancelling cases.
 */
#pragma once

#include <QObject>

class ImportTest : public QObject {
    Q_OBJECT

private slots:
    void phraseGroups();
    void standardAndHeadGradeTables();
    void shortLinesAndEmptyFile();
    void mergeReplacesOnlyHeadGrades();
    void cancellingLosesNothing_data();
    void cancellingLosesNothing();
    void mergeWithoutDatabaseFile();
    void fullDiskIsReported();
};
