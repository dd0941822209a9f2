/*
 * Declares the Qt Test slots for Schueler: building the table, category results, reports to the
 * owner, written-through edits, row lookups, lists, the Kopfnoten string and empty or faulty
 * input.
 */
#pragma once

#include <QObject>

class SchuelerTest : public QObject {
    Q_OBJECT

private slots:
    void buildsTableFromCriteria();
    void buildsCategoryRowsIgnoringCase();
    void results_data();
    void results();
    void ratingReachesOwner();
    void marksOwnerDirty_data();
    void marksOwnerDirty();
    void criterionEditsAreWrittenThrough();
    void findIndex_data();
    void findIndex();
    void lists_data();
    void lists();
    void kopfnotenString_data();
    void kopfnotenString();
    void kopfnotenStringOfOddRatings();
    void emptyTable();
    void calcRatingWithoutMainCategory();
};
