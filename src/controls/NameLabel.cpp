/*
 * Stores the name and the help-tag text; on each width the base class hands over, the name is
 * elided to fit, and the help tag appears only when the text shown differs.
 */
#include "controls/NameLabel.h"

NameLabel::NameLabel(Qt::TextElideMode shortening, QWidget* parent)
    : WidthBoundLabel(parent), m_shortening(shortening)
{
}

void NameLabel::setName(const QString& name, const QString& whole)
{
    m_name = name;
    m_whole = whole.isEmpty() ? name : whole;
    refit();
}

void NameLabel::fitToWidth(int room)
{
    const QString shown = fontMetrics().elidedText(m_name, m_shortening, room);
    setText(shown);
    setToolTip(shown == m_whole ? QString() : m_whole);
}
