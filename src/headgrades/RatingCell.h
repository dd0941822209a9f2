#pragma once

#include "headgrades/CustomListboxCell.h"

#include <QString>

class Schueler;

// A criterion's rating in the head-grade list: a clear box and the five marks
// "--" to "++"; the marks up to the rating are green. A click on a box rates.
class RatingCell : public CustomListboxCell {
public:
    // notifyThis (may be null) is told of every rating change.
    RatingCell(int rating, const QString& main, const QString& sub, const QString& sgn, Schueler* notifyThis);

    bool cellClick(int x, int y) override;
    void cellPaint(QPainter& g, int width, int height, const QPalette& palette) override;

    // Limits the value to 0..5, keeps it and hands it to the pupil record.
    void setRating(double value);
    double getRating() const { return rating; }

    int pSegmentWidth = 0; // as last painted, for the hit test
    QString pMainCat;
    QString pSubCat;
    QString pSGN;
    Schueler* pNotifyThis;

protected:
    double rating;
};
