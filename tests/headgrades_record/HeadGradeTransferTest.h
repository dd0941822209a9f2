/*
 * Declares the head-grade transfer test functions for QTest.
 */
#pragma once

#include <QObject>

class HeadGradeTransferTest : public QObject {
    Q_OBJECT

private slots:
    void selectionText_data();
    void selectionText();
    void rowText();
};
