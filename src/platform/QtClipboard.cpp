#include "platform/QtClipboard.h"

#include "platform/X11ClipboardOwner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>
#include <QWindow>

#include <xcb/xcb.h>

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
    if (!m_owner)
        return;
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            holdAgainstCopy();
    });
    m_stampWindow = std::make_unique<QWindow>();
    m_stampWindow->create();
    qGuiApp->installNativeEventFilter(this);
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
    qGuiApp->removeNativeEventFilter(this);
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
    if (m_laterCopy)
        handBackCopy();
}

void QtClipboard::handBackCopy()
{
    if (m_stampAsked)
        return;
    m_stampAsked = true;
    auto* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(m_stampWindow->winId()), XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
}

bool QtClipboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
    if (m_stampAsked && eventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
        && event->window == xcb_window_t(m_stampWindow->winId())) {
        m_stampAsked = false;
        // Qt takes the time from the event after this filter.
        QMetaObject::invokeMethod(this, &QtClipboard::claimForCopy, Qt::QueuedConnection);
    }
    return false;
}

void QtClipboard::claimForCopy()
{
    // A paste under way again keeps the copy waiting until it has its text.
    if (!m_laterCopy || m_holding)
        return;
    // Only the text of the transfer gives way: a copy made since, here or in another
    // program, stands.
    std::unique_ptr<QMimeData> copy = std::move(m_laterCopy);
    if (m_owner->owns())
        QGuiApplication::clipboard()->setMimeData(copy.release());
}

void QtClipboard::holdAgainstCopy()
{
    // Qt tells of its own copies at once, before it answers any request. A copy made
    // while the text is held waits for the paste to have its text, and the text takes
    // the clipboard back; one made after stands. Qt tells of the clipboard taken by the
    // text too, and then no longer owns it. Where Qt claimed the clipboard with the time
    // of an event older than the text's take, the server ignored the claim, and Qt reads
    // the text in place of the copy.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!m_ownerServes || !clipboard->ownsClipboard() || m_owner->owns())
        return;
    if (!m_holding) {
        // A copy that has the clipboard is newer than one still waiting.
        m_laterCopy.reset();
        return;
    }
    const QMimeData* copied = clipboard->mimeData();
    m_laterCopy = std::make_unique<QMimeData>();
    for (const QString& format : copied->formats())
        m_laterCopy->setData(format, copied->data(format));
    serve(m_owner->takeBack());
}

bool QtClipboard::offersText() const
{
    if (m_unanswered)
        return false;
    if (m_ownerServes)
        return m_owner->holds();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard->ownsClipboard() && clipboard->text() == m_text;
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
