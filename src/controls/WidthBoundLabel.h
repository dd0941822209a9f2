#pragma once

#include <QLabel>

// A label whose shown text depends on the room its lines have: it is made anew whenever
// the label's width or font changes.
class WidthBoundLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    // Shows the label's text for lines of room pixels.
    virtual void fitToWidth(int room) = 0;
    void refit();

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
};
