#pragma once

#include "platform/Platform.h"
#include "platform/X11ClipboardOwner.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>

class QMimeData;
class QWindow;

// The system clipboard, plain text only. On X11 the texts set here are served by a
// clipboard owner of the program's own, which answers every program that asks and
// tells who asked, or by nobody where the X server did not let it take the clipboard in
// time (Qt's clipboard would wait for that server without end); elsewhere, and for
// everything copied inside the program, Qt's clipboard serves.
class QtClipboard : public QObject, public ClipboardSeam, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    QtClipboard();
    // Leaves a text still on the clipboard, a copy made in the program too, with the
    // desktop's clipboard manager, and gives up a selection made in the program; so
    // that Qt, torn down after it, has nothing to wait for.
    ~QtClipboard() override;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    void setText(const QString& text) override;
    void releaseText(bool pasted) override;
    bool offersText() const override;
    bool holdsText() const override { return !m_unanswered; }
    QString text() const override;
    std::optional<ClipboardRequests> requestsBy(quint32 window) const override;
    std::optional<QDeadlineTimer> formerFormatsDeadline() const override;
    bool takenByAnother() const override;
    void takeBackFromAnother() override;
    bool unpastedTextWouldBeLost() override;

private:
    void holdAgainstCopy();
    // Qt stamps its claim of the clipboard with the time of the last event it took from
    // the X server, which the server ignores where the text took the clipboard back
    // later: the copy is handed back once a property change on a window of Qt's own has
    // brought it the server's time of now.
    void handBackCopy();
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void claimForCopy();
    // Who serves the text after the owner's take: the owner; Qt's clipboard where
    // another program took the clipboard in the same moment; nobody where the server did
    // not answer.
    void serve(X11ClipboardOwner::Take take);

    std::unique_ptr<X11ClipboardOwner> m_owner;
    QString m_text;
    bool m_ownerServes = false;
    bool m_unanswered = false;
    bool m_holding = false;
    // A copy made inside the program while the text was held, until it has the clipboard.
    std::unique_ptr<QMimeData> m_laterCopy;
    // The text was released without its paste, and how often other programs had fetched
    // it by then.
    bool m_unpasted = false;
    int m_fetchesAtRelease = 0;
    // The clipboard manager was asked to keep the text as the program ends.
    bool m_managerAsked = false;
    std::unique_ptr<QWindow> m_stampWindow;
    bool m_stampAsked = false;
};
