#pragma once

#include <QObject>
#include <QPixmap>

class QAbstractButton;

// A picture of dark grey lines on a button, kept visible on any desktop: on a button
// whose text is lighter than its face (a dark desktop) the picture's lightness is turned
// around, so that its lines come out light and its light parts dark. It follows every
// change of the desktop's colours while the button lives.
class ButtonPicture : public QObject {
public:
    // The button owns what this makes.
    static void show(QAbstractButton* button, const QPixmap& picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ButtonPicture(QAbstractButton* button, const QPixmap& picture);
    void update();

    QAbstractButton* m_button;
    QPixmap m_picture;
};
