#include "platform/QtClipboard.h"

#include "platform/X11ClipboardOwner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>

#include <algorithm>

namespace {
// How long a quitting program waits for the clipboard manager to copy the text: all of
// the quit is to take less than a second.
constexpr std::chrono::milliseconds kManagerPatience{500};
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

namespace {
// Whether this program's own clipboard holds a format a word processor would paste in
// place of text (a copy out of a rich text field offers HTML and ODF besides Markdown);
// nothing where another program owns the clipboard. Known without asking the X server's
// owner, which is this program's own event loop.
std::optional<bool> ownCopyOffersMore()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard())
        return std::nullopt;
    const QStringList formats = clipboard->mimeData()->formats();
    return std::any_of(formats.begin(), formats.end(),
                       [](const QString& format) { return X11ClipboardOwner::isRichFormat(format.toLatin1()); });
}
}

QtClipboard::~QtClipboard()
{
    if (!m_owner)
        return;
    // Qt, as it ends, waits up to 5 s for the clipboard manager to take each selection
    // it still owns, and some managers never answer for one: the program decides itself.
    // A selection in a field ends with the program; a copy made in it is handed over as
    // plain text, like the text of a transfer.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsSelection())
        clipboard->clear(QClipboard::Selection);
    if (clipboard->ownsClipboard()) {
        m_managerAsked = false;
        // The owner takes the copy before Qt lets the clipboard go, as some managers fill
        // an empty clipboard at once with a text of their own. Qt lets go as of the last
        // event it saw, before the take, so the owner keeps the clipboard, which Qt would
        // warn of, unless that event came in the very millisecond of the take.
        m_ownerServes = m_owner->setText(clipboard->text(), ownCopyOffersMore()) == X11ClipboardOwner::Take::Taken;
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.clipboard.warning=false"));
        clipboard->clear(QClipboard::Clipboard);
        if (m_ownerServes && !m_owner->owns())
            m_ownerServes = m_owner->takeBack() == X11ClipboardOwner::Take::Taken;
    }
    if (m_ownerServes && !m_managerAsked)
        m_owner->handOverToManager(kManagerPatience);
}

void QtClipboard::setText(const QString& text)
{
    m_holding = true;
    m_unpasted = false;
    m_managerAsked = false;
    m_text = text;
    if (m_owner)
        serve(m_owner->setText(text, ownCopyOffersMore()));
    else
        QGuiApplication::clipboard()->setText(text);
}

void QtClipboard::serve(X11ClipboardOwner::Take take)
{
    m_ownerServes = take == X11ClipboardOwner::Take::Taken;
    // Qt's clipboard would wait for a server that does not answer without end.
    m_unanswered = take == X11ClipboardOwner::Take::Unanswered;
    // The server answered, but another program took the clipboard in the same moment:
    // Qt's clipboard serves the text. Told of that change at once, holdAgainstCopy finds
    // the owner no longer serving and leaves it be.
    if (take == X11ClipboardOwner::Take::Refused)
        QGuiApplication::clipboard()->setText(m_text);
}

void QtClipboard::releaseText(bool pasted)
{
    m_holding = false;
    m_unpasted = !pasted && m_ownerServes;
    if (m_unpasted)
        m_fetchesAtRelease = m_owner->fetchesByOthers();
    std::unique_ptr<QMimeData> laterCopy = std::move(m_laterCopy);
    if (laterCopy && pasted)
        QGuiApplication::clipboard()->setMimeData(laterCopy.release());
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
    serve(m_owner->takeBack());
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

std::optional<QDeadlineTimer> QtClipboard::formerFormatsDeadline() const
{
    return m_ownerServes ? m_owner->formerFormatsDeadline() : QDeadlineTimer(0);
}

bool QtClipboard::takenByAnother() const
{
    return m_ownerServes && !m_owner->holds();
}

void QtClipboard::takeBackFromAnother()
{
    if (m_ownerServes)
        serve(m_owner->retake());
}

bool QtClipboard::unpastedTextWouldBeLost()
{
    // Whatever she or another program copied since is theirs to keep.
    if (!m_unpasted || !m_ownerServes || !m_owner->owns() || m_owner->fetchesByOthers() > m_fetchesAtRelease)
        return false;
    m_managerAsked = true;
    return !m_owner->handOverToManager(kManagerPatience);
}
