#pragma once

#include <QWidget>

// A result bar in a control of its own: the same bar, with the same geometry, as the
// printed rating form draws, filling its whole area.
class KNRatingBarCanvas : public QWidget {
    Q_OBJECT

public:
    explicit KNRatingBarCanvas(QWidget* parent = nullptr);

    // The result shown, on the scale 0 to the number of segments.
    double value = 0;
    int pFontSize = 6;

    // Stores v and repaints at once.
    void setValue(double v);
    // Stores the number of segments (at least one); it shows at the next paint.
    void setMax(int n);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int max = 4;
};
