/*
 * Shrinks the inherited font to 9 pixels, keeping its family and weight.
 */
#include "ratingform/KNFormText.h"

KNFormText::KNFormText(QWidget* parent)
    : QLabel(parent)
{
    QFont smaller = font();
    smaller.setPixelSize(9);
    setFont(smaller);
}
