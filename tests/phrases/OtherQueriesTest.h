#pragma once

#include <QObject>

// The standard-sentence and head-grade queries and updates.
class OtherQueriesTest : public QObject {
    Q_OBJECT

private slots:
    void standardSentences();
    void headGradeLists();
    void headGradeSentence_data();
    void headGradeSentence();
    void headGradeUpdates();
    void rejectedHeadGradeUpdates();
};
