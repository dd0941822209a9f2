/*
 * Attaches a helper object, owned by the button, that sets the button's icon from a picture and
 * sets it again on each palette change. When the button's text is lighter than its face, the
 * picture's lightness is inverted first.
 */
#include "controls/ButtonPicture.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPalette>

namespace {

bool onDarkFace(const QPalette& palette)
{
    // Example: white text on a dark grey face gives true.
    return palette.color(QPalette::ButtonText).lightness() > palette.color(QPalette::Button).lightness();
}

QPixmap lightnessTurned(const QPixmap& picture)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Hue, saturation and alpha are kept, and only the lightness is mirrored: 0.3 becomes
            // 0.7.
            image.setPixelColor(x, y, QColor::fromHslF(colour.hslHueF(), colour.hslSaturationF(),
                                                       1 - colour.lightnessF(), colour.alphaF()));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

void ButtonPicture::show(QAbstractButton* button, const QPixmap& picture)
{
    // The object's parent is the button, so it is destroyed together with the button.
    new ButtonPicture(button, picture);
}

ButtonPicture::ButtonPicture(QAbstractButton* button, const QPixmap& picture)
    : QObject(button), m_button(button), m_picture(picture)
{
    button->installEventFilter(this);
    update();
}

bool ButtonPicture::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        update();
    // Returning false lets the button still handle the palette change itself.
    return false;
}

void ButtonPicture::update()
{
    // Each turn starts from the untouched m_picture, so switching the palette back and forth never
    // inverts the picture twice.
    m_button->setIcon(QIcon(onDarkFace(m_button->palette()) ? lightnessTurned(m_picture) : m_picture));
}
