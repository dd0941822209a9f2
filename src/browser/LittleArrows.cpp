/*
 * Two arrow buttons stacked in one widget, each passing its click on as the widget's up or down
 * signal. Auto-repeat makes a held button step again and again.
 */
#include "browser/LittleArrows.h"

#include <QToolButton>

LittleArrows::LittleArrows(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton* button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setAutoRaise(false);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, &LittleArrows::up);
    connect(m_down, &QToolButton::clicked, this, &LittleArrows::down);
}

void LittleArrows::resizeEvent(QResizeEvent*)
{
    // With an odd height the lower button gets the extra pixel: a height of 21 gives 10 above and
    // 11 below.
    const int upperHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upperHeight);
    m_down->setGeometry(0, upperHeight, width(), height() - upperHeight);
}
