#pragma once

#include "headgrades/CustomListboxCell.h"

#include <QString>

// A category's result in the head-grade list: a green bar over the four labelled
// segments "ubf", "bfr", "gut", "sgt". A click on it is consumed and changes nothing.
class RatingResultCell : public CustomListboxCell {
public:
    RatingResultCell(double value, int max, const QString& main, const QString& sub);

    bool cellClick(int x, int y) override;
    void cellPaint(QPainter& g, int width, int height, const QPalette& palette) override;

    // Keeps the value; the caller repaints the cell.
    void setValue(double value) { this->value = value; }
    double getValue() const { return value; }

    QString pMainCat;
    QString pSubCat; // empty on a main category's row

protected:
    double value;
    int max;
    int pSegmentWidth = 0;
};
