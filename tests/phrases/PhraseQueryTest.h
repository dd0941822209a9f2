/*
 * Qt test slots for the phrase library's category, sentence, number-list and random queries; each
 * _data slot feeds its namesake.
 */
#pragma once

#include <QObject>

class PhraseQueryTest : public QObject {
    Q_OBJECT

private slots:
    void categoryLists();
    void categoryListsMatchTheTable();
    void categoryListsFollowOtherConnections();
    void readVariants_data();
    void readVariants();
    void readVariantsByCategoryLine();
    void putVariants();
    void groupNumbers_data();
    void groupNumbers();
    void numberList_data();
    void numberList();
    void randomVariant();
};
