/*
 * Hands the subclass the usable line width each time the label's size or font changes, always
 * after QLabel's own handling.
 */
#include "controls/WidthBoundLabel.h"

#include <QEvent>

void WidthBoundLabel::refit()
{
    // Example: contents 200 wide and margin 4 give room 192.
    fitToWidth(contentsRect().width() - 2 * margin());
}

void WidthBoundLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

void WidthBoundLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refit();
}
