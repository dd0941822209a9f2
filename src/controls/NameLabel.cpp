#include "controls/NameLabel.h"

#include <QEvent>

NameLabel::NameLabel(Qt::TextElideMode shortening, QWidget* parent)
    : QLabel(parent), m_shortening(shortening)
{
}

void NameLabel::setName(const QString& name, const QString& whole)
{
    m_name = name;
    m_whole = whole.isEmpty() ? name : whole;
    shorten();
}

void NameLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    shorten();
}

void NameLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        shorten();
}

void NameLabel::shorten()
{
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(m_name, m_shortening, room);
    setText(shown);
    setToolTip(shown == m_whole ? QString() : m_whole);
}
