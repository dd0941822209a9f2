#include "platform/QtClipboard.h"

#include "platform/X11ClipboardOwner.h"

#include <QClipboard>
#include <QGuiApplication>

QtClipboard::QtClipboard()
{
#if QT_CONFIG(xcb)
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        m_owner = std::make_unique<X11ClipboardOwner>(x11->connection());
        if (!m_owner->isConnected())
            m_owner.reset();
    }
#endif
}

QtClipboard::~QtClipboard() = default;

void QtClipboard::setText(const QString& text)
{
    m_ownerServes = m_owner && m_owner->setText(text);
    if (!m_ownerServes)
        QGuiApplication::clipboard()->setText(text);
}

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

int QtClipboard::fetchCount() const
{
    return m_ownerServes ? m_owner->fetches() : -1;
}
