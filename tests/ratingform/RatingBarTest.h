#pragma once

#include <QObject>

// The result bar as the form and the bar canvas draw it: fill, segments and labels,
// boxes too small for it, and the canvas's own repainting.
class RatingBarTest : public QObject {
    Q_OBJECT

private slots:
    void fillAndSegments_data();
    void fillAndSegments();
    void labelsEndBeyondTheirSegments_data();
    void labelsEndBeyondTheirSegments();
    void smallBoxesDrawNothingNegative_data();
    void smallBoxesDrawNothingNegative();
    void canvasDrawsTheSameBar();
    void canvasRepaintsOnValueOnly();
};
