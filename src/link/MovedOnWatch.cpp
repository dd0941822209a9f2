#include "link/MovedOnWatch.h"

#include "platform/RawKeyboard.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

MovedOnWatch::MovedOnWatch()
    : m_keyboard(RawKeyboard::open())
{
    if (m_keyboard)
        m_keyboard->setOnPress([this](const RawKeyboard::Press& press) {
            if (m_watching && CountedKeys::counts(press.keysym, press.control))
                m_keys.pressed(press.time, press.keycode);
        });
}

MovedOnWatch::~MovedOnWatch()
{
    stop();
}

void MovedOnWatch::start()
{
    if (m_keyboard)
        m_keyboard->startFromNow();
    m_keys.clear();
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

bool MovedOnWatch::movedOn()
{
    if (m_keyboard)
        m_keyboard->readNow();
    return m_keys.any();
}

bool MovedOnWatch::typedWithin(qint64 milliseconds)
{
    if (m_keyboard)
        m_keyboard->readNow();
    return m_keys.anyWithin(milliseconds);
}

void MovedOnWatch::ownKeysStarted()
{
    if (m_keyboard)
        m_keyboard->ownKeysStarted();
}

void MovedOnWatch::ownKeysEnded()
{
    if (m_keyboard)
        m_keyboard->ownKeysEnded();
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

bool MovedOnWatch::answersMessage(const QObject* receiver)
{
    for (const QObject* object = receiver; object; object = object->parent()) {
        if (qobject_cast<const QDialog*>(object) || object->objectName() == QLatin1String("TransferNotice"))
            return true;
    }
    return false;
}

bool MovedOnWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Qt hands a key to the window and then to the widget with the focus; the widget
    // tells whether it answers a message.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const auto time = quint32(key->timestamp());
    if (answersMessage(watched))
        m_keys.answered(time, key->nativeScanCode());
    else if (!m_keyboard && isTyping(*key))
        m_keys.pressed(time, key->nativeScanCode());
    return false;
}
