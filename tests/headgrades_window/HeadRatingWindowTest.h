/*
 * Declares the Qt Test fixture for the head-rating window. The runner calls init before and
 * cleanup after each test slot, and each slot ending in _data fills the row table that its
 * same-named test reads.
 */
#pragma once

#include "TestApp.h"

#include <QObject>
#include <QPointer>

#include <memory>

class HeadRatingWindow;

// The head-grade window over a small phrase database: rating by click and by key,
// the list's rows, edits written through, the transfer, documents and closing.
class HeadRatingWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newWindowShowsCategories();
    void rowsReadableOnDarkDesktop_data();
    void rowsReadableOnDarkDesktop();
    void namesAndGenderReachTheRecord();
    void menuItemsWhileInFront();
    void lockButtonTogglesEveryWindow();
    void clickOnBoxRatesWithoutSelecting_data();
    void clickOnBoxRatesWithoutSelecting();
    void markKeysRateSelectedCriteria_data();
    void markKeysRateSelectedCriteria();
    void keysAndDoubleClickExpandAndCollapse();
    void rowsAreRebuiltFromTheRecord();
    void weightEditReachesDatabase_data();
    void weightEditReachesDatabase();
    void criterionTextEditReachesDatabase_data();
    void criterionTextEditReachesDatabase();
    void takeOverTickLeavesWindowClean();
    void transferOfSelectedRows_data();
    void transferOfSelectedRows();
    void draggedRowCarriesItsOwnText();
    void dragsShowTheirPointer_data();
    void dragsShowTheirPointer();
    void closeQuestion_data();
    void closeQuestion();
    void failedSaveStopsTheQuit_data();
    void failedSaveStopsTheQuit();
    void savedDocumentOpensAgain();
    void rejectedDocumentDetachesTheFile_data();
    void rejectedDocumentDetachesTheFile();

private:
    // Declared outside the slots section, so the runner never executes it as a test case.
    HeadRatingWindow* openWindow();

    // Owned by the fixture, so the TestApp is destroyed when the pointer is reset or the fixture
    // goes away.
    std::unique_ptr<TestApp> m_app;
    // QPointer turns null once the window is deleted, so code can tell whether a test already
    // destroyed it.
    QPointer<HeadRatingWindow> m_window;
};
