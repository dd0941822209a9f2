#include "link/MovedOnWatch.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void MovedOnWatch::start()
{
    m_movedOn = false;
    m_lastTyped.invalidate();
    if (!m_watching)
        qApp->installEventFilter(this);
    m_watching = true;
}

void MovedOnWatch::stop()
{
    if (m_watching)
        qApp->removeEventFilter(this);
    m_watching = false;
}

bool MovedOnWatch::typedWithin(qint64 milliseconds) const
{
    return m_lastTyped.isValid() && !m_lastTyped.hasExpired(milliseconds);
}

bool MovedOnWatch::isTyping(const QKeyEvent& event)
{
    // Editing shortcuts change a field's text as typing does; any other key with Control,
    // Alt or Meta is a shortcut, "Übernehmen" and "Beenden" among them. AltGr writes.
    for (const QKeySequence::StandardKey editing :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine}) {
        if (event.matches(editing))
            return true;
    }
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint();
}

bool MovedOnWatch::isTextField(const QWidget* widget)
{
    if (!widget)
        return false;
    // A text area takes the click on its viewport; one on its scroll bar only scrolls.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    if (area && area->viewport() == widget)
        widget = area;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return text->textInteractionFlags().testFlag(Qt::TextEditable);
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->textInteractionFlags().testFlag(Qt::TextEditable);
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return false;
}

bool MovedOnWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Qt hands a key to the window and then to the widget with the focus, a click to the
    // widget under the pointer; both are seen here.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (isTyping(*static_cast<QKeyEvent*>(event))) {
            m_movedOn = true;
            m_lastTyped.start();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched->isWidgetType() && isTextField(static_cast<QWidget*>(watched)))
            m_movedOn = true;
        break;
    default:
        break;
    }
    return false;
}
