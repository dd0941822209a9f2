#pragma once

#include <QObject>

// The owner-drawn cells and the selection gradient, painted into images.
class RatingCellsTest : public QObject {
    Q_OBJECT

private slots:
    void ratingBoxes_data();
    void ratingBoxes();
    void clickRatesByBox_data();
    void clickRatesByBox();
    void resultBarEndsAtSegmentEdge_data();
    void resultBarEndsAtSegmentEdge();
    void degenerateCellsPaintNothingOutside_data();
    void degenerateCellsPaintNothingOutside();
    void gradientLines_data();
    void gradientLines();
};
