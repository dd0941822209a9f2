#include "ratingform/KNRatingBarCanvas.h"

#include "ratingform/FormDrawing.h"

#include <QPainter>

#include <algorithm>

KNRatingBarCanvas::KNRatingBarCanvas(QWidget* parent)
    : QWidget(parent)
{
}

void KNRatingBarCanvas::setValue(double v)
{
    value = v;
    repaint();
}

void KNRatingBarCanvas::setMax(int n)
{
    // The segment width is the bar's width divided by this number.
    max = std::max(1, n);
}

void KNRatingBarCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FormDrawing::drawRatingBar(painter, 0, 0, width(), height(), value, max, pFontSize);
}
