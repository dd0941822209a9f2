#pragma once

#include <QSizeF>

class QWidget;

// How far a control falls short of showing its text whole in its font: the factors by
// which its width and its height must grow for the room it gives the text to hold it.
// 1 or less where the text fits; 1 for a control without text. Text a user types into a
// field scrolls, so only one line of it must fit the field's height.
QSizeF textShortfall(const QWidget& control);
