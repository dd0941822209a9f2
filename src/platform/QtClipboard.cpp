#include "platform/QtClipboard.h"

#include "platform/X11ClipboardOwner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// How long a quitting program waits for the clipboard manager to copy the text.
constexpr std::chrono::milliseconds kManagerPatience{2000};
}

QtClipboard::QtClipboard()
{
#if QT_CONFIG(xcb)
    if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        m_owner = std::make_unique<X11ClipboardOwner>();
        if (!m_owner->isConnected())
            m_owner.reset();
    }
#endif
    if (m_owner)
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                holdAgainstCopy();
        });
}

QtClipboard::~QtClipboard()
{
    if (m_ownerServes)
        m_owner->handOverToManager(kManagerPatience);
}

void QtClipboard::setText(const QString& text)
{
    m_heldText = text;
    m_holding = true;
    m_ownerServes = m_owner && m_owner->setText(text);
    if (!m_ownerServes)
        QGuiApplication::clipboard()->setText(text);
}

void QtClipboard::releaseText()
{
    m_holding = false;
    if (m_laterCopy)
        QGuiApplication::clipboard()->setMimeData(m_laterCopy.release());
}

void QtClipboard::holdAgainstCopy()
{
    // Qt tells of its own copies at once, before it answers any request: the copy is
    // kept for later and the held text takes the clipboard back. Qt tells of the
    // clipboard taken by the held text too, and may then still believe it owns it.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!m_holding || !m_ownerServes || !clipboard->ownsClipboard() || m_owner->owns())
        return;
    const QMimeData* copied = clipboard->mimeData();
    m_laterCopy = std::make_unique<QMimeData>();
    for (const QString& format : copied->formats())
        m_laterCopy->setData(format, copied->data(format));
    m_ownerServes = m_owner->setText(m_heldText);
}

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

std::optional<ClipboardRequests> QtClipboard::requestsBy(quint32 window) const
{
    if (!m_ownerServes)
        return std::nullopt;
    return m_owner->requestsBy(window);
}
