/*
 * Declares the QTest slots for the composition cases, each data slot paired with its test.
 */
#pragma once

#include <QObject>

class CompositionTest : public QObject {
    Q_OBJECT

private slots:
    void formSentence_data();
    void formSentence();
    void getPart_data();
    void getPart();
};
