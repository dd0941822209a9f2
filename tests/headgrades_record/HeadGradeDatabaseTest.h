/*
 * Declares the head-grade database test functions that QTest runs one after another.
 */
#pragma once

#include <QObject>

class HeadGradeDatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void buildsRecordFromCriteria();
    void missingTableLeavesRecordEmpty();
    void fetchesAsSingleLookupsWould();
    void fetchesManyCriteria();
    void transfersFromDatabase();
    void editsReachNextRecord();
};
