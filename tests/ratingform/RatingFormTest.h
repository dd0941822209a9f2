#pragma once

#include <QObject>

#include <memory>

class Schueler;
class TestApp;

// The printed rating form over a small phrase database and a rated pupil: what the
// filled and the blank page carry and where, the tables' grid, and the print run with
// its dialogs, from the head-grade window's menu to a PDF page.
class RatingFormTest : public QObject {
    Q_OBJECT

public:
    RatingFormTest();
    ~RatingFormTest() override;

private slots:
    void init();
    void cleanup();

    void headerAndCrosses_data();
    void headerAndCrosses();
    void barsShowTheResults();
    void blankFormKeepsTextsAndGrid();
    void crossAndWeightOfEachRating_data();
    void crossAndWeightOfEachRating();
    void tableGrid_data();
    void tableGrid();
    void blocksRunAcrossOnePage();
    void noMainCategoryDrawsNothing();
    void crossesLandInTheirBoxes();

    void printsOneLandscapePageFromTheMenu_data();
    void printsOneLandscapePageFromTheMenu();
    void printIsTitledWithThePupil_data();
    void printIsTitledWithThePupil();
    void cancelledDialogsPrintNothing_data();
    void cancelledDialogsPrintNothing();
    void printerFailuresAreReported_data();
    void printerFailuresAreReported();
    void fileCutShortIsReported();
    void everyPrintStartsLandscape();
    void oneHiddenWindow();

private:
    bool addCriterion(const QString& main, const QString& sub, int sgn, const QString& text, double weight);
    void buildRecord();
    QString pdfPath() const;

    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<Schueler> m_record;
};
