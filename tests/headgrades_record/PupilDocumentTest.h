/*
 * Declares the Qt Test slots for the pupil document: round trips, element order, left-out control
 * characters, reading, rejecting, missing files, failed writes and proposed file names, each _data
 * slot feeding its namesake.
 */
#pragma once

#include <QObject>

class PupilDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void writesFiveElementsInOrder();
    void controlCharactersAreLeftOut();
    void readsDocuments_data();
    void readsDocuments();
    void rejectsNonDocuments_data();
    void rejectsNonDocuments();
    void missingFileIsReported();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void proposedFileName_data();
    void proposedFileName();
};
